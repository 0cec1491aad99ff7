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
    // Extra offset applied on top of the transform (camera noise), scene units.
    Vec2 shakeOffset{};
    Vec2 viewCenter() const;

  private:
    void Attached() override;
};

}  // namespace eng
