#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace eng {
class VirtualCamera;
}

// Shakes the gameplay view through the noise of the virtual camera it sits on. Sizes 1 small,
// 2 medium, 3 big and 4 huge (anything else counts as small); a new shake replaces the one
// running, and the screen-shake setting scales both strength and length.
class CameraShaker : public eng::Behaviour {
  public:
    static inline CameraShaker* _cameraShaker = nullptr;

    // The screen-shake setting, 0 (off) to 1.
    float camShakeSettingFraction = 1.0f;
    // The own virtual camera; its amplitude gain is the noise.
    eng::VirtualCamera* cam = nullptr;

    float smallAmplitude = 2.0f;
    float medAmplitude = 4.0f;
    float bigAmplitude = 7.0f;
    float hugeAmplitude = 12.0f;
    float smallShakeTime = 0.15f;
    float medShakeTime = 0.225f;
    float bigShakeTime = 0.3f;
    float hugeShakeTime = 1.25f;
    float shakeTimer = 0.0f;
    // Amplitude and time are drawn between their value and this many times it.
    float randomizeFraction = 1.25f;
    bool camIsShaking = false;

    void StartCamShake(int shakeAmount);
    void GrenadeBlastShake();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    eng::Routine Shake();
};
