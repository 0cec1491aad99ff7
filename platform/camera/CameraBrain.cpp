#include "platform/camera/CameraBrain.h"

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace eng {
namespace {

// Smooth pseudo-noise in -1..1 from a few incommensurate sines.
float Noise(float t, float seed) {
    return 0.5f * std::sin(t * 13.1f + seed) + 0.3f * std::sin(t * 27.7f + seed * 2.3f) +
           0.2f * std::sin(t * 41.3f + seed * 4.1f);
}

}  // namespace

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
            fromPosition_ = camera_->transform().position();
            fromSize_ = camera_->orthographicSize;
            blendTime_ = 0.0f;
            blendDuration_ = defaultBlendTime;
        } else {
            blendTime_ = blendDuration_ = 0.0f;
        }
        live_ = next;
    }
    if (!live_) return;
    const Vec2 target = live_->transform().position();
    if (blendTime_ < blendDuration_) {
        blendTime_ += Time::deltaTime();
        float t = blendDuration_ > 0.0f ? blendTime_ / blendDuration_ : 1.0f;
        t = t > 1.0f ? 1.0f : t;
        const float eased = t * t * (3.0f - 2.0f * t);
        Apply(Vec2::Lerp(fromPosition_, target, eased),
              Lerp(fromSize_, live_->orthographicSize, eased));
    } else {
        Apply(target, live_->orthographicSize);
    }
    noiseTime_ += Time::deltaTime() * live_->frequencyGain;
    const float amount = live_->amplitudeGain * noiseUnitsPerGain;
    camera_->shakeOffset = {Noise(noiseTime_, 0.7f) * amount, Noise(noiseTime_, 3.1f) * amount};
}

}  // namespace eng
