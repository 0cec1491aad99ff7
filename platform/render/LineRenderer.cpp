/*
 * Holds a line's points in a fixed array and its registration with the scene from attachment to
 * destruction. Point access is bounded by the array's capacity, not by the current count, so
 * points may be set before the count is raised.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace eng {

void LineRenderer::Attached() {
    Registry<LineRenderer>::Of(scene()).Add(this);
}
LineRenderer::~LineRenderer() {
    Registry<LineRenderer>::Of(scene()).Remove(this);
}

void LineRenderer::SetPositionCount(int count) {
    // Clamped to 0 to kMaxPoints: -1 gives 0 and 12 gives 8.
    count_ = count < 0 ? 0 : (count > kMaxPoints ? kMaxPoints : count);
}

void LineRenderer::SetPosition(int index, Vec2 position) {
    if (index >= 0 && index < kMaxPoints) points_[index] = position;
}

Vec2 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < kMaxPoints ? points_[index] : Vec2{};
}

Vec2 LineRenderer::GetWorldPosition(int index) const {
    const Vec2 p = GetPosition(index);
    return useWorldSpace ? p : gameObject().transform().TransformPoint(p);
}

bool LineRenderer::IsDrawn() const {
    return enabled && count_ >= 2 && gameObject().activeInHierarchy();
}

}  // namespace eng
