#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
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

// OpenAL Soft's wave driver writes each output's mix to one file, made anew when an output
// opens; the tests read what was heard from it.
class OpenAlOutputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string dir = testing::TempDir();
        // Named for this process: test runs side by side must not write one another's mix.
        const std::string run = std::to_string(getpid());
        wav_ = dir + "/containment-mix-" + run + ".wav";
        conf_ = dir + "/containment-alsoft-" + run + ".conf";
        std::ofstream out(conf_);
        // Floats are not clamped, so a mix over full scale would show as it is.
        out << "drivers=wave\nsample-type=float32\nchannels=stereo\n[wave]\nfile=" << wav_ << "\n";
        out.close();
        setenv("ALSOFT_CONF", conf_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("ALSOFT_CONF");
        std::remove(wav_.c_str());
        std::remove(conf_.c_str());
    }

    // Plays the clips one after the other, a quarter of a second each, through a new output on
    // a new scene; returns the loudest sample of the mix (0 to 1), or -1 with no output.
    float PlayThroughNewOutput(const std::vector<const eng::AudioClip*>& clips) {
        std::remove(wav_.c_str());
        {
            eng::Scene scene;
            auto& system = scene.CreateObject("audio").AddComponent<eng::AudioSystem>();
            auto& source = scene.CreateObject("speaker").AddComponent<eng::AudioSource>();
            scene.Wake();
            eng::OpenAlOutput output;
            if (!output.Open()) return -1.0f;
            system.SetOutput(&output);
            for (const eng::AudioClip* clip : clips) {
                source.clip = clip;
                source.Play();
                for (int i = 0; i < 15; ++i) {
                    scene.Step(1.0f / 60.0f);
                    std::this_thread::sleep_for(std::chrono::milliseconds(16));
                }
            }
            system.SetOutput(nullptr);
        }
        return Loudest(wav_);
    }

    // The loudest sample of a wave file (0 to 1): the driver writes 16-bit integers or 32-bit
    // floats, after a header of its choosing.
    static float Loudest(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
        auto u32 = [&bytes](std::size_t at) {
            std::uint32_t v = 0;
            std::memcpy(&v, &bytes[at], 4);
            return v;
        };
        int bits = 0;
        float loudest = 0.0f;
        for (std::size_t at = 12; at + 8 <= bytes.size();) {
            const std::string id(&bytes[at], 4);
            const std::size_t size = u32(at + 4), body = at + 8;
            if (id == "fmt " && body + 16 <= bytes.size())
                bits = static_cast<unsigned char>(bytes[body + 14]);
            if (id == "data") {
                const std::size_t end = std::min(bytes.size(), body + size);
                for (std::size_t i = body; bits == 32 && i + 4 <= end; i += 4) {
                    float f;
                    std::memcpy(&f, &bytes[i], 4);
                    loudest = std::max(loudest, std::fabs(f));
                }
                for (std::size_t i = body; bits == 16 && i + 2 <= end; i += 2) {
                    std::int16_t v;
                    std::memcpy(&v, &bytes[i], 2);
                    loudest = std::max(loudest, std::abs(v) / 32767.0f);
                }
            }
            at = body + size + (size & 1);
        }
        return loudest;
    }

    // Plays `voices` copies of a looping 440 Hz tone of `amplitude` on the gameplay channel,
    // calls `frame(i)` before each of `frames` steps of 1/60 s paced in real time, and returns
    // the left channel of the mix; empty with no output.
    std::vector<float> Record(int voices, float amplitude, int frames,
                              const std::function<void(int)>& frame) {
        std::remove(wav_.c_str());
        std::vector<float> tone(44100 * 2);
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = amplitude * std::sin(2.0 * 3.14159265358979 * 440.0 * i / 44100.0);
        const eng::AudioClip clip("tone", 44100, tone);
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
            if (!output.Open()) return {};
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
        std::ifstream in(wav_, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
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
            at += 8 + size + (size & 1);
        }
        return left;
    }

    std::string wav_;
    std::string conf_;
};

std::vector<float> Tone(float amplitude) {
    std::vector<float> tone(22050);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = amplitude * std::sin(static_cast<float>(i) * 0.1f);
    return tone;
}

// Outputs made one after another each keep their own copy of every clip: a clip that one
// output uploaded first must not be mistaken by the next for the clip it uploaded first.
TEST_F(OpenAlOutputTest, EachOutputPlaysTheClipItIsGiven) {
    const eng::AudioClip loud("loud", 44100, Tone(0.5f));
    const eng::AudioClip silent("silent", 44100, std::vector<float>(22050, 0.0f));
    struct Run {
        const char* what;
        std::vector<const eng::AudioClip*> clips;
        bool heard;
    };
    const Run runs[] = {
        {"the loud clip through the first output", {&loud}, true},
        {"the silent clip, then the loud one, through a second", {&silent, &loud}, true},
        {"the silent clip alone through a third", {&silent}, false},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.what);
        const float loudest = PlayThroughNewOutput(run.clips);
        if (loudest < 0.0f) GTEST_SKIP() << "OpenAL Soft could not open its wave driver here";
        if (run.heard)
            EXPECT_GT(loudest, 0.1f);
        else
            EXPECT_LT(loudest, 0.003f);
    }
}

// An output frees a synthesised clip's samples once it holds the sound; the next output that
// plays the clip has them made again, the same, while a clip given its samples keeps them.
TEST_F(OpenAlOutputTest, FreedSamplesAreMadeAgainForTheNextOutput) {
    const eng::AudioClip made("made", 44100, 22050,
                              [](std::vector<float>& samples, int) { samples = Tone(0.5f); });
    const eng::AudioClip given("given", 44100, Tone(0.5f));
    for (const char* what : {"the first output", "a second output"}) {
        SCOPED_TRACE(what);
        const float loudest = PlayThroughNewOutput({&made});
        if (loudest < 0.0f) GTEST_SKIP() << "OpenAL Soft could not open its wave driver here";
        EXPECT_GT(loudest, 0.1f);
    }
    EXPECT_EQ(made.samples(), Tone(0.5f));
    EXPECT_EQ(made.TakeSamples(), Tone(0.5f));
    EXPECT_EQ(made.samples(), Tone(0.5f)) << "taken, they are made again";
    EXPECT_EQ(given.TakeSamples(), Tone(0.5f));
    EXPECT_EQ(given.samples(), Tone(0.5f));
}

// Eight loud voices at once would sum far past full scale: the master's headroom and limiter
// keep every recorded sample under the ceiling of -1 dBFS.
TEST_F(OpenAlOutputTest, LoudMomentsNeverReachFullScale) {
    const std::vector<float> mix = Record(8, 0.9f, 40, [](int) {});
    if (mix.empty()) GTEST_SKIP() << "OpenAL Soft could not open its wave driver here";
    float peak = 0.0f;
    for (float v : mix) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.2f) << "the tones should be loud";
    EXPECT_LT(peak, 0.9f) << "over the ceiling of -1 dBFS";
}

// Switching the gameplay channel off lets the sound glide out over a few tens of ms: no
// click, and not a slow fade either.
TEST_F(OpenAlOutputTest, AChannelSwitchedOffRampsDown) {
    const std::vector<float> mix = Record(1, 0.5f, 45, [](int i) {
        if (i == 30) eng::AudioMixer::SetFloat("gameplaySoundsVol", eng::AudioMixer::kSilentDb);
    });
    if (mix.empty()) GTEST_SKIP() << "OpenAL Soft could not open its wave driver here";
    // Peak level over 2 ms windows, a millisecond apart (the tone's period is 100 samples).
    const std::size_t ms = 44100 / 1000;
    std::vector<float> peaks;
    for (std::size_t at = 0; at + 2 * ms < mix.size(); at += ms) {
        float p = 0.0f;
        for (std::size_t i = at; i < at + 2 * ms; ++i) p = std::max(p, std::fabs(mix[i]));
        peaks.push_back(p);
    }
    ASSERT_FALSE(peaks.empty());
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

// A long synthesised clip is made on another thread: the frames that play it go on while it is
// made, and it sounds once it is.
TEST_F(OpenAlOutputTest, ALongClipIsMadeBesideTheFramesAndSoundsOnceMade) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core: clips are made at once";
    const int rate = 22050;
    const auto length = static_cast<int>(eng::OpenAlOutput::kReleasableSeconds * rate) + rate;
    std::atomic<bool> go{false};
    std::atomic<std::thread::id> madeOn{};
    const eng::AudioClip track("track", rate, length, [&](std::vector<float>& samples, int) {
        madeOn = std::this_thread::get_id();
        // Made on the frames' thread, it would hold them up until this gives up.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!go && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.1f);
    });
    std::remove(wav_.c_str());
    {
        eng::Scene scene;
        auto& system = scene.CreateObject("audio").AddComponent<eng::AudioSystem>();
        auto& music = scene.CreateObject("music").AddComponent<eng::AudioSource>();
        scene.Wake();
        eng::OpenAlOutput output;
        if (!output.Open()) GTEST_SKIP() << "OpenAL Soft could not open its wave driver here";
        system.SetOutput(&output);
        music.clip = &track;
        music.loop = true;
        music.Play();
        for (int i = 0; i < 5; ++i) scene.Step(1.0f / 60.0f);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (madeOn.load() == std::thread::id{} && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_NE(madeOn.load(), std::thread::id{}) << "the track was never begun";
        EXPECT_NE(madeOn.load(), std::this_thread::get_id());
        go = true;
        for (int i = 0; i < 30; ++i) {
            scene.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        system.SetOutput(nullptr);
    }
    EXPECT_GT(Loudest(wav_), 0.1f) << "the track should be heard once made";
}

}  // namespace

// A long clip (the music) is let go once it has been idle for a while, and made and uploaded
// again when it is played again: it sounds as before. A short one stays.
TEST_F(OpenAlOutputTest, AnIdleLongClipIsLetGoAndSoundsWhenPlayedAgain) {
    const int rate = 22050;
    const auto length = static_cast<int>(eng::OpenAlOutput::kReleasableSeconds * rate) + rate;
    const eng::AudioClip track("track", rate, length, [](std::vector<float>& samples, int) {
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.1f);
    });
    const eng::AudioClip shot("shot", 44100, Tone(0.5f));
    std::remove(wav_.c_str());
    {
        eng::Scene scene;
        auto& system = scene.CreateObject("audio").AddComponent<eng::AudioSystem>();
        auto& music = scene.CreateObject("music").AddComponent<eng::AudioSource>();
        auto& effects = scene.CreateObject("effects").AddComponent<eng::AudioSource>();
        scene.Wake();
        eng::OpenAlOutput output;
        if (!output.Open()) GTEST_SKIP() << "OpenAL Soft could not open its wave driver here";
        system.SetOutput(&output);
        const auto steps = [&scene](int frames, bool paced) {
            for (int i = 0; i < frames; ++i) {
                scene.Step(1.0f / 60.0f);
                if (paced) std::this_thread::sleep_for(std::chrono::milliseconds(16));
            }
        };
        // Heard first without a sound (volume 0), so that what the mix holds is the replay.
        music.clip = &track;
        music.volume = 0.0f;
        music.Play();
        effects.PlayOneShot(&shot, 0.0f);
        steps(10, false);
        ASSERT_EQ(output.bufferCount(), 2u);
        // Paused, it is still held.
        music.Pause();
        steps(static_cast<int>(eng::OpenAlOutput::kIdleSeconds * 60.0f) + 90, false);
        EXPECT_EQ(output.bufferCount(), 2u);
        music.Stop();
        steps(static_cast<int>(eng::OpenAlOutput::kIdleSeconds * 60.0f) + 90, false);
        EXPECT_EQ(output.bufferCount(), 1u) << "the idle track should be let go, the shot kept";

        music.volume = 1.0f;
        music.Play();
        steps(20, true);
        EXPECT_EQ(output.bufferCount(), 2u);
        system.SetOutput(nullptr);
    }
    EXPECT_GT(Loudest(wav_), 0.1f) << "the track played again should be heard";
}
