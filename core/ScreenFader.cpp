/*
 * Fades the screen by moving the colour of one image towards black or clear. FadeOutToBlack and
 * FadeInToClear set screenFadeStarted as a shared lock and wait for ScreenFade, which clears it
 * once the target colour is set.
 */
#include "core/ScreenFader.h"

#include "core/LaunchSequenceManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "ui/GarbageCollectionController.h"

void ScreenFader::Awake() {
    if (!eng::ClaimSingleton(_screenFader, this)) return;
    screenFadeCanvas = gameObject().GetComponent<eng::Canvas>();
    // Replaces whatever speeds the fields held before waking, so changes to the tuning belong
    // here.
    fadeInSpeed = 3.0f;
    fadeOutSpeed = 7.0f;
}

void ScreenFader::Start() {
    if (screenFadeCanvas) screenFadeCanvas->SetEnabled(true);
}

void ScreenFader::OnDestroy() {
    eng::ReleaseSingleton(_screenFader, this);
}

eng::Routine ScreenFader::FadeOutToBlack() {
    if (!screenFadeStarted) {
        screenFadeStarted = true;
        if (screenFadeCanvas) screenFadeCanvas->SetEnabled(true);
        co_await eng::WaitForRoutine{
            StartRoutine(ScreenFade(blackColour, fadeDuration, fadeOutSpeed))};
    }
    co_await eng::NextFrame{};
}

eng::Routine ScreenFader::FadeInToClear() {
    if (!screenFadeStarted) {
        screenFadeStarted = true;
        GarbageCollectionController::TriggerGarbageCollection();
        if (LaunchSequenceManager* launch = LaunchSequenceManager::_launchSequenceManager)
            launch->HideLoadingTip();
        co_await eng::WaitForRoutine{
            StartRoutine(ScreenFade(clearColour, fadeDuration, fadeInSpeed))};
    }
    if (screenFadeCanvas) screenFadeCanvas->SetEnabled(false);
    co_await eng::NextFrame{};
}

eng::Routine ScreenFader::ScreenFade(eng::Color targetColour, float duration, float fadeSpeed) {
    // Lowered by game time: scaled once here, it lasts `duration` of real time.
    duration *= eng::Time::timeScale();
    // At time scale 0.5, a duration of 1.25 s becomes 0.625 s of game time, which still takes 1.25
    // real seconds.
    co_await eng::CountDown{duration}.Each([this, targetColour, fadeSpeed](float) {
        if (!blackoutImage) return;
        // A share of the remaining distance: at 60 frames a second, speed 3 covers 0.05 of it per
        // frame. The steps shrink, so the exact target is set afterwards.
        const float step = eng::Clamp01(eng::Time::unscaledDeltaTime() * fadeSpeed);
        blackoutImage->color = eng::Color::Lerp(blackoutImage->color, targetColour, step);
    });
    if (blackoutImage) blackoutImage->color = targetColour;
    screenFadeStarted = false;
    co_await eng::NextFrame{};
}
