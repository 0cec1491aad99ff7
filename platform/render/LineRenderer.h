#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

// A polyline of up to kMaxPoints points (the laser sight, bullet trails), drawn with a width
// and colour that run from start to end.
class LineRenderer : public Component {
  public:
    static constexpr int kMaxPoints = 8;

    ~LineRenderer() override;

    bool enabled = true;
    // Points are in world space, or in the object's space when false.
    bool useWorldSpace = true;
    float startWidth = 0.05f;
    float endWidth = 0.05f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    int sortingLayerID = 0;
    int sortingOrder = 0;
    // Drawn additively (glowing lines such as the laser).
    bool additive = false;

    int positionCount() const { return count_; }
    void SetPositionCount(int count);
    void SetPosition(int index, Vec2 position);
    Vec2 GetPosition(int index) const;
    // Point in world space.
    Vec2 GetWorldPosition(int index) const;
    bool IsDrawn() const;

  private:
    void Attached() override;
    std::array<Vec2, kMaxPoints> points_{};
    int count_ = 2;
};

}  // namespace eng
