/*
 * Each TriggerAction starts a routine that waits, plays, holds, fades and stops. The routine and
 * Reset share fadingOut: the fade goes on only while it is set, so clearing it cuts the fade
 * short.
 */
#include "scene/AlarmAudioTrigger.h"

#include "core/GameEvents.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

void AlarmAudioTrigger::Awake() {
    source = gameObject().GetComponent<eng::AudioSource>();
    if (source) volDefault = source->volume;
}

void AlarmAudioTrigger::OnEnable() {
    GameEvents::OnResetEverything.Subscribe<&AlarmAudioTrigger::Reset>(this);
}

void AlarmAudioTrigger::OnDisable() {
    GameEvents::OnResetEverything.Unsubscribe<&AlarmAudioTrigger::Reset>(this);
}

void AlarmAudioTrigger::TriggerAction() {
    // The routine uses the source without testing it, so this check must stay.
    if (source) StartRoutine(SoundTheAlarm());
}

void AlarmAudioTrigger::Reset() {
    fadingOut = false;
    if (source) source->volume = volDefault;
}

eng::Routine AlarmAudioTrigger::SoundTheAlarm() {
    co_await reactDelay;
    // A finished alarm leaves the volume at 0; without this the next one would be silent.
    source->volume = volDefault;
    source->Play();
    co_await fadeDelay;

    fadingOut = true;
    const float from = source->volume;
    co_await eng::CountUp(kFadeOutTime, [this, from](float elapsed) {
        // From a volume of 0.8, 1.5 of the 3 seconds gives 0.4. The clamp stops an overlong last
        // frame from going below 0.
        source->volume = eng::Lerp(from, 0.0f, eng::Clamp01(elapsed / kFadeOutTime));
    }).While([this] { return fadingOut; });
    source->volume = 0.0f;
    source->Stop();
    fadingOut = false;
}
