#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

// OpenAL Soft's wave driver writes the mix to a file: a played clip must show up in it.
TEST(OpenAlOutputTest, PlayedClipReachesTheMix) {
    const std::string dir = testing::TempDir();
    const std::string wav = dir + "/containment-mix.wav";
    const std::string conf = dir + "/containment-alsoft.conf";
    std::remove(wav.c_str());
    {
        std::ofstream out(conf);
        out << "drivers=wave\n[wave]\nfile=" << wav << "\n";
    }
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    {
        eng::Scene scene;
        auto& system = scene.CreateObject("audio").AddComponent<eng::AudioSystem>();
        auto& source = scene.CreateObject("speaker").AddComponent<eng::AudioSource>();
        std::vector<float> tone(22050);
        for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(i * 0.1f);
        eng::AudioClip clip("tone", 44100, tone);
        source.clip = &clip;
        scene.Wake();
        eng::OpenAlOutput output;
        if (!output.Open()) GTEST_SKIP() << "OpenAL Soft could not open its wave driver here";
        system.SetOutput(&output);
        source.Play();
        for (int i = 0; i < 30; ++i) {
            scene.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        system.SetOutput(nullptr);
    }
    unsetenv("ALSOFT_CONF");
    std::ifstream in(wav, std::ios::binary);
    ASSERT_TRUE(in.good()) << "no mix file written";
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 44u + 1000u);
    // Look for a loud sample anywhere after the header.
    int loudest = 0;
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
        const int s = static_cast<std::int16_t>((static_cast<unsigned char>(bytes[i + 1]) << 8) |
                                                static_cast<unsigned char>(bytes[i]));
        loudest = std::max(loudest, std::abs(s));
    }
    EXPECT_GT(loudest, 3000);
}

}  // namespace
