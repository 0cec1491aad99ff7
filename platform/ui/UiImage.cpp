/*
 * Works out where a sprite lands inside a widget's rectangle and which polygon of it shows at the
 * current fill amount. FillFan first builds the outline in unit-square sprite coordinates, as a
 * four-cornered strip or a radial sweep, then maps it through DrawRect, so positions and sprite
 * coordinates stay in step. Neither changes the widget.
 */
#include "platform/ui/UiImage.h"

#include <cmath>

#include "platform/render/Sprite.h"

namespace eng {
namespace {

// The point where a ray from the centre of the unit square at this angle (degrees,
// counter-clockwise from +x) leaves the square.
Vec2 SquareEdge(float degrees) {
    const Vec2 d = Vec2{1.0f, 0.0f}.Rotated(degrees);
    // Scales the larger component to exactly 0.5: at 45 degrees d is about (0.707, 0.707), t is
    // 0.707 and the result is the corner (1, 1).
    const float t = 0.5f / std::fmax(std::fabs(d.x), std::fabs(d.y));
    return {0.5f + d.x * t, 0.5f + d.y * t};
}

float OriginAngle(UiImage::FillOrigin origin) {
    switch (origin) {
        case UiImage::FillOrigin::Right:
            return 0.0f;
        case UiImage::FillOrigin::Top:
            return 90.0f;
        case UiImage::FillOrigin::Left:
            return 180.0f;
        case UiImage::FillOrigin::Bottom:
            break;
    }
    return 270.0f;
}

}  // namespace

Widget::Rect UiImage::DrawRect(const Rect& worldRect) const {
    Rect r = worldRect;
    // The size checks also keep the two divisions below from dividing by zero.
    if (!preserveAspect || !sprite || sprite->widthPx() <= 0 || sprite->heightPx() <= 0 ||
        r.height <= 0.0f)
        return r;
    const float aspect = static_cast<float>(sprite->widthPx()) / sprite->heightPx();
    const Vec2 p = layout().pivot;
    // Too wide a rect keeps its height and gives up width, shared out by the pivot: a square
    // sprite in 200 x 100 with pivot 0.5 becomes 100 wide, moved right by 50.
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        r.x += (r.width - w) * p.x;
        r.width = w;
    } else {
        const float h = r.width / aspect;
        r.y += (r.height - h) * p.y;
        r.height = h;
    }
    return r;
}

int UiImage::FillFan(const Rect& worldRect, Vec2 points[kMaxFanPoints],
                     Vec2 uvs[kMaxFanPoints]) const {
    if (fillAmount_ <= 0.0f) return 0;
    int n = 0;
    if (fillMethod == FillMethod::Radial360) {
        // Centre, the start on the origin edge, every corner passed, the end of the sweep.
        const float dir = fillClockwise ? -1.0f : 1.0f;
        const float sweep = fillAmount_ * 360.0f;
        const float start = OriginAngle(fillOrigin);
        uvs[n++] = {0.5f, 0.5f};
        uvs[n++] = SquareEdge(start);
        // Corners lie at 45 + 90k degrees; the first one beyond the start in the sweep's way.
        float corner = 45.0f + 90.0f * (dir > 0 ? std::floor((start - 45.0f) / 90.0f) + 1.0f
                                                : std::ceil((start - 45.0f) / 90.0f) - 1.0f);
        // Starting at 90 clockwise with fill 0.5, the sweep is 180 and passes corners 45 and -45
        // (travelled 45 and 135). The strict comparison leaves a corner exactly at the end to the
        // closing point. A full sweep passes four corners, which makes the seven points of
        // kMaxFanPoints.
        for (float travelled = std::fabs(corner - start); travelled < sweep; travelled += 90.0f) {
            uvs[n++] = SquareEdge(corner);
            corner += 90.0f * dir;
        }
        uvs[n++] = SquareEdge(start + dir * sweep);
    } else {
        float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
        if (fillMethod == FillMethod::Horizontal) {
            if (fillOrigin == FillOrigin::Right)
                u0 = 1.0f - fillAmount_;
            else
                u1 = fillAmount_;
        } else {
            if (fillOrigin == FillOrigin::Top)
                v0 = 1.0f - fillAmount_;
            else
                v1 = fillAmount_;
        }
        uvs[n++] = {u0, v0};
        uvs[n++] = {u1, v0};
        uvs[n++] = {u1, v1};
        uvs[n++] = {u0, v1};
    }
    const Rect r = DrawRect(worldRect);
    for (int i = 0; i < n; ++i) points[i] = {r.x + uvs[i].x * r.width, r.y + uvs[i].y * r.height};
    return n;
}

}  // namespace eng
