#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace eng {
class Text;
}

// A short line on a page, shown for a few seconds when a control needs the online game service
// and the game runs without one.
class ServiceNotice : public eng::Behaviour {
  public:
    eng::Text* noticeText = nullptr;  // scene; hidden until shown
    float showSeconds = 2.5f;         // real time

    // Shows the notice again from the start.
    void Show();
    void Hide();

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    eng::Routine HideLater();
    eng::RoutineHandle hiding_{};
};
