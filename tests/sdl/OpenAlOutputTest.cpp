#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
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
        wav_ = dir + "/containment-mix.wav";
        conf_ = dir + "/containment-alsoft.conf";
        std::ofstream out(conf_);
        out << "drivers=wave\n[wave]\nfile=" << wav_ << "\n";
        out.close();
        setenv("ALSOFT_CONF", conf_.c_str(), 1);
    }
    void TearDown() override { unsetenv("ALSOFT_CONF"); }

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

}  // namespace
