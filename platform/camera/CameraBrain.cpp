/*
 * Each frame chooses a virtual camera, moves the real one to it or part of the way, then passes on
 * the shake. A blend is under way while its elapsed time is below its duration, so setting both to
 * 0 makes a cut. Without a Camera on the same object, the frame step does nothing.
 */
#include "platform/camera/CameraBrain.h"

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace eng {
void CameraBrain::Awake() {
    camera_ = gameObject().GetComponent<Camera>();
}

void CameraBrain::OnEnable() {
    scene().AddFrameSystem(this);
}

void CameraBrain::OnDisable() {
    scene().RemoveFrameSystem(this);
}

VirtualCamera* CameraBrain::PickLive() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* vc : cameras) {
        if (!vc->isActiveAndEnabled()) continue;
        if (!best || vc->priority > best->priority ||
            (vc->priority == best->priority && vc->activationStamp() > best->activationStamp()))
            best = vc;
    }
    return best;
}

void CameraBrain::Apply(Vec2 position, float size) {
    camera_->transform().SetPosition(position);
    camera_->orthographicSize = size;
}

void CameraBrain::AdvanceFrame() {
    if (!camera_) return;
    VirtualCamera* next = PickLive();
    if (next != live_) {
        if (live_ && defaultBlendTime > 0.0f) {
            // Starts from where the real camera is now, not from the old virtual camera, so a
            // change in mid-blend goes on without a jump.
            fromPosition_ = camera_->transform().position();
            fromSize_ = camera_->orthographicSize;
            blendTime_ = 0.0f;
            blendDuration_ = defaultBlendTime;
        } else {
            blendTime_ = blendDuration_ = 0.0f;
        }
        live_ = next;
    }
    // With none live the real camera stays where it was, and the next one to go live is cut to, as
    // there is no live camera to blend from.
    if (!live_) return;
    const Vec2 target = live_->transform().position();
    if (blendTime_ < blendDuration_) {
        blendTime_ += Time::deltaTime();
        float t = blendDuration_ > 0.0f ? blendTime_ / blendDuration_ : 1.0f;
        t = t > 1.0f ? 1.0f : t;
        // A slow start and end: t = 0.25 gives 0.0625 * 2.5 = 0.156. The target is read anew each
        // frame, so a moving one is still met at t = 1.
        const float eased = t * t * (3.0f - 2.0f * t);
        Apply(Vec2::Lerp(fromPosition_, target, eased),
              Lerp(fromSize_, live_->orthographicSize, eased));
    } else {
        Apply(target, live_->orthographicSize);
    }
    // Summed step by step, so a new frequency gain changes the pace from here on without making
    // the noise jump.
    noiseTime_ += Time::deltaTime() * live_->frequencyGain;
    const float amount = live_->amplitudeGain * noiseUnitsPerGain;
    camera_->Shake(noiseTime_, amount);
}

}  // namespace eng
