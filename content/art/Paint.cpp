/*
 * Builds fills through static factories and evaluates them per point in At, which switches on the
 * kind. Each factory sets just the fields its kind reads. Linear and Radial share one sorted list
 * of stops, which Gradient interpolates.
 */
#include "content/art/Paint.h"

#include <algorithm>
#include <cmath>

namespace art {

using eng::Color;
using eng::Vec2;

Paint::Paint(Color solid) : solid_(solid) {}

Paint Paint::Linear(Vec2 from, Vec2 to, Color a, Color b) {
    Paint p;
    p.kind_ = Kind::Linear;
    p.origin_ = from;
    const Vec2 d = to - from;
    const float len2 = std::max(d.Dot(d), 1e-12f);
    // Dividing by the squared length makes the dot product in At the fraction travelled: from (0,
    // 0) to (4, 0) the axis is (0.25, 0), so x = 1 gives 0.25.
    p.axis_ = d / len2;
    p.stops_ = {{0.0f, a}, {1.0f, b}};
    return p;
}

Paint Paint::Radial(Vec2 centre, float radius, Color inner, Color outer) {
    Paint p;
    p.kind_ = Kind::Radial;
    p.origin_ = centre;
    p.radius_ = std::max(radius, 1e-6f);
    p.stops_ = {{0.0f, inner}, {1.0f, outer}};
    return p;
}

Paint Paint::Stripes(Vec2 direction, float period, Color a, Color b, float duty) {
    Paint p;
    p.kind_ = Kind::Stripes;
    p.axis_ = direction.Normalized();
    p.period_ = std::max(period, 1e-6f);
    p.duty_ = eng::Clamp01(duty);
    p.solid_ = a;
    p.second_ = b;
    return p;
}

Paint Paint::Custom(Function function) {
    Paint p;
    p.kind_ = Kind::Custom;
    p.function_ = std::move(function);
    return p;
}

Paint& Paint::Stop(float t, Color color) {
    // Keeps the stops sorted, as Gradient's search needs; a stop with an equal t goes in before
    // the existing one.
    const auto at = std::lower_bound(stops_.begin(), stops_.end(), t,
                                     [](const ColorStop& s, float v) { return s.t < v; });
    stops_.insert(at, {t, color});
    return *this;
}

Color Paint::Gradient(float t) const {
    // Needs at least one stop; Linear and Radial each start with two.
    if (t <= stops_.front().t) return stops_.front().color;
    for (std::size_t i = 1; i < stops_.size(); ++i) {
        if (t <= stops_[i].t) {
            const float span = stops_[i].t - stops_[i - 1].t;
            const float f = span > 1e-9f ? (t - stops_[i - 1].t) / span : 1.0f;
            return Color::Lerp(stops_[i - 1].color, stops_[i].color, f);
        }
    }
    return stops_.back().color;
}

Color Paint::At(Vec2 p, float pixel) const {
    switch (kind_) {
        case Kind::Solid:
            return solid_;
        case Kind::Linear:
            return Gradient((p - origin_).Dot(axis_));
        case Kind::Radial:
            return Gradient((p - origin_).Length() / radius_);
        case Kind::Stripes: {
            // Signed distance into the first colour's band, for a one-pixel soft edge.
            const float u = p.Dot(axis_) / period_;
            const float f = (u - std::floor(u)) * period_;
            const float band = duty_ * period_;
            // The nearer of two edges counts, the next period's start included: with period 1 and
            // duty 0.5, f = 0.1 gives 0.1 and f = 0.9 gives -0.1.
            const float edge = f < band ? std::min(f, band - f) : -std::min(f - band, period_ - f);
            const float w = eng::Clamp01(0.5f + edge / pixel);
            return Color::Lerp(second_, solid_, w);
        }
        case Kind::Custom:
            return function_(p);
    }
    return solid_;
}

}  // namespace art
