#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace eng {
class Animator;
class AudioSource;
class Transform;
}  // namespace eng

// A security camera that sways now and then between two poses, its motor whirring as it turns.
// A camera with `disableAnimsOnPlay` swings onto the glass when it bursts and stops its
// animation when play begins; a reset straightens it and it sways again.
//
// Poses are rotations about the viewing axis given by four raw components (0, 0, v, 1) for a
// value v (a turn of 2 atan(v)); turning blends the current rotation towards the target and
// normalises the result.
class SecurityCamMovement : public eng::Behaviour {
  public:
    // The z and w components of a rotation about the viewing axis (x and y are 0).
    struct Rotation {
        float z = 0.0f;
        float w = 1.0f;
    };

    eng::Animator* camAnims = nullptr;  // its own, taken when waking
    float moveWaitTimer = 0.0f;
    float waitMin = 3.0f;
    float waitMax = 9.0f;
    float zRotDefault = 0.0f;
    float zRotMax = -0.3f;
    float moveSpeed = 1.0f;
    float moveSpeedMin = 0.5f;
    float moveSpeedMax = 1.5f;
    bool camIsActive = false;
    Rotation maxRot{};
    eng::Transform* camRotationTransform = nullptr;
    int rotationFactor = 1;
    bool disableAnimsOnPlay = false;
    eng::AudioSource* camSource = nullptr;  // its own, taken when waking

    // OnGlassSmashed (cameras with disableAnimsOnPlay): a quick turn onto the glass.
    void FocusCamera();
    // OnBeginGameplay (cameras with disableAnimsOnPlay).
    void TurnOffAnimator();
    // OnResetEverything.
    void Reset();
    void PlayMoveSound();
    void EndMoveSound();

    // The rotation built from a pose value, with this camera's mirroring.
    Rotation PoseRotation(float value) const;
    // The normalised blend of two rotations (t is clamped to 0..1).
    static Rotation Blend(Rotation from, Rotation to, float t);
    static Rotation FromDegrees(float degrees);
    static float ToDegrees(Rotation r);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    eng::Routine Sway();
    eng::Routine Focus();
    void StartSwaying();
    // Moves the turning part one step of a blend towards the target.
    void TurnTowards(Rotation target, float t);

    eng::RoutineHandle swayRoutine_{};
};
