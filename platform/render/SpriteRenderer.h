#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class Sprite;
class Camera;

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// Draws a sprite at its object's transform, tinted by `color`, in the order given by its
// sorting layer and sorting order (the whole int range is valid).
class SpriteRenderer : public Component {
  public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    const Sprite* sprite = nullptr;
    Color color = Color::White();
    bool enabled = true;
    bool flipX = false;
    bool flipY = false;
    int sortingLayerID = 0;
    int sortingOrder = 0;
    MaskInteraction maskInteraction = MaskInteraction::None;
    // How fully the room's global light tints this sprite: 1 takes it all; less lets some of
    // the sprite's own colour through (a strongly coloured light would otherwise make every
    // tint under it read alike).
    float lightInfluence = 1.0f;

    // Drawn at all: enabled, with a sprite, on an object active in the hierarchy.
    bool IsDrawn() const;
    // World-space bounds (axis-aligned, covering rotation).
    void GetBounds(Vec2& min, Vec2& max) const;
    // Inside the view of the main camera (the grenade's on-screen test).
    bool isVisible() const;
    bool IsVisibleFrom(const Camera& camera) const;

    // Registration order, the last tie-breaker of the draw order.
    unsigned sequence() const { return sequence_; }

  private:
    void Attached() override;
    unsigned sequence_;
};

}  // namespace eng
