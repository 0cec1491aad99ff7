/*
 * Registers the game's sounds, then checks the library's clips: the effects by their samples, the
 * music by name and length.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/SceneParts.h"
#include "platform/audio/AudioLibrary.h"

namespace {

// Every effect is audible, finite and within full scale; music is long enough to loop.
TEST(SoundsTest, EveryEffectSynthesisesAudibly) {
    content::RegisterSounds();
    int effects = 0;
    for (const auto& clip : eng::AudioLibrary::all()) {
        // A search that may only match at position 0 is a prefix test, so music clips are passed
        // over.
        if (clip->name().rfind("sfx.", 0) != 0) continue;
        ++effects;
        const auto& samples = clip->samples();
        ASSERT_EQ(static_cast<int>(samples.size()), clip->sampleCount()) << clip->name();
        double energy = 0.0;
        float peak = 0.0f;
        for (float s : samples) {
            ASSERT_TRUE(std::isfinite(s)) << clip->name();
            energy += s * s;
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_LE(peak, 1.0f) << clip->name();
        // Root mean square over the whole clip. A clip without samples gives 0/0, and a NaN fails
        // the comparison too.
        EXPECT_GT(std::sqrt(energy / samples.size()), 0.01) << clip->name() << " is near silent";
    }
    // Keeps the loop from passing just because few or no names matched the prefix.
    EXPECT_GT(effects, 30);
}

TEST(SoundsTest, MusicTracksExistForEveryMoodAndLoopLongEnough) {
    content::RegisterSounds();
    for (int i = 0; i < 14; ++i) {
        const eng::AudioClip* clip = eng::AudioLibrary::Find("music.mood." + std::to_string(i));
        ASSERT_NE(clip, nullptr) << i;
        EXPECT_GT(clip->length(), 8.0f) << i;
    }
    EXPECT_NE(eng::AudioLibrary::Find("music.menu"), nullptr);
    EXPECT_NE(eng::AudioLibrary::Find("music.gameover"), nullptr);
}

}  // namespace
