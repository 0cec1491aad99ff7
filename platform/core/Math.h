/*
 * Supplies value types and small scalar helpers for 2D geometry and colour blending, computed
 * inline with no shared state. Rotation is split in two steps, so that one CosSin result can turn
 * many vectors through RotatedBy. The Lerp functions do not limit t: outside 0 to 1 they run past
 * the ends, and a caller who minds that clamps t first, for instance with Clamp01.
 */
#pragma once

#include <cmath>

namespace eng {

// A 2D position or direction in scene units.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares exactly, without tolerance: results that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
    Vec2 Normalized() const {
        float len = Length();
        // A length of 1e-12 or less gives the zero vector rather than a division by almost
        // nothing; (3, 4) has length 5 and gives (0.6, 0.8).
        return len > 1e-12f ? Vec2{x / len, y / len} : Vec2{};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // Rotates counter-clockwise by `degrees`.
    Vec2 Rotated(float degrees) const {
        float c, s;
        CosSin(degrees, c, s);
        return RotatedBy(c, s);
    }
    // Rotates by the angle whose cosine and sine CosSin gave.
    constexpr Vec2 RotatedBy(float c, float s) const { return {x * c - y * s, x * s + y * c}; }
    static void CosSin(float degrees, float& c, float& s) {
        const float r = degrees * 0.017453292519943295f;
        c = std::cos(r);
        s = std::sin(r);
    }
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

// A colour as four reals from 0 to 1: red, green, blue, alpha.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    // From a 0xRRGGBB hex value.
    static constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
        // 0xFF8000 gives red 255 / 255 = 1, green 128 / 255 = 0.502 and blue 0; bits above the low
        // 24 are ignored.
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                alpha};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

constexpr float Clamp01(float v) {
    // NaN fails both comparisons and comes back unchanged.
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// Moves `current` towards `target` by at most `maxDelta`.
constexpr float MoveTowards(float current, float target, float maxDelta) {
    // Lands on the target exactly instead of overshooting: with a maxDelta of 0.25, 0.9 goes to 1
    // but 0 goes to 0.25.
    if (target - current <= maxDelta && current - target <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace eng
