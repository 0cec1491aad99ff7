#include "ui/CreditsScroller.h"

#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widget.h"
#include "ui/MainMenuOptions.h"

void CreditsScroller::Awake() {
    goTransform = &transform();
    goRect = gameObject().GetComponent<eng::Widget>();
    if (goRect) posDefault = goRect->layout().anchoredPosition;
    FindScreenCentre();
}

void CreditsScroller::FindScreenCentre() {
    screenCentreTargetPos = {static_cast<float>(eng::Screen::width() / 2),
                             static_cast<float>(eng::Screen::height() / 2)};
}

void CreditsScroller::StartCredits() {
    if (!goRect) return;
    goRect->layout().anchoredPosition = posDefault;
    FindScreenCentre();
    if (isScrolling) return;
    isScrolling = true;
    // A roll left with back may not have seen that yet: it must not run beside the new one.
    if (scrollRoutine_.generation != 0) StopRoutine(scrollRoutine_);
    scrollRoutine_ = StartRoutine(ScrollCredits());
}

eng::Routine CreditsScroller::ScrollCredits() {
    eng::Widget& block = goRect->layout();
    reachedTarget = false;
    // The centre of the screen in canvas units (y up), where the end marker stops.
    const float centreY = eng::Canvas::ScreenToCanvas(screenCentreTargetPos).y;
    while (isScrolling && !reachedTarget) {
        // Straight up: the target keeps the block's own x.
        block.anchoredPosition.y = eng::MoveTowards(block.anchoredPosition.y, targetYPos,
                                                    scrollSpeed * eng::Time::deltaTime());
        if (endCreditsPos) {
            const eng::Widget::Rect marker = endCreditsPos->WorldRect();
            if (marker.y + marker.height * 0.5f >= centreY) reachedTarget = true;
        }
        co_await eng::NextFrame{};
    }
    co_await eng::NextFrame{};
}

void CreditsScroller::BackPressed() {
    if (MainMenuOptions::_mainMenuOptions) MainMenuOptions::_mainMenuOptions->ReturnToMainMenu();
    isScrolling = false;
}
