#pragma once

#include <string>

#include "platform/core/Scene.h"
#include "platform/services/LocalGameService.h"
#include "tests/platform/storage/TempDirectory.h"

namespace testing_game {

// A local game service in a fresh folder, connected to a scene as the game's service. Make it
// after the scene, so that it goes first.
class ConnectedService {
  public:
    explicit ConnectedService(eng::Scene& scene,
                              eng::LocalGameService::Mode mode = eng::LocalGameService::Mode::Ok)
        : service(folder.path(), mode) {
        service.Connect(scene);
    }

    TempDirectory folder;
    eng::LocalGameService service;
};

}  // namespace testing_game
