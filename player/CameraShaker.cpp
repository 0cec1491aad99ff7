/*
 * Turns a shake size into a noise gain on the camera and a routine that sets the gain back to zero
 * when the time is up. StartCamShake writes the gain and shakeTimer, and camIsShaking keeps it to
 * one routine at a time. A grenade blast comes in through the event subscription as size 4.
 */
#include "player/CameraShaker.h"

#include "core/GameEvents.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"

void CameraShaker::Awake() {
    if (!eng::ClaimSingleton(_cameraShaker, this)) return;
    camShakeSettingFraction = 1.0f;
    cam = gameObject().GetComponent<eng::VirtualCamera>();
}

void CameraShaker::OnEnable() {
    GameEvents::OnGrenadeBlast.Subscribe<&CameraShaker::GrenadeBlastShake>(this);
}

void CameraShaker::OnDisable() {
    GameEvents::OnGrenadeBlast.Unsubscribe<&CameraShaker::GrenadeBlastShake>(this);
    // Routines stop with the object; a later shake must be able to start a new one.
    camIsShaking = false;
    shakeTimer = 0.0f;
    if (cam) cam->amplitudeGain = 0.0f;
}

void CameraShaker::OnDestroy() {
    eng::ReleaseSingleton(_cameraShaker, this);
}

void CameraShaker::GrenadeBlastShake() {
    StartCamShake(4);
}

void CameraShaker::StartCamShake(int shakeAmount) {
    // Leaving here at a setting of zero or below means that neither the gain nor the timer is
    // touched.
    if (camShakeSettingFraction <= 0.0f || !cam || !isActiveAndEnabled()) return;
    float amplitude = smallAmplitude;
    float time = smallShakeTime;
    switch (shakeAmount) {
        case 2:
            amplitude = medAmplitude;
            time = medShakeTime;
            break;
        case 3:
            amplitude = bigAmplitude;
            time = bigShakeTime;
            break;
        case 4:
            amplitude = hugeAmplitude;
            time = hugeShakeTime;
            break;
        default:
            break;
    }
    // Size 4 draws a gain between 12 and 15 and a time between 1.25 and 1.5625 s. A setting of 0.5
    // then halves both, to 6 to 7.5 and 0.625 to about 0.78 s.
    amplitude = eng::Random::Range(amplitude, amplitude * randomizeFraction);
    time = eng::Random::Range(time, time * randomizeFraction);
    cam->amplitudeGain = amplitude * camShakeSettingFraction;
    shakeTimer = time * camShakeSettingFraction;
    // A shake that is already running only gets the new gain and timer. A second routine would
    // clear the gain on its own schedule.
    if (!camIsShaking) {
        camIsShaking = true;
        StartRoutine(Shake());
    }
}

eng::Routine CameraShaker::Shake() {
    co_await eng::CountDown::Of(shakeTimer);
    cam->amplitudeGain = 0.0f;
    shakeTimer = 0.0f;
    camIsShaking = false;
}
