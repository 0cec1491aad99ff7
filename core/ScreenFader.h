#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace eng {
class Canvas;
class UiImage;
}  // namespace eng

// Fades the whole screen to black and back with a full-screen image on its own canvas, in real
// time. Only one fade runs at a time. The screen starts covered: the canvas is shown on the
// first frame and hidden again when the first fade to clear ends.
//
// Callers run the fades on the fader and wait for them:
//     co_await eng::WaitForRoutine{fader->StartRoutine(fader->FadeOutToBlack())};
class ScreenFader : public eng::Behaviour {
  public:
    static inline ScreenFader* _screenFader = nullptr;

    eng::UiImage* blackoutImage = nullptr;         // scene: the image whose colour is faded
    eng::Canvas* screenFadeCanvas = nullptr;       // its own, found when waking
    float fadeInSpeed = 3.0f;                      // per second, towards clear
    float fadeOutSpeed = 7.0f;                     // per second, towards black
    float fadeDuration = 1.25f;                    // seconds of real time
    eng::Color blackColour = eng::Color::Black();  // scene
    eng::Color clearColour = eng::Color::Clear();  // scene
    bool screenFadeStarted = false;

    // Each ends one frame after its fade; while another fade runs it fades nothing.
    eng::Routine FadeOutToBlack();
    eng::Routine FadeInToClear();
    // Moves the image's colour towards the target for `duration` seconds of real time at any
    // time scale above 0 (at once at 0), then sets it exactly.
    eng::Routine ScreenFade(eng::Color targetColour, float duration, float fadeSpeed);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
