/*
 * Joins the scene's frame systems while enabled, and advances the sources before syncing the
 * output, so that the output sees this frame's positions.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"

namespace eng {

void AudioSystem::OnEnable() {
    current_ = this;
    scene().AddFrameSystem(this);
}

void AudioSystem::OnDisable() {
    scene().RemoveFrameSystem(this);
    // Another system may have become current since; it is left in place.
    if (current_ == this) current_ = nullptr;
}

void AudioSystem::AdvanceFrame() {
    const float dt = Time::unscaledDeltaTime();
    AudioSource::AdvanceSounding(scene(), dt);
    if (output_) output_->Sync(scene());
}

}  // namespace eng
