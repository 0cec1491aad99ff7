#pragma once

#include "platform/ui/Graphic.h"

namespace eng {

class Sprite;

// An image widget: a sprite stretched over the widget's rect (or fitted into it at the pivot
// with preserveAspect), drawn in DrawColor(). Without a sprite it is a plain rectangle of its
// colour. Only the part given by the fill amount is drawn:
//   Horizontal: from the left edge (fillOrigin Right: from the right edge);
//   Vertical:   from the bottom edge (fillOrigin Top: from the top edge);
//   Radial360:  a sweep about the centre starting at the fillOrigin edge's middle, clockwise
//               unless fillClockwise is false.
// The backend draws FillFan(): a triangle fan that covers exactly the filled part.
class UiImage : public Graphic {
  public:
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    enum class FillOrigin { Left, Right, Bottom, Top };

    static constexpr unsigned kKind = 1u << 5;
    UiImage() { AddKind(kKind); }

    // Points of the largest fan FillFan() returns.
    static constexpr int kMaxFanPoints = 7;

    const Sprite* sprite = nullptr;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // 0 to 1; values outside are clamped (1: the whole image).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

    // Where the sprite is drawn, in canvas units; the second form takes the widget's rect when
    // the caller already has it (UiDrawOrder's walk).
    Rect DrawRect() const { return DrawRect(WorldRect()); }
    Rect DrawRect(const Rect& worldRect) const;
    // The filled part as a convex triangle fan around points[0] (triangles 0,i,i+1): positions
    // in canvas units and the matching sprite coordinates (0..1, origin bottom left, y up; a
    // backend whose textures are y-down uses 1 - v). Returns the number of points, 0 when
    // nothing is filled. A full horizontal or vertical fill is the four corners of DrawRect().
    int FillFan(Vec2 points[kMaxFanPoints], Vec2 uvs[kMaxFanPoints]) const {
        return FillFan(WorldRect(), points, uvs);
    }
    int FillFan(const Rect& worldRect, Vec2 points[kMaxFanPoints], Vec2 uvs[kMaxFanPoints]) const;

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace eng
