#pragma once

#include <string_view>

#include "platform/core/Behaviour.h"

namespace eng {
class Text;
}

// The home screen between games and the screens it opens.
class MainMenuOptions : public eng::Behaviour {
  public:
    static inline MainMenuOptions* _mainMenuOptions = nullptr;

    eng::Text* musicMoodText = nullptr;  // scene: the chosen music mood's name

    void ChangeMusicMoodText(std::string_view newText);

  protected:
    void Awake() override;
    void OnDestroy() override;
};
