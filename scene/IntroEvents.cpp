/*
 * Turns the clips' thud and crack events into sounds on one source, each cutting off the one
 * before. A crack also passes its stage to IntroManager before its sound is looked up, so a
 * missing clip or source doesn't keep the glass from changing.
 */
#include "scene/IntroEvents.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "scene/IntroManager.h"

void IntroEvents::Awake() {
    source = gameObject().GetComponent<eng::AudioSource>();
}

void IntroEvents::Start() {
    // Counted once, so the thud list must not shrink afterwards: TriggerGlassThud picks its index
    // by this number.
    thudClipsRange = static_cast<int>(introGlassThudSounds.size());
}

void IntroEvents::OnAnimationEvent(const eng::AnimationEvent& event) {
    if (event.Is("TriggerGlassThud"))
        TriggerGlassThud();
    else if (event.Is("TriggerGlassCrack"))
        TriggerGlassCrack(event.intParameter);
}

void IntroEvents::TriggerGlassThud() {
    if (!source || thudClipsRange <= 0) return;
    source->Stop();
    source->clip = introGlassThudSounds[eng::Random::Range(0, thudClipsRange)];
    source->Play();
}

void IntroEvents::TriggerGlassCrack(int i) {
    if (IntroManager* intro = IntroManager::_introManager) intro->SetGlassSprites(i);
    // Stages 0 and 1 share clip 0, stage 2 takes clip 1 and stage 3 clip 2. Stage -1 gives -2 and
    // ends in the warning.
    const int clip = i == 0 ? 0 : i - 1;
    if (clip < 0 || clip >= static_cast<int>(introGlassCrackSounds.size())) {
        eng::Log::Warning("IntroEvents: no crack sound for stage %d", i);
        return;
    }
    if (!source) return;
    source->Stop();
    source->clip = introGlassCrackSounds[clip];
    source->Play();
}
