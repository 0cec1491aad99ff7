/*
 * Works out which part of the world is seen and converts points between world and screen. The view
 * rectangle is centred on the object's position plus the shake, and both conversions go through
 * it, so they follow the shaken picture. Noise is recorded when requested, computed on the next
 * read and then kept.
 */
#include "platform/camera/Camera.h"

#include <cmath>

#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace eng {
namespace {

// Smooth pseudo-noise in -1..1 from a few incommensurate sines.
float Noise(float t, float seed) {
    // The weights add up to 1, which holds the sum within -1..1; different seeds shift the phases,
    // so x and y do not move together.
    return 0.5f * std::sin(t * 13.1f + seed) + 0.3f * std::sin(t * 27.7f + seed * 2.3f) +
           0.2f * std::sin(t * 41.3f + seed * 4.1f);
}

}  // namespace

void Camera::Attached() {
    Registry<Camera>::Of(scene()).Add(this);
}
Camera::~Camera() {
    Registry<Camera>::Of(scene()).Remove(this);
}

Camera* Camera::main(Scene& scene) {
    const std::vector<Camera*>& all = Registry<Camera>::Of(scene).all();
    for (Camera* camera : all)
        if (camera->isActiveAndEnabled()) return camera;
    // With no camera enabled the first registered one still answers; null means the scene has
    // none.
    return all.empty() ? nullptr : all.front();
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Vec2 Camera::shakeOffset() const {
    if (shakeStale_) {
        shakeOffset_ = {Noise(noiseTime_, 0.7f) * noiseAmount_,
                        Noise(noiseTime_, 3.1f) * noiseAmount_};
        shakeStale_ = false;
    }
    return shakeOffset_;
}

void Camera::SetShakeOffset(Vec2 offset) {
    shakeOffset_ = offset;
    // Drops any pending noise, which would otherwise overwrite this offset on the next read.
    shakeStale_ = false;
}

void Camera::Shake(float noiseTime, float amount) {
    noiseTime_ = noiseTime;
    noiseAmount_ = amount;
    shakeStale_ = true;
}

Vec2 Camera::viewCenter() const {
    return transform().position() + shakeOffset();
}

void Camera::GetViewRect(Vec2& min, Vec2& max) const {
    const Vec2 c = viewCenter();
    const Vec2 half{orthographicSize * aspect(), orthographicSize};
    min = c - half;
    max = c + half;
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    Vec2 min, max;
    GetViewRect(min, max);
    const float u = screen.x / static_cast<float>(Screen::width());
    const float v = screen.y / static_cast<float>(Screen::height());
    // Subtracted from the top, since screen y runs down. With a view of -10..10 by -5..5 on a
    // 1600x800 screen, pixel (400, 200) gives u = v = 0.25 and so (-5, 2.5).
    return {min.x + (max.x - min.x) * u, max.y - (max.y - min.y) * v};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    Vec2 min, max;
    GetViewRect(min, max);
    return {(world.x - min.x) / (max.x - min.x) * static_cast<float>(Screen::width()),
            (max.y - world.y) / (max.y - min.y) * static_cast<float>(Screen::height())};
}

}  // namespace eng
