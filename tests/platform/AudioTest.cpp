#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/testing/CountingAllocator.h"

namespace {

struct AudioFixture : ::testing::Test {
    eng::Scene scene;
    eng::HeadlessBackend backend{scene, 0.1f};
    eng::AudioClip halfSecond{"beep", 1000, std::vector<float>(500, 0.0f)};
    eng::AudioSource& source = scene.CreateObject("speaker").AddComponent<eng::AudioSource>();
    void SetUp() override {
        scene.CreateObject("audio").AddComponent<eng::AudioSystem>();
        source.clip = &halfSecond;
        scene.Wake();
    }
};

TEST_F(AudioFixture, ClipEndsAfterItsLengthInRealTimeAtAnyTimeScale) {
    eng::Time::SetTimeScale(0.0f);
    source.Play();
    backend.RunFrames(4);
    EXPECT_TRUE(source.isPlaying());
    backend.RunFrames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioFixture, LoopPauseAndPitch) {
    source.loop = true;
    source.Play();
    backend.RunFrames(12);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2f, 1e-4f);
    source.Pause();
    backend.RunFrames(3);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2f, 1e-4f);
    source.UnPause();
    source.loop = false;
    source.pitch = 2.0f;
    backend.RunFrames(2);  // 0.2 + 2 * 0.2 = 0.6 > 0.5: done
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioFixture, OneShotsOverlapAndTheOldestMakesRoom) {
    eng::AudioClip long_{"hum", 1000, std::vector<float>(2000, 0.0f)};
    source.PlayOneShot(&long_);  // the oldest
    backend.RunFrames(1);
    for (int i = 1; i < eng::AudioSource::kMaxOneShots; ++i) source.PlayOneShot(&long_);
    backend.RunFrames(1);
    source.PlayOneShot(&halfSecond);  // all busy: replaces the oldest
    float oldest = 0.0f;
    int live = 0;
    for (const auto& shot : source.oneShots()) {
        live += shot.clip != nullptr;
        if (shot.clip == &long_) oldest = std::max(oldest, shot.position);
    }
    EXPECT_EQ(live, eng::AudioSource::kMaxOneShots);
    EXPECT_NEAR(oldest, 0.1f, 1e-4f);  // the one at 0.2 s made room
    backend.RunFrames(5);              // the half-second one-shot ends, the long ones go on
    live = 0;
    for (const auto& shot : source.oneShots()) live += shot.clip != nullptr;
    EXPECT_EQ(live, eng::AudioSource::kMaxOneShots - 1);
    source.gameObject().SetActive(false);
    for (const auto& shot : source.oneShots()) EXPECT_EQ(shot.clip, nullptr);
}

// Silent sources are not advanced; each way of sounding again must bring a source back.
TEST_F(AudioFixture, ASourceThatFellSilentSoundsAgain) {
    source.Play();
    backend.RunFrames(6);
    ASSERT_FALSE(source.isPlaying());
    source.PlayOneShot(&halfSecond);
    backend.RunFrames(6);
    ASSERT_EQ(source.oneShots()[0].clip, nullptr);
    source.Play();
    backend.RunFrames(2);
    EXPECT_NEAR(source.time(), 0.2f, 1e-4f);
    source.Stop();
    backend.RunFrames(1);
    source.gameObject().SetActive(false);
    source.Play();  // on an inactive object: held until it is back
    backend.RunFrames(2);
    EXPECT_NEAR(source.time(), 0.0f, 1e-4f);
    source.gameObject().SetActive(true);
    source.Play();
    backend.RunFrames(1);
    EXPECT_NEAR(source.time(), 0.1f, 1e-4f);
}

// A synthesised track lets its last notes ring past its end and folds them back into its
// start: its samples are made in one allocation (a long track grown in place would hold its
// old and new buffers at once, and keep twice the room it needs), and come out folded.
TEST(AudioClipTest, ARingingGeneratorIsMadeInOneAllocation) {
    constexpr int kCount = 1000, kRing = 200;
    const eng::AudioClip track(
        "track", 1000, kCount,
        [](std::vector<float>& out, int) {
            const std::size_t loop = out.size();
            out.resize(loop + kRing, 0.0f);
            out.back() = 1.0f;  // a note ringing on past the end...
            for (std::size_t i = loop; i < out.size(); ++i) out[i - loop] += out[i];
        },
        kRing);
    const auto mark = eng::CountingAllocator::Mark();
    const std::vector<float>& samples = track.samples();
    EXPECT_EQ(eng::CountingAllocator::Since(mark), 1u);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(kCount));
    EXPECT_EQ(samples[kRing - 1], 1.0f);  // ...heard at the start of the next time round
}

TEST(AudioMixerTest, ExposedParametersInDecibels) {
    eng::AudioMixer::Reset();
    EXPECT_TRUE(eng::AudioMixer::SetFloat("musicVol", -6.0f));
    EXPECT_FALSE(eng::AudioMixer::SetFloat("noSuchVol", 0.0f));
    float db = 0;
    EXPECT_TRUE(eng::AudioMixer::GetFloat("musicVol", db));
    EXPECT_FLOAT_EQ(db, -6.0f);
    EXPECT_NEAR(eng::AudioMixer::Gain(eng::MixerGroup::Music), 0.501f, 1e-3f);
    eng::AudioMixer::SetFloat("soundFxVol", eng::AudioMixer::kSilentDb);
    EXPECT_EQ(eng::AudioMixer::Gain(eng::MixerGroup::SoundFx), 0.0f);
    eng::AudioMixer::Reset();
}

// The groups nest: gameplay sounds under the sound effects, both and the music under the
// master; a group is heard at its own gain times every gain above it.
TEST(AudioMixerTest, GroupsNestUnderTheirParents) {
    struct Case {
        float musicDb, soundFxDb, gameplayDb;
        float music, soundFx, gameplay;
    };
    const Case cases[] = {
        {0, 0, 0, 1.0f, 1.0f, 1.0f},
        {0, eng::AudioMixer::kSilentDb, 0, 1.0f, 0.0f, 0.0f},
        {eng::AudioMixer::kSilentDb, 0, 0, 0.0f, 1.0f, 1.0f},
        {0, -6, -6, 1.0f, 0.501f, 0.251f},
        {0, 0, eng::AudioMixer::kSilentDb, 1.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.musicDb << " " << c.soundFxDb << " " << c.gameplayDb);
        eng::AudioMixer::Reset();
        eng::AudioMixer::SetFloat("musicVol", c.musicDb);
        eng::AudioMixer::SetFloat("soundFxVol", c.soundFxDb);
        eng::AudioMixer::SetFloat("gameplaySoundsVol", c.gameplayDb);
        EXPECT_NEAR(eng::AudioMixer::Gain(eng::MixerGroup::Music), c.music, 1e-3f);
        EXPECT_NEAR(eng::AudioMixer::Gain(eng::MixerGroup::SoundFx), c.soundFx, 1e-3f);
        EXPECT_NEAR(eng::AudioMixer::Gain(eng::MixerGroup::GameplaySounds), c.gameplay, 1e-3f);
    }
    eng::AudioMixer::Reset();
}

}  // namespace
