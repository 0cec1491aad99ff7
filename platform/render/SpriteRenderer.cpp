/*
 * Lists sprite renderers in their scene's registry from attachment to destruction and answers
 * whether they can be seen. IsVisibleFrom first asks IsDrawn, then compares the box from GetBounds
 * with the camera's view; isVisible does this for the scene's main camera.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/render/Sprite.h"

namespace eng {
namespace {
// Unguarded, so two threads must not construct renderers at once.
unsigned g_nextSequence = 0;
}

SpriteRenderer::SpriteRenderer() : sequence_(g_nextSequence++) {}

void SpriteRenderer::Attached() {
    Registry<SpriteRenderer>::Of(scene()).Add(this);
}

SpriteRenderer::~SpriteRenderer() {
    Registry<SpriteRenderer>::Of(scene()).Remove(this);
}

bool SpriteRenderer::IsDrawn() const {
    return enabled && sprite && gameObject().activeInHierarchy();
}

void SpriteRenderer::GetBounds(Vec2& min, Vec2& max) const {
    const Transform& t = gameObject().transform();
    // Without a sprite the box shrinks to a point.
    if (!sprite) {
        min = max = t.position();
        return;
    }
    const Vec2 size = sprite->size();
    const Vec2 pivot = sprite->pivot();
    const Vec2 corners[4] = {{-pivot.x * size.x, -pivot.y * size.y},
                             {(1 - pivot.x) * size.x, -pivot.y * size.y},
                             {-pivot.x * size.x, (1 - pivot.y) * size.y},
                             {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y}};
    min = {INFINITY, INFINITY};
    max = {-INFINITY, -INFINITY};
    // A rotation can make any corner the outermost, so all four are transformed; the infinities
    // above give way to the first one.
    for (const Vec2& c : corners) {
        const Vec2 w = t.TransformPoint(c);
        min = {std::min(min.x, w.x), std::min(min.y, w.y)};
        max = {std::max(max.x, w.x), std::max(max.y, w.y)};
    }
}

bool SpriteRenderer::IsVisibleFrom(const Camera& camera) const {
    if (!IsDrawn()) return false;
    Vec2 min, max, viewMin, viewMax;
    GetBounds(min, max);
    camera.GetViewRect(viewMin, viewMax);
    // Boxes that merely touch the view's edge count as visible.
    return min.x <= viewMax.x && max.x >= viewMin.x && min.y <= viewMax.y && max.y >= viewMin.y;
}

bool SpriteRenderer::isVisible() const {
    const Camera* camera = Camera::main(scene());
    return camera && IsVisibleFrom(*camera);
}

}  // namespace eng
