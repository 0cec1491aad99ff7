#include "content/SceneBuilder.h"

#include "content/SceneParts.h"
#include "platform/core/Scene.h"

namespace content {

void BuildScene(eng::Scene& scene) {
    SceneRefs refs;
    refs.scene = &scene;
    DefineLayers();
    RegisterSprites();
    RegisterSounds();
    BuildManagers(refs);
    BuildRoom(refs);
    BuildCameras(refs);
    BuildInterface(refs);
    BuildPlayer(refs);
    BuildEnemies(refs);
    BuildGameManager(refs);
    scene.Wake();
}

}  // namespace content
