/*
 * Checks that evaluating a curve with a span carried from one call to the next gives the same bits
 * as a fresh search of the keys. Plain holds the reference search, and PlainValue and PlainColor
 * feed it the keys the curve itself reports. EdgeTimes picks the times where a search is likely to
 * slip and Orders arranges them into sequences. The tests then walk one span through each sequence
 * and compare every result with the reference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"

namespace {

using eng::AnimatedProperty;
using eng::AnimationCurve;
using eng::Color;
using eng::ColorKeyframe;
using eng::Interpolation;
using eng::Keyframe;

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The value at `time` found the plain way: a search from the first key at every call.
template <class Key, class Value, class Mix>
Value Plain(const std::vector<Key>& keys, float time, bool discrete, Value none, Mix mix) {
    if (keys.empty()) return none;
    // With a single key any time gives its value, even NaN. With twin first keys the earlier one
    // wins at their shared time: keys (0, 1) and (0, 5) give 1 at time 0.
    if (keys.size() < 2 || time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The time is now below the last key's, so the loop stops before running off the end. It steps
    // over twins to the later one: with keys at 0, 0.5, 0.5 and 1, time 0.5 stops at i = 2. NaN
    // fails every comparison and stays at i = 0.
    std::size_t i = 0;
    while (keys[i + 1].time <= time) ++i;
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    // For an ordinary time the loop leaves a.time <= time < b.time, so the last test matters only
    // for NaN on twin first keys, where it avoids dividing by zero.
    if (discrete || a.interpolation == Interpolation::Step || b.time <= a.time) return a.value;
    float t = (time - a.time) / (b.time - a.time);
    // Eases in and out with the ends and the middle fixed: t = 0.25 becomes 0.0625 * 2.5 =
    // 0.15625, and 0.5 stays 0.5.
    if (a.interpolation == Interpolation::Smooth) t = t * t * (3.0f - 2.0f * t);
    // Exactly on a key the stored value is returned without arithmetic, which could turn -0.0 into
    // 0.0 and change the bits. A NaN t passes this test and goes on to the mix.
    if (t <= 0.0f) return a.value;
    return mix(a.value, b.value, t);
}

float PlainValue(const AnimationCurve& curve, float time) {
    return Plain(curve.keys(), time, curve.discrete(), 0.0f,
                 [](float a, float b, float t) { return eng::Lerp(a, b, t); });
}

Color PlainColor(const AnimationCurve& curve, float time) {
    return Plain(curve.colorKeys(), time, false, Color::White(),
                 [](const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); });
}

// Comparing bits tells -0.0 from 0.0, which == treats as equal, and allows no rounding difference
// at all.
std::uint32_t Bits(float v) {
    return std::bit_cast<std::uint32_t>(v);
}

// Every key time, the floats either side of it, the middle of each stretch, and the times
// far outside: what a clip's time can be.
std::vector<float> EdgeTimes(const std::vector<float>& keyTimes) {
    std::vector<float> times{-kInf, -1e30f, -1.0f, -0.0f, 0.0f, 1e-30f, 0.5f, 1e30f, kInf};
    for (std::size_t i = 0; i < keyTimes.size(); ++i) {
        const float k = keyTimes[i];
        times.insert(times.end(), {k, std::nextafter(k, -kInf), std::nextafter(k, kInf)});
        if (i + 1 < keyTimes.size()) times.push_back(k + (keyTimes[i + 1] - k) * 0.5f);
    }
    // Orders relies on ascending input. NaN is left out here because it has no place in a sort;
    // Orders adds it afterwards.
    std::sort(times.begin(), times.end());
    return times;
}

// Orders of evaluation one span is carried through: time running on, running back, a loop's
// passes (on to the end, then from the start again) and jumps about.
std::vector<std::vector<float>> Orders(const std::vector<float>& sorted) {
    std::vector<float> back(sorted.rbegin(), sorted.rend());
    std::vector<float> loop = sorted;
    loop.insert(loop.end(), sorted.begin(), sorted.end());
    std::vector<float> jumps;
    // Takes from both ends in turn, so five times come out as 0, 4, 1, 3, 2. The inner test keeps
    // the middle one from being added twice.
    for (std::size_t i = 0, j = sorted.size(); i < j; ++i) {
        jumps.push_back(sorted[i]);
        if (--j > i) jumps.push_back(sorted[j]);
    }
    // NaN sits between the jumps and a full forward pass, so whatever it leaves in the span must
    // not spoil the ordinary times that follow.
    jumps.push_back(kNaN);
    jumps.insert(jumps.end(), sorted.begin(), sorted.end());
    return {sorted, back, loop, jumps};
}

struct CurveCase {
    std::string name;
    AnimatedProperty property;
    std::vector<Keyframe> keys;
};

std::vector<float> TimesOf(const std::vector<Keyframe>& keys) {
    std::vector<float> times;
    for (const Keyframe& k : keys) times.push_back(k.time);
    return times;
}

TEST(AnimationCurveTest, CarriedSpansGiveThePlainValuesBitForBit) {
    const Interpolation L = Interpolation::Linear, S = Interpolation::Step,
                        E = Interpolation::Smooth;
    // Twin keys make a jump: "twin middle keys" nears 1 just before 0.5 and gives 7 at 0.5. A key
    // written without an interpolation takes the default of Keyframe.
    const std::vector<CurveCase> cases = {
        {"one key", AnimatedProperty::Scale, {{0.3f, 2.0f, L}}},
        {"two linear", AnimatedProperty::PositionX, {{0, 0, L}, {1, 2, L}}},
        {"eased", AnimatedProperty::Rotation, {{0, 0, E}, {0.4f, 90, E}, {1, -45, L}}},
        {"held", AnimatedProperty::PositionY, {{0, 1, S}, {0.5f, 3, S}, {0.75f, -1, L}, {1, 0}}},
        {"mixed",
         AnimatedProperty::ColorA,
         {{0.1f, 1, L}, {0.2f, 0, E}, {0.35f, 0.5f, S}, {0.6f, 0.25f, L}, {0.9f, 1}}},
        {"same value", AnimatedProperty::Scale, {{0, 1, L}, {0.5f, 1, E}, {1, 1}}},
        {"negative times", AnimatedProperty::PositionX, {{-2, 4, L}, {-0.5f, -4, E}, {0.25f, 0}}},
        {"twin first keys", AnimatedProperty::PositionX, {{0, 1, L}, {0, 5, L}, {1, 9, L}}},
        {"twin middle keys",
         AnimatedProperty::Rotation,
         {{0, 0, L}, {0.5f, 1, L}, {0.5f, 7}, {1, 3}}},
        {"twin last keys", AnimatedProperty::LightIntensity, {{0, 0, E}, {1, 1, L}, {1, 2, L}}},
        {"all at one time", AnimatedProperty::Scale, {{0.5f, 1, L}, {0.5f, 2, L}, {0.5f, 3, L}}},
        {"signed zeros",
         AnimatedProperty::PositionY,
         {{-0.0f, -0.0f, L}, {0.0f, 0.0f, L}, {1, -0.0f}}},
        {"unsorted", AnimatedProperty::PositionX, {{1, 3, L}, {0, 1, E}, {0.5f, 2, S}}},
        {"sprite indices", AnimatedProperty::Sprite, {{0, 0, L}, {0.3f, 1, L}, {0.6f, 2, L}}},
        {"on and off", AnimatedProperty::RendererEnabled, {{0, 1, L}, {0.5f, 0, L}}},
        {"far apart", AnimatedProperty::PositionX, {{-1e30f, -1, L}, {1e-30f, 0, E}, {1e30f, 1}}},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const AnimationCurve curve("", c.property, c.keys);
        // Times come from the keys the curve holds, not those passed in, so the midpoints fall
        // within its own stretches even for the unsorted case.
        const std::vector<float> times = EdgeTimes(TimesOf(curve.keys()));
        for (float time : times) {
            // A new span for each time shows whether the search is right without any history,
            // apart from faults in carrying.
            AnimationCurve::Span fresh;
            EXPECT_EQ(Bits(curve.Evaluate(time, fresh)), Bits(PlainValue(curve, time)))
                << "fresh at " << time;
        }
        for (const std::vector<float>& order : Orders(times)) {
            AnimationCurve::Span span;
            for (float time : order) {
                const float expected = PlainValue(curve, time);
                const float got = curve.Evaluate(time, span);
                // A NaN time gives NaN only where values are mixed; held values and single keys
                // still give a number. NaN has many bit patterns, so only its kind is checked.
                if (std::isnan(expected)) {
                    EXPECT_TRUE(std::isnan(got)) << "carried at " << time;
                } else {
                    EXPECT_EQ(Bits(got), Bits(expected)) << "carried at " << time;
                }
            }
        }
    }
}

TEST(AnimationCurveTest, ColourSpansGiveThePlainValuesBitForBit) {
    const std::vector<std::vector<ColorKeyframe>> cases = {
        {{0.2f, {1, 0.5f, 0.25f, 1}}},
        {{0, Color::White()}, {1, {1, 0, 0, 0}}},
        {{0, {0, 0, 0, 1}, Interpolation::Smooth},
         {0.25f, {1, 1, 1, 1}, Interpolation::Step},
         {0.5f, {0.5f, 0.2f, 0.1f, 0.3f}},
         {0.5f, {0.1f, 0.1f, 0.1f, 0.1f}},
         {1, {0.9f, 0.8f, 0.7f, 0.6f}}},
    };
    for (std::size_t n = 0; n < cases.size(); ++n) {
        SCOPED_TRACE(n);
        const AnimationCurve curve("", AnimatedProperty::Color, {}, cases[n]);
        std::vector<float> keyTimes;
        for (const ColorKeyframe& k : curve.colorKeys()) keyTimes.push_back(k.time);
        for (const std::vector<float>& order : Orders(EdgeTimes(keyTimes))) {
            AnimationCurve::Span span;
            for (float time : order) {
                // The channel checks below compare bits and have no NaN branch, so NaN is never
                // given to the colour span.
                if (std::isnan(time)) continue;
                const Color expected = PlainColor(curve, time);
                const Color got = curve.EvaluateColor(time, span);
                EXPECT_EQ(Bits(got.r), Bits(expected.r)) << time;
                EXPECT_EQ(Bits(got.g), Bits(expected.g)) << time;
                EXPECT_EQ(Bits(got.b), Bits(expected.b)) << time;
                EXPECT_EQ(Bits(got.a), Bits(expected.a)) << time;
            }
        }
    }
}

TEST(AnimationCurveTest, EmptyCurvesGiveTheirNeutralValues) {
    const AnimationCurve values("", AnimatedProperty::Scale, {});
    const AnimationCurve colours("", AnimatedProperty::Color, {});
    // One span serves both curves, and with no keys to find, each must still return its fallback:
    // 0 for values, white for colours.
    AnimationCurve::Span span;
    EXPECT_EQ(values.Evaluate(0.5f, span), 0.0f);
    EXPECT_EQ(colours.EvaluateColor(0.5f, span), Color::White());
}

}  // namespace
