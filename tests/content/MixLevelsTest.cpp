#include "content/audio/MixLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/SceneParts.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLibrary.h"

namespace {

using content::MixLevels;

class MixLevelsTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { content::RegisterSounds(); }
    static const eng::AudioClip& Clip(const std::string& name) {
        const eng::AudioClip* clip = eng::AudioLibrary::Find(name);
        EXPECT_NE(clip, nullptr) << name;
        return clip ? *clip : eng::AudioLibrary::Get("missing");
    }
    static float Level(const std::string& name) {
        for (const auto& t : MixLevels::Targets())
            if (t.clip == name) return MixLevels::LevelDb(Clip(name), t.span, t.volume);
        ADD_FAILURE() << name << " has no target";
        return 0.0f;
    }
};

TEST_F(MixLevelsTest, EverySoundSitsInItsTargetRange) {
    for (const auto& t : MixLevels::Targets()) {
        const float db = MixLevels::LevelDb(Clip(t.clip), t.span, t.volume);
        EXPECT_GE(db, t.lowDb) << t.clip << " (" << t.kind << ") is too quiet";
        EXPECT_LE(db, t.highDb) << t.clip << " (" << t.kind << ") is too loud";
    }
}

TEST_F(MixLevelsTest, HumAndAlarmSitUnderTheMusic) {
    EXPECT_LE(Level("sfx.ambience.loop"), Level("music.menu") - 10.0f);
    EXPECT_LE(Level("sfx.alarm.loop"), Level("music.mood.0") - 3.0f);
    EXPECT_LE(MixLevels::BrightnessDb(Clip("sfx.alarm.loop")), MixLevels::kAlarmBrightnessMaxDb);
}

// The measure itself: a full-scale square is 0 dB and bright, a sine at half scale -9 dB and
// dull; the 50 ms span finds a short burst that the whole-clip level averages away.
TEST_F(MixLevelsTest, MeasuresKnownSignals) {
    const int rate = 44100;
    std::vector<float> square(rate), sine(rate), burst(rate, 0.0f);
    for (int i = 0; i < rate; ++i) {
        square[i] = (i / 25) % 2 ? 1.0f : -1.0f;  // 882 Hz
        sine[i] = 0.5f * std::sin(2.0f * 3.14159265f * 441.0f * i / rate);
        if (i < rate / 20) burst[i] = sine[i];
    }
    const eng::AudioClip sq("square", rate, square), si("sine", rate, sine),
        bu("burst", rate, burst);
    EXPECT_NEAR(MixLevels::LevelDb(sq, MixLevels::Span::Whole, 1.0f), 0.0f, 0.1f);
    EXPECT_NEAR(MixLevels::LevelDb(si, MixLevels::Span::Whole, 1.0f), -9.03f, 0.1f);
    EXPECT_NEAR(MixLevels::LevelDb(si, MixLevels::Span::Whole, 0.5f), -15.05f, 0.1f);
    EXPECT_NEAR(MixLevels::LevelDb(bu, MixLevels::Span::Loudest50ms, 1.0f), -9.03f, 0.3f);
    EXPECT_LT(MixLevels::LevelDb(bu, MixLevels::Span::Whole, 1.0f), -20.0f);
    EXPECT_GT(MixLevels::BrightnessDb(sq), -20.0f);
    EXPECT_LT(MixLevels::BrightnessDb(si), -40.0f);
}

// 50 ms levels of a clip played twice, back to back: the windows that span the jump from the
// last sample to the first are among them.
std::vector<float> WindowLevels(const std::vector<float>& s, int rate) {
    std::vector<float> twice(s);
    twice.insert(twice.end(), s.begin(), s.end());
    const std::size_t window = rate / 20;
    std::vector<float> levels;
    for (std::size_t at = window / 2; at + window <= twice.size(); at += window / 2) {
        double e = 0.0;
        for (std::size_t i = at; i < at + window; ++i)
            e += static_cast<double>(twice[i]) * twice[i];
        levels.push_back(static_cast<float>(10.0 * std::log10(e / window + 1e-12)));
    }
    return levels;
}

// Steady loops keep their level all the way round, the seam included; every loop (music too)
// joins its last sample to its first no more sharply than it moves anywhere inside.
TEST_F(MixLevelsTest, LoopsComeRoundWithoutASeam) {
    const std::vector<std::string> steady = {"sfx.ambience.loop", "sfx.alarm.loop",
                                             "sfx.flame.loop"};
    std::vector<std::string> loops = steady;
    loops.push_back("music.menu");
    loops.push_back("music.gameover");
    for (int mood = 0; mood < 14; ++mood) loops.push_back("music.mood." + std::to_string(mood));
    for (const std::string& name : loops) {
        const auto& s = Clip(name).samples();
        ASSERT_GT(s.size(), 2u) << name;
        float inside = 0.0f;
        for (std::size_t i = 1; i < s.size(); ++i)
            inside = std::max(inside, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), inside) << name << " clicks at its seam";
        // Nor does it fade out and in around the seam: the 10 ms across it are about as loud
        // as the 10 ms before them.
        const std::size_t ms5 = Clip(name).sampleRate() / 200;
        const auto power = [&](std::size_t from, std::size_t count) {
            double e = 0.0;
            for (std::size_t i = 0; i < count; ++i) {
                const float v = s[(from + i) % s.size()];
                e += static_cast<double>(v) * v;
            }
            return 10.0 * std::log10(e / count + 1e-12);
        };
        EXPECT_GE(power(s.size() - ms5, 2 * ms5), power(s.size() - 3 * ms5, 2 * ms5) - 6.0)
            << name << " dips at its seam";
        if (std::find(steady.begin(), steady.end(), name) == steady.end()) continue;
        std::vector<float> levels = WindowLevels(s, Clip(name).sampleRate());
        std::vector<float> sorted = levels;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        const float median = sorted[sorted.size() / 2];
        for (std::size_t w = 0; w < levels.size(); ++w)
            EXPECT_NEAR(levels[w], median, 1.5f)
                << name << " window " << w << " of " << levels.size();
    }
}

}  // namespace
