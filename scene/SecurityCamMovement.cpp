/*
 * Turns a camera part by blending rotations, in a routine that waits, picks a random speed and
 * pose, and turns with the motor sound on. The glass event clears camIsActive, which the sway
 * reads only between passes, and starts a separate quick turn to maxRot; a reset puts the part at
 * 0 degrees and starts the sway afresh. The transform works in degrees, so each step converts to a
 * z and w pair and back.
 */
#include "scene/SecurityCamMovement.h"

#include <cmath>

#include "core/GameEvents.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {

constexpr float kRadiansToDegrees = 57.29577951308232f;
// The focus move runs at twice the base speed up to this progress.
constexpr float kFocusEnd = 0.5f;

}  // namespace

// A turn of a degrees has z = sin(a/2) and w = cos(a/2), so 90 degrees gives about 0.707 for both.
SecurityCamMovement::Rotation SecurityCamMovement::FromDegrees(float degrees) {
    const float half = degrees / kRadiansToDegrees * 0.5f;
    return {std::sin(half), std::cos(half)};
}

float SecurityCamMovement::ToDegrees(Rotation r) {
    return 2.0f * std::atan2(r.z, r.w) * kRadiansToDegrees;
}

SecurityCamMovement::Rotation SecurityCamMovement::Blend(Rotation from, Rotation to, float t) {
    t = eng::Clamp01(t);
    // The shorter way round: a rotation and its negation are the same turn.
    if (from.z * to.z + from.w * to.w < 0.0f) to = {-to.z, -to.w};
    Rotation r{eng::Lerp(from.z, to.z, t), eng::Lerp(from.w, to.w, t)};
    const float length = std::sqrt(r.z * r.z + r.w * r.w);
    // A blend of almost no length has no direction to keep, and dividing by it would blow up, so
    // the unturned rotation stands in.
    if (length < 1e-6f) return {};
    return {r.z / length, r.w / length};
}

// The pair is left unnormalised, as Blend scales its result to length 1. A value of -0.3 is a turn
// of about -33.4 degrees, or +33.4 with a rotationFactor of -1.
SecurityCamMovement::Rotation SecurityCamMovement::PoseRotation(float value) const {
    return {value * static_cast<float>(rotationFactor), 1.0f};
}

void SecurityCamMovement::Awake() {
    camSource = gameObject().GetComponent<eng::AudioSource>();
    camAnims = gameObject().GetComponent<eng::Animator>();
    moveSpeedMin = moveSpeed * 0.5f;
    moveSpeedMax = moveSpeed * 1.5f;
    const eng::Transform* parent = camRotationTransform ? camRotationTransform->parent() : nullptr;
    // A mirrored parent reverses the visible turn, so the sign is flipped. This must precede
    // maxRot, because PoseRotation multiplies by it.
    rotationFactor = parent && parent->lossyScale() < 0.0f ? -1 : 1;
    maxRot = PoseRotation(zRotMax);
}

void SecurityCamMovement::OnEnable() {
    GameEvents::OnGlassSmashed.Subscribe<&SecurityCamMovement::FocusCamera>(this);
    GameEvents::OnBeginGameplay.Subscribe<&SecurityCamMovement::TurnOffAnimator>(this);
    GameEvents::OnResetEverything.Subscribe<&SecurityCamMovement::Reset>(this);
    if (camAnims) camAnims->SetEnabled(true);
    StartSwaying();
}

void SecurityCamMovement::OnDisable() {
    GameEvents::OnGlassSmashed.Unsubscribe<&SecurityCamMovement::FocusCamera>(this);
    GameEvents::OnBeginGameplay.Unsubscribe<&SecurityCamMovement::TurnOffAnimator>(this);
    GameEvents::OnResetEverything.Unsubscribe<&SecurityCamMovement::Reset>(this);
}

void SecurityCamMovement::StartSwaying() {
    StopRoutine(swayRoutine_);
    swayRoutine_ = StartRoutine(Sway());
}

// Blends from where the part is now, not from where the turn began, so successive steps compound:
// t of 0.5 twice covers about three quarters of the way. At t = 1 it lands on the target.
void SecurityCamMovement::TurnTowards(Rotation target, float t) {
    const Rotation current = FromDegrees(camRotationTransform->rotation());
    camRotationTransform->SetRotation(ToDegrees(Blend(current, target, t)));
}

eng::Routine SecurityCamMovement::Sway() {
    camIsActive = true;
    while (camIsActive) {
        moveWaitTimer = eng::Random::Range(waitMin, waitMax);
        co_await eng::CountDown::Of(moveWaitTimer);
        const float speed = eng::Random::Range(moveSpeedMin, moveSpeedMax);
        const Rotation target = PoseRotation(eng::Random::Range(zRotDefault, zRotMax));
        PlayMoveSound();
        co_await eng::CountUp(
            1.0f,
            [this, target](float progress) {
                if (camRotationTransform) TurnTowards(target, progress);
            },
            speed);
        EndMoveSound();
        co_await eng::NextFrame{};
    }
    co_await eng::NextFrame{};
}

void SecurityCamMovement::FocusCamera() {
    if (!disableAnimsOnPlay) return;
    camIsActive = false;
    StartRoutine(Focus());
}

eng::Routine SecurityCamMovement::Focus() {
    const float speed = moveSpeed * 2.0f;
    PlayMoveSound();
    co_await eng::CountUp(
        kFocusEnd,
        [this](float progress) {
            // Stretches progress 0 to 0.5 into a full blend: 0.25 gives t = 0.5, and 0.5 gives 1.
            if (camRotationTransform) TurnTowards(maxRot, progress / kFocusEnd);
        },
        speed);
    EndMoveSound();
}

void SecurityCamMovement::TurnOffAnimator() {
    if (disableAnimsOnPlay && camAnims) camAnims->SetEnabled(false);
}

void SecurityCamMovement::Reset() {
    camIsActive = false;
    if (camRotationTransform) camRotationTransform->SetRotation(0.0f);
    if (disableAnimsOnPlay && camAnims) camAnims->SetEnabled(true);
    StartSwaying();
}

void SecurityCamMovement::PlayMoveSound() {
    if (camSource) camSource->Play();
}

void SecurityCamMovement::EndMoveSound() {
    if (camSource) camSource->Stop();
}
