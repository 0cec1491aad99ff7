#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {

// The orthographic camera that draws the scene. Its object's position is the centre of the
// view; `orthographicSize` is half the view height in scene units. Screen pixels have their
// origin at the top left, y down.
class Camera : public Behaviour {
  public:
    ~Camera() override;

    float orthographicSize = 5.0f;
    Color backgroundColor = Color::Black();

    // The first enabled camera (the game has one).
    static Camera* main(Scene& scene);

    float aspect() const;
    void GetViewRect(Vec2& min, Vec2& max) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    // Extra offset applied on top of the transform (camera noise), scene units: set as it is,
    // or shaken by noise, worked out when the view is next looked at.
    Vec2 shakeOffset() const;
    void SetShakeOffset(Vec2 offset);
    // Smooth pseudo-noise at `noiseTime`, up to about `amount` scene units each way.
    void Shake(float noiseTime, float amount);
    Vec2 viewCenter() const;

  private:
    void Attached() override;

    mutable Vec2 shakeOffset_{};
    float noiseTime_ = 0.0f;
    float noiseAmount_ = 0.0f;
    mutable bool shakeStale_ = false;
};

}  // namespace eng
