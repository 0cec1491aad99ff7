#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"
#include "platform/sdl/OpenAlOutput.h"

namespace {

// OpenAL Soft's wave driver writes the mix to a file. It reads its configuration once per
// process, so every test here records the same way: `voices` copies of a 440 Hz tone of
// `amplitude` in 32-bit float; `frame(i)` is called before each of `frames` steps of 1/60 s
// paced in real time. Returns the recorded left channel; empty when the driver cannot open.
std::vector<float> Record(int voices, float amplitude, int frames, const std::function<void(int)>& frame) {
    const std::string dir = testing::TempDir();
    const std::string wav = dir + "/containment-mix-float.wav";
    const std::string conf = dir + "/containment-alsoft-float.conf";
    std::remove(wav.c_str());
    {
        std::ofstream out(conf);
        out << "drivers=wave\nsample-type=float32\nchannels=stereo\n[wave]\nfile=" << wav << "\n";
    }
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    std::vector<float> tone(44100 * 2);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = amplitude * std::sin(2.0 * 3.14159265358979 * 440.0 * i / 44100.0);
    eng::AudioClip clip("tone", 44100, tone);
    eng::AudioMixer::Reset();
    {
        eng::Scene scene;
        auto& system = scene.CreateObject("audio").AddComponent<eng::AudioSystem>();
        std::vector<eng::AudioSource*> sources;
        for (int v = 0; v < voices; ++v) {
            sources.push_back(&scene.CreateObject("speaker").AddComponent<eng::AudioSource>());
            sources.back()->clip = &clip;
            sources.back()->loop = true;
            sources.back()->output = eng::MixerGroup::GameplaySounds;
        }
        scene.Wake();
        eng::OpenAlOutput output;
        if (!output.Open()) {
            unsetenv("ALSOFT_CONF");
            return {};
        }
        system.SetOutput(&output);
        for (auto* source : sources) source->Play();
        auto next = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) {
            frame(i);
            scene.Step(1.0f / 60.0f);
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        system.SetOutput(nullptr);
    }
    eng::AudioMixer::Reset();
    unsetenv("ALSOFT_CONF");
    std::ifstream in(wav, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> left;

    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = 0;
        std::memcpy(&size, &bytes[at + 4], 4);
        if (std::string(&bytes[at], 4) == "data") {
            for (std::size_t i = at + 8; i + 8 <= bytes.size() && i < at + 8 + size; i += 8) {
                float v = 0.0f;
                std::memcpy(&v, &bytes[i], 4);
                left.push_back(v);
            }
            break;
        }
        at += 8 + size;
    }
    return left;
}

TEST(OpenAlOutputTest, PlayedClipReachesTheMix) {
    const std::vector<float> mix = Record(1, 0.5f, 30, [](int) {});
    if (mix.empty()) GTEST_SKIP() << "OpenAL Soft could not open its wave driver here";
    float peak = 0.0f;
    for (float v : mix) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.1f);
}

// Eight loud voices at once would sum far past full scale: the master's headroom and limiter
// keep every recorded sample under it.
TEST(OpenAlOutputTest, LoudMomentsNeverReachFullScale) {
    const std::vector<float> mix = Record(8, 0.9f, 40, [](int) {});
    if (mix.empty()) GTEST_SKIP() << "OpenAL Soft could not open its wave driver here";
    float peak = 0.0f;
    for (float v : mix) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.3f) << "the tones should be loud";
    EXPECT_LT(peak, 0.9f) << "over the ceiling of -1 dBFS";
}

// Switching the gameplay channel off lets the sound glide out over a few tens of ms: no
// click, and not a slow fade either.
TEST(OpenAlOutputTest, AChannelSwitchedOffRampsDown) {
    const std::vector<float> mix = Record(1, 0.5f, 45, [](int i) {
        if (i == 30) eng::AudioMixer::SetFloat("gameplaySoundsVol", eng::AudioMixer::kSilentDb);
    });
    if (mix.empty()) GTEST_SKIP() << "OpenAL Soft could not open its wave driver here";
    // Peak level per millisecond (44 samples, the tone's period is 100).
    const std::size_t ms = 44100 / 1000;
    std::vector<float> peaks;
    for (std::size_t at = 0; at + 2 * ms < mix.size(); at += ms) {
        float p = 0.0f;
        for (std::size_t i = at; i < at + 2 * ms; ++i) p = std::max(p, std::fabs(mix[i]));
        peaks.push_back(p);
    }
    const float full = *std::max_element(peaks.begin(), peaks.end());
    ASSERT_GT(full, 0.05f);
    std::size_t last90 = 0, first10 = 0;
    for (std::size_t i = 0; i < peaks.size(); ++i)
        if (peaks[i] >= 0.9f * full) last90 = i;
    for (std::size_t i = last90; i < peaks.size(); ++i)
        if (peaks[i] <= 0.1f * full) {
            first10 = i;
            break;
        }
    ASSERT_GT(first10, last90) << "the sound never went quiet";
    EXPECT_GE(first10 - last90, 15u) << "it stopped dead";
    EXPECT_LE(first10 - last90, 120u) << "it faded too slowly";
}

}  // namespace
