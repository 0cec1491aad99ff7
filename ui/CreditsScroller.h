#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace eng {
class Transform;
class Widget;
}  // namespace eng

// The credits roll of the main menu: the block of credits rises from its start until its end
// marker reaches the middle of the screen (or the block reaches targetYPos), and waits there
// until the player goes back.
class CreditsScroller : public eng::Behaviour {
  public:
    // Scene values, in canvas units.
    float targetYPos = 0.0f;               // the anchored height the block rises to at most
    float scrollSpeed = 0.0f;              // per second of game time
    eng::Widget* endCreditsPos = nullptr;  // the marker at the end of the credits

    // The screen centre in pixels, halved in whole pixels.
    eng::Vec2 screenCentreTargetPos{};
    eng::Transform* goTransform = nullptr;  // own
    eng::Widget* goRect = nullptr;          // own
    eng::Vec2 posDefault{};                 // the block's anchored position when waking
    bool isScrolling = false;               // a roll started and not left with back
    bool reachedTarget = false;             // the end marker reached the screen centre

    void StartCredits();
    void BackPressed();

  protected:
    void Awake() override;

  private:
    void FindScreenCentre();
    eng::Routine ScrollCredits();

    eng::RoutineHandle scrollRoutine_{};
};
