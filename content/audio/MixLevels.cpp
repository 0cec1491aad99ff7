/*
 * Lists the level range for each clip and measures clips so they can be compared with it. A
 * target's span and volume are the arguments that LevelDb takes. Both measurements work on sums of
 * squared samples and turn to decibels only at the end, through one helper that puts silence at
 * -120 dB. Nothing is kept between calls.
 */
#include "content/audio/MixLevels.h"

#include <algorithm>
#include <cmath>

#include "content/audio/Synth.h"
#include "platform/audio/AudioClip.h"

namespace content {
namespace {

// Takes power, not amplitude, hence the factor 10: a mean square of 0.25 gives about -6 dB. The
// cutoff 1e-12 is itself -120 dB, so the floor joins the curve without a jump and log10 never sees
// zero.
float Db(double power) {
    return power > 1e-12 ? static_cast<float>(10.0 * std::log10(power)) : -120.0f;
}

}  // namespace

std::vector<MixLevels::Target> MixLevels::Targets() {
    const float musicLow = kMusicRmsDb - 2.0f, musicHigh = kMusicRmsDb + 2.0f;
    std::vector<Target> t = {
        {"music.menu", "music", 1.0f, Span::Whole, musicLow, musicHigh},
        {"music.gameover", "music", 1.0f, Span::Whole, musicLow, musicHigh},
        // The room's hum is a bed under the menu music, never level with it.
        {"sfx.ambience.loop", "hum", kAmbienceVolume, Span::Whole, -34.0f, -28.0f},
        // The alarm warns without drowning the room: under the music.
        {"sfx.alarm.loop", "alarm", kAlarmVolume, Span::Whole, -24.0f, -19.0f},
        {"sfx.flame.loop", "effect", 1.0f, Span::Whole, -20.0f, -12.0f},
        // The security cameras' servos: heard, but as a detail of the room.
        {"sfx.camera.motor", "effect", kCameraMotorVolume, Span::Whole, -24.0f, -16.0f},
        {"sfx.pistol.shot", "effect", 1.0f, Span::Loudest50ms, -12.0f, -4.0f},
        {"sfx.rifle.shot", "effect", 1.0f, Span::Loudest50ms, -12.0f, -4.0f},
        {"sfx.shotgun.shot", "effect", 1.0f, Span::Loudest50ms, -12.0f, -4.0f},
        {"sfx.grenade.explode", "effect", 1.0f, Span::Loudest50ms, -12.0f, -3.0f},
        {"sfx.enemy.die", "effect", 1.0f, Span::Loudest50ms, -16.0f, -6.0f},
        {"sfx.player.hurt", "effect", 1.0f, Span::Loudest50ms, -16.0f, -6.0f},
        {"sfx.ui.select", "interface", 1.0f, Span::Loudest50ms, -18.0f, -6.0f},
    };
    // Adds music.mood.0 to music.mood.13; a further mood gets no target until this bound is
    // raised.
    for (int mood = 0; mood < 14; ++mood)
        t.push_back({"music.mood." + std::to_string(mood), "music", 1.0f, Span::Whole, musicLow,
                     musicHigh});
    return t;
}

float MixLevels::LevelDb(const eng::AudioClip& clip, Span span, float volume) {
    const auto& s = clip.samples();
    if (s.empty()) return -120.0f;
    // Volume scales amplitude, so power scales with its square: 0.35 becomes 0.1225, about -9.1
    // dB.
    const double gain2 = static_cast<double>(volume) * volume;
    if (span == Span::Whole) {
        double energy = 0.0;
        for (float v : s) energy += static_cast<double>(v) * v;
        return Db(gain2 * energy / static_cast<double>(s.size()));
    }
    // A twentieth of a second in samples, 2205 at 44100 Hz. A shorter clip is averaged over its
    // own length, not padded with silence.
    const std::size_t window = std::min<std::size_t>(s.size(), clip.sampleRate() / 20);
    double energy = 0.0, loudest = 0.0;
    // A running sum: each sample enters once and leaves `window` samples later, so one pass covers
    // all positions. Sums count only once the window is full.
    for (std::size_t i = 0; i < s.size(); ++i) {
        energy += static_cast<double>(s[i]) * s[i];
        if (i >= window) energy -= static_cast<double>(s[i - window]) * s[i - window];
        if (i + 1 >= window) loudest = std::max(loudest, energy);
    }
    return Db(gain2 * loudest / static_cast<double>(window));
}

float MixLevels::BrightnessDb(const eng::AudioClip& clip) {
    const auto& s = clip.samples();
    // Four one-pole high-passes in a row: a steep enough edge to tell harmonics from the tone.
    synth::LowPass stages[4] = {{2500.0f, clip.sampleRate()},
                                {2500.0f, clip.sampleRate()},
                                {2500.0f, clip.sampleRate()},
                                {2500.0f, clip.sampleRate()}};
    double all = 0.0, high = 0.0;
    for (float v : s) {
        float h = v;
        // Subtracting a low-pass from its input leaves the highs. Each stage carries its own
        // filter state from sample to sample, so the four can't share one object.
        for (auto& stage : stages) h -= stage.Process(h);
        all += static_cast<double>(v) * v;
        high += static_cast<double>(h) * h;
    }
    // A ratio of energies, so the clip's loudness cancels out: a hundredth of the energy up high
    // gives -20 dB. The test avoids 0 / 0 for empty or silent clips.
    return all > 0.0 ? Db(high / all) : -120.0f;
}

}  // namespace content
