/*
 * Registers the effects, loops and music with the AudioLibrary as recipes instead of recordings.
 * An entry is a name, a length and a function that fills a buffer of samples at the rate it is
 * handed. Effect, Loop and Music wrap that function so that the layers are mixed first and the
 * loudness is set last, which leaves the levels inside a recipe to settle only the balance between
 * its layers. RegisterSounds runs the two groups, effects with loops and then music, and neither
 * depends on the other.
 */
#include <array>
#include <string>
#include <vector>

#include "content/SceneParts.h"
#include "content/audio/MixLevels.h"
#include "content/audio/MusicComposer.h"
#include "content/audio/Synth.h"
#include "platform/audio/AudioLibrary.h"

namespace content {
namespace {

using synth::AddNoise;
using synth::AddSweep;
using synth::Wave;
using Samples = std::vector<float>;

// Effects are short and registered with their length; each lambda paints its buffer.
void Effect(const char* name, float seconds, void (*paint)(Samples&, int)) {
    // The callback can run after this function has returned, so it copies the paint pointer. A
    // plain function pointer accepts only lambdas that capture nothing, so each recipe has to
    // carry its own numbers.
    eng::AudioLibrary::Register(name, seconds, [paint](Samples& out, int rate) {
        paint(out, rate);
        // Has to come after painting, because overlapping layers add up: the pistol shot starts
        // three at levels 1.0, 0.6 and 0.9, which could reach 2.5 together.
        synth::Normalise(out, 0.9f);
    });
}

// Loops are painted from seamless material (synth::AddLoop*) and set to their mix level.
void Loop(const char* name, float seconds, float rmsDb, void (*paint)(Samples&, int)) {
    // Loops are set by average loudness and not by peak, since they sound without a break. The
    // scale is in decibels, so the camera motor at -11 has ten times the amplitude of the ambience
    // at -31.
    eng::AudioLibrary::Register(name, seconds, [paint, rmsDb](Samples& out, int rate) {
        paint(out, rate);
        synth::Level(out, rmsDb, 0.9f);
    });
}

// Three layers from time zero: a long noise tail, a bright 0.05 second snap and a falling sine for
// the body. The sine drops to 35% of its pitch over 60% of the tail, so the pistol goes from 180
// to 63 Hz in 0.21 seconds. It uses two seeds, the one given and the next.
void Gunshot(Samples& o, int r, float body, float snap, float tail, std::uint32_t seed) {
    AddNoise(o, r, 0.0f, tail, 5000.0f, 1.0f, 0.001f, tail * 0.25f, seed);
    AddNoise(o, r, 0.0f, 0.05f, 12000.0f, snap, 0.0005f, 0.01f, seed + 1);
    AddSweep(o, r, 0.0f, tail * 0.6f, body, body * 0.35f, Wave::Sine, 0.9f, 0.001f, tail * 0.15f);
}

void RegisterEffects() {
    Effect("sfx.pistol.shot", 0.35f,
           [](Samples& o, int r) { Gunshot(o, r, 180, 0.6f, 0.35f, 11); });
    Effect("sfx.rifle.shot", 0.3f, [](Samples& o, int r) { Gunshot(o, r, 140, 0.8f, 0.3f, 12); });
    // A lower body and a tail twice as long as the pistol's make this the heaviest shot; the extra
    // noise starts 0.02 seconds late and thickens the tail.
    Effect("sfx.shotgun.shot", 0.7f, [](Samples& o, int r) {
        Gunshot(o, r, 90, 1.0f, 0.7f, 13);
        AddNoise(o, r, 0.02f, 0.5f, 1500.0f, 0.7f, 0.005f, 0.18f, 14);
    });
    // Only the AddLoop functions are used in loops, as a layer with a start and a fade would be
    // heard as a pulse on every repeat.
    Loop("sfx.flame.loop", 2.0f, -15.5f, [](Samples& o, int r) {
        synth::AddLoopNoise(o, r, 900.0f, 1.0f, 15);
        synth::AddLoopNoise(o, r, 3500.0f, 0.25f, 16);
    });
    Effect("sfx.shells", 0.4f, [](Samples& o, int r) {
        // Three pings 0.09 seconds apart, at levels 0.4, 0.2 and about 0.13. They start at 4200,
        // 3900 and 3600 Hz and all end at 3900, so the first falls, the second holds and the third
        // rises. The last ends at 0.31 seconds, within the 0.4 registered.
        for (int i = 0; i < 3; ++i)
            AddSweep(o, r, 0.05f + i * 0.09f, 0.08f, 4200.0f - i * 300, 3900.0f, Wave::Sine,
                     0.4f / (i + 1), 0.001f, 0.02f);
    });
    Effect("sfx.empty.click", 0.08f, [](Samples& o, int r) {
        AddNoise(o, r, 0.0f, 0.05f, 8000.0f, 0.8f, 0.0005f, 0.006f, 17);
    });
    Effect("sfx.pistol.discard", 0.25f, [](Samples& o, int r) {
        AddNoise(o, r, 0.0f, 0.1f, 6000.0f, 0.6f, 0.001f, 0.02f, 18);
        AddSweep(o, r, 0.08f, 0.15f, 900, 700, Wave::Triangle, 0.5f, 0.001f, 0.05f);
    });
    Effect("sfx.pistol.insert", 0.2f, [](Samples& o, int r) {
        AddNoise(o, r, 0.0f, 0.08f, 9000.0f, 0.8f, 0.001f, 0.015f, 19);
        AddSweep(o, r, 0.0f, 0.1f, 1400, 1200, Wave::Square, 0.2f, 0.001f, 0.02f);
    });
    Effect("sfx.rifle.detach", 0.3f, [](Samples& o, int r) {
        AddNoise(o, r, 0.0f, 0.15f, 5000.0f, 0.7f, 0.002f, 0.04f, 20);
        AddSweep(o, r, 0.1f, 0.2f, 600, 450, Wave::Triangle, 0.5f, 0.001f, 0.06f);
    });
    // Two clicks alike but for the seed, 0.15 seconds apart; the first ends at 0.1, so a short gap
    // keeps them distinct.
    Effect("sfx.rifle.insert", 0.3f, [](Samples& o, int r) {
        AddNoise(o, r, 0.0f, 0.1f, 9000.0f, 0.9f, 0.001f, 0.02f, 21);
        AddNoise(o, r, 0.15f, 0.1f, 9000.0f, 0.9f, 0.001f, 0.02f, 22);
    });
    Effect("sfx.shotgun.load", 0.35f, [](Samples& o, int r) {
        AddNoise(o, r, 0.0f, 0.12f, 4000.0f, 0.8f, 0.002f, 0.03f, 23);
        AddSweep(o, r, 0.12f, 0.2f, 300, 220, Wave::Square, 0.3f, 0.002f, 0.05f);
    });
    Effect("sfx.grenade.beep", 0.15f, [](Samples& o, int r) {
        AddSweep(o, r, 0.0f, 0.12f, 1800, 1800, Wave::Square, 0.5f, 0.002f, 0.08f);
    });
    // The sweep lasts the full registered length and climbs three octaves, from 200 to 1600 Hz.
    Effect("sfx.grenade.charge", 0.8f, [](Samples& o, int r) {
        AddSweep(o, r, 0.0f, 0.8f, 200, 1600, Wave::Saw, 0.4f, 0.3f, 0.4f);
    });
    // A long dull rumble, a short bright crack and a sine falling from 90 to 30 Hz, all starting
    // together. The rumble fills the whole 2 seconds, so a shorter registered length would cut it.
    Effect("sfx.grenade.explode", 2.0f, [](Samples& o, int r) {
        AddNoise(o, r, 0.0f, 2.0f, 1200.0f, 1.0f, 0.003f, 0.5f, 24);
        AddNoise(o, r, 0.0f, 0.3f, 9000.0f, 0.6f, 0.001f, 0.05f, 25);
        AddSweep(o, r, 0.0f, 1.2f, 90, 30, Wave::Sine, 1.0f, 0.002f, 0.35f);
    });
    // The second note is half as high again as the first, 990 against 660 Hz, and enters at 0.12
    // seconds, before the first ends at 0.15, so there is no hole between them.
    Effect("sfx.weapon.pickup", 0.5f, [](Samples& o, int r) {
        AddSweep(o, r, 0.0f, 0.15f, 660, 660, Wave::Square, 0.3f, 0.005f, 0.08f);
        AddSweep(o, r, 0.12f, 0.3f, 990, 990, Wave::Square, 0.3f, 0.005f, 0.12f);
    });
    Effect("sfx.player.hurt", 0.5f, [](Samples& o, int r) {
        AddSweep(o, r, 0.0f, 0.4f, 420, 180, Wave::Saw, 0.6f, 0.01f, 0.15f);
        AddNoise(o, r, 0.0f, 0.2f, 2500.0f, 0.4f, 0.002f, 0.05f, 26);
    });
    // The same two layers as the hurt sound, drawn out and lowered: the saw falls to 70 Hz over
    // 1.3 seconds instead of to 180 over 0.4.
    Effect("sfx.player.death", 1.4f, [](Samples& o, int r) {
        AddSweep(o, r, 0.0f, 1.3f, 380, 70, Wave::Saw, 0.6f, 0.02f, 0.6f);
        AddNoise(o, r, 0.0f, 0.6f, 1800.0f, 0.4f, 0.005f, 0.2f, 27);
    });
    // Two puffs of noise, the second duller and softer, with a gap from 0.5 to 0.6 seconds that
    // the low saw fills.
    Effect("sfx.enemy.breath", 1.2f, [](Samples& o, int r) {
        AddNoise(o, r, 0.0f, 0.5f, 700.0f, 0.6f, 0.2f, 0.15f, 28);
        AddNoise(o, r, 0.6f, 0.5f, 500.0f, 0.5f, 0.2f, 0.15f, 29);
        AddSweep(o, r, 0.0f, 1.1f, 95, 80, Wave::Saw, 0.2f, 0.2f, 0.4f);
    });
    Effect("sfx.enemy.step", 0.15f, [](Samples& o, int r) {
        AddNoise(o, r, 0.0f, 0.12f, 900.0f, 0.8f, 0.002f, 0.03f, 30);
        AddSweep(o, r, 0.0f, 0.1f, 110, 60, Wave::Sine, 0.6f, 0.002f, 0.03f);
    });
    Effect("sfx.enemy.attack", 0.5f, [](Samples& o, int r) {
        AddSweep(o, r, 0.0f, 0.45f, 160, 320, Wave::Saw, 0.6f, 0.02f, 0.2f);
        AddNoise(o, r, 0.05f, 0.3f, 1800.0f, 0.5f, 0.02f, 0.1f, 31);
    });
    Effect("sfx.enemy.hit", 0.3f, [](Samples& o, int r) {
        AddNoise(o, r, 0.0f, 0.25f, 1600.0f, 0.9f, 0.001f, 0.05f, 32);
        AddSweep(o, r, 0.0f, 0.2f, 300, 140, Wave::Square, 0.3f, 0.002f, 0.06f);
    });
    Effect("sfx.enemy.die", 0.8f, [](Samples& o, int r) {
        AddSweep(o, r, 0.0f, 0.75f, 260, 60, Wave::Saw, 0.7f, 0.01f, 0.3f);
        AddNoise(o, r, 0.0f, 0.4f, 1200.0f, 0.4f, 0.01f, 0.12f, 33);
    });
    Effect("sfx.enemy.burst", 0.9f, [](Samples& o, int r) {
        AddNoise(o, r, 0.0f, 0.8f, 2200.0f, 1.0f, 0.001f, 0.15f, 34);
        AddSweep(o, r, 0.0f, 0.4f, 140, 45, Wave::Sine, 0.9f, 0.001f, 0.1f);
    });
    Effect("sfx.enemy.ash", 1.0f,
           [](Samples& o, int r) { AddNoise(o, r, 0.0f, 1.0f, 4000.0f, 0.7f, 0.05f, 0.35f, 35); });
    Effect("sfx.wall.hit", 0.6f, [](Samples& o, int r) {
        AddSweep(o, r, 0.0f, 0.5f, 80, 40, Wave::Sine, 1.0f, 0.002f, 0.15f);
        AddNoise(o, r, 0.0f, 0.4f, 1500.0f, 0.7f, 0.002f, 0.08f, 36);
    });
    Effect("sfx.wall.crack", 1.2f, [](Samples& o, int r) {
        // Five bursts start 0.07 seconds apart and last 0.3 each, so they overlap into one
        // splintering crack, each brighter than the last. They take seeds 37 to 41.
        for (int i = 0; i < 5; ++i)
            AddNoise(o, r, i * 0.07f, 0.3f, 3000.0f + i * 500, 0.8f, 0.001f, 0.04f, 37 + i);
        AddSweep(o, r, 0.0f, 1.0f, 70, 35, Wave::Sine, 0.8f, 0.005f, 0.3f);
    });
    // A siren that rises and falls smoothly once a loop: a triangle (few, quickly fading
    // harmonics) over a sine an octave down, so it warns without rasping.
    Loop("sfx.alarm.loop", 2.0f, -21.5f, [](Samples& o, int r) {
        // The wobble is 0.5 times a second, one full turn in the 2 second loop, so the end meets
        // the start. Both depths are 17.5% of their pitch, 140 of 800 and 70 of 400, which keeps
        // the two tones an octave apart throughout.
        synth::AddLoopTone(o, r, Wave::Triangle, 800.0f, 0.6f, 0.5f, 140.0f);
        synth::AddLoopTone(o, r, Wave::Sine, 400.0f, 0.4f, 0.5f, 70.0f);
    });
    // A small servo: a buzzing hum with a faint gear rattle.
    Loop("sfx.camera.motor", 1.0f, -11.0f, [](Samples& o, int r) {
        synth::AddLoopTone(o, r, Wave::Saw, 110.0f, 0.35f);
        synth::AddLoopTone(o, r, Wave::Square, 220.0f, 0.12f);
        synth::AddLoopNoise(o, r, 2500.0f, 0.2f, 45);
    });
    Effect("sfx.glass.smash", 1.6f, [](Samples& o, int r) {
        AddNoise(o, r, 0.0f, 1.5f, 11000.0f, 0.8f, 0.001f, 0.35f, 42);
        // Fourteen shards, 0.06 seconds apart. The remainders scatter the pitches without a random
        // source: shard 4 starts at 2500 + 2932 = 5432 Hz, and shard 5 wraps round to 2500 + 665 =
        // 3165. The last one ends at 1.0 second, while the noise runs on to 1.5.
        for (int i = 0; i < 14; ++i)
            AddSweep(o, r, 0.02f + i * 0.06f, 0.2f, 2500.0f + (i * 733) % 3000,
                     2400.0f + (i * 577) % 2000, Wave::Sine, 0.25f, 0.001f, 0.05f);
    });
    // The room's hum: mains at 60 Hz with its overtone and a little air, low under the music.
    Loop("sfx.ambience.loop", 4.0f, -31.0f, [](Samples& o, int r) {
        // Both tones fit the 4 second loop in whole cycles, 240 and 480, so there is no jump at
        // the seam. Keep that true when changing the length or a pitch.
        synth::AddLoopTone(o, r, Wave::Sine, 60.0f, 0.5f);
        synth::AddLoopTone(o, r, Wave::Triangle, 120.0f, 0.15f);
        synth::AddLoopNoise(o, r, 400.0f, 0.3f, 43);
    });
    Effect("sfx.spark", 0.3f, [](Samples& o, int r) {
        AddNoise(o, r, 0.0f, 0.25f, 12000.0f, 0.9f, 0.0005f, 0.03f, 44);
        AddSweep(o, r, 0.0f, 0.2f, 2000, 3000, Wave::Square, 0.15f, 0.001f, 0.04f);
    });
    Effect("sfx.drip", 0.3f, [](Samples& o, int r) {
        AddSweep(o, r, 0.0f, 0.25f, 900, 1800, Wave::Sine, 0.6f, 0.002f, 0.05f);
    });
    // Moving forward rises in pitch and going back falls, so the two can be told apart by ear.
    Effect("sfx.ui.select", 0.12f, [](Samples& o, int r) {
        AddSweep(o, r, 0.0f, 0.1f, 880, 1320, Wave::Triangle, 0.5f, 0.002f, 0.04f);
    });
    Effect("sfx.ui.back", 0.14f, [](Samples& o, int r) {
        AddSweep(o, r, 0.0f, 0.12f, 1100, 660, Wave::Triangle, 0.5f, 0.002f, 0.05f);
    });
    Effect("sfx.ui.click", 0.06f, [](Samples& o, int r) {
        AddSweep(o, r, 0.0f, 0.05f, 1500, 1400, Wave::Sine, 0.5f, 0.001f, 0.015f);
    });
    Effect("sfx.ui.coin", 0.35f, [](Samples& o, int r) {
        AddSweep(o, r, 0.0f, 0.08f, 1320, 1320, Wave::Square, 0.3f, 0.002f, 0.05f);
        AddSweep(o, r, 0.07f, 0.25f, 1760, 1760, Wave::Square, 0.3f, 0.002f, 0.1f);
    });
    Effect("sfx.ui.purchase", 0.7f, [](Samples& o, int r) {
        const float notes[] = {660, 830, 990, 1320};
        // Notes start 0.1 seconds apart but last 0.3, so they ring together as a chord that ends
        // an octave above its first note. The last stops at 0.6 seconds, inside the 0.7
        // registered.
        for (int i = 0; i < 4; ++i)
            AddSweep(o, r, i * 0.1f, 0.3f, notes[i], notes[i], Wave::Triangle, 0.4f, 0.004f, 0.12f);
    });
    Effect("sfx.ui.error", 0.3f, [](Samples& o, int r) {
        AddSweep(o, r, 0.0f, 0.25f, 220, 200, Wave::Square, 0.4f, 0.004f, 0.1f);
    });
}

// Music at a lower rate: it is long, and it is mostly low frequencies.
constexpr int kMusicRate = 22050;

// The style is captured by value because RegisterMusic passes temporaries and a local array, which
// are gone once it returns. All tracks are set to the same average level, so changing from one to
// another does not change the volume.
void Music(const std::string& name, const synth::MusicStyle& style, unsigned seed) {
    eng::AudioLibrary::Register(
        name, synth::MusicComposer::LengthSeconds(style),
        [style, seed](Samples& out, int rate) {
            synth::MusicComposer::Render(style, seed, out, rate);
            synth::Level(out, MixLevels::kMusicRmsDb, 0.9f);
        },
        kMusicRate, synth::MusicComposer::kRingSeconds);
}

// Gives names to a long row of positional arguments. The four integers from arp to hat can be
// swapped without any complaint from the compiler, so check their order when editing a row. Swing
// is 0 unless given.
synth::MusicStyle Style(float bpm, int root, bool minor, std::array<int, 4> chords, Wave lead,
                        int arp, int kick, int snare, int hat, float drums, float cutoff,
                        float swing = 0.0f) {
    synth::MusicStyle s;
    s.bpm = bpm;
    s.rootMidi = root;
    s.minor = minor;
    s.progression = chords;
    s.leadWave = lead;
    s.arpSteps = arp;
    s.kickPattern = kick;
    s.snarePattern = snare;
    s.hatPattern = hat;
    s.drumLevel = drums;
    s.filterCutoff = cutoff;
    s.swing = swing;
    return s;
}

void RegisterMusic() {
    // Drum patterns are sixteen bits, one for each step. Read from the left and counted from 0,
    // four strikes on 0, 4, 8 and 12, back on 4 and 12, eighth on the even steps and broken on 0,
    // 6 and 10. They combine with bit operations: four | broken strikes on 0, 4, 6, 8, 10 and 12.
    constexpr int four = 0b1000100010001000, back = 0b0000100000001000, eighth = 0b1010101010101010;
    constexpr int sixteen = 0xffff, broken = 0b1000001000100000, none = 0;
    // Root 45 is a MIDI note number, the A at 110 Hz; one step up or down is a semitone.
    Music("music.menu",
          Style(84, 45, true, {0, 5, 2, 4}, Wave::Triangle, 1, 0b1000000010000000, none,
                0b0010001000100010, 0.3f, 900),
          1);
    Music("music.gameover",
          Style(66, 43, true, {0, 3, 5, 4}, Wave::Sine, 1, 0b1000000000000000, none, none, 0.25f,
                700),
          2);
    // A row's position is its public number: the first becomes music.mood.0 and the last
    // music.mood.13. Moving a row therefore changes which track a number plays, and also its seed.
    const synth::MusicStyle moods[14] = {
        Style(120, 45, true, {0, 5, 3, 4}, Wave::Square, 2, four, back, eighth, 0.5f,
              2000),  // Regular
        Style(150, 40, true, {0, 1, 0, 6}, Wave::Saw, 4, four | broken, back, sixteen, 0.7f,
              3200),  // Angry
        Style(76, 45, true, {0, 5, 3, 4}, Wave::Sine, 1, 0b1000000010000000, back, none, 0.3f,
              900),  // Sad
        Style(112, 48, true, {0, 5, 6, 4}, Wave::Saw, 2, four, back, eighth, 0.5f,
              2600),  // 80's Cool
        Style(104, 43, false, {0, 3, 4, 3}, Wave::Square, 2, broken | 0b1000000000000000, back,
              sixteen, 0.55f, 2400, 0.2f),  // Funky
        Style(168, 38, true, {0, 0, 5, 6}, Wave::Saw, 4, sixteen & 0b1010101010101010, back,
              sixteen, 0.8f, 4000),  // Rage
        Style(126, 48, false, {0, 3, 4, 0}, Wave::Triangle, 2, four, back, eighth, 0.45f, 2800,
              0.15f),  // Jovial
        Style(132, 45, false, {0, 5, 3, 4}, Wave::Square, 4, four, back, eighth, 0.45f,
              5000),                                                                     // Retro
        Style(70, 48, false, {0, 3, 5, 4}, Wave::Sine, 1, none, none, none, 0.0f, 800),  // Peaceful
        Style(96, 44, true, {0, 6, 1, 4}, Wave::Triangle, 4, 0b1000010000100000, back,
              0b0101010101010101, 0.4f, 1600, 0.25f),  // Trippy
        Style(88, 46, false, {0, 4, 5, 3}, Wave::Triangle, 1, 0b1000000010000000, back,
              0b0010001000100010, 0.3f, 1100),  // Relaxed
        Style(138, 40, true, {0, 6, 5, 6}, Wave::Saw, 2, broken | four, back, eighth, 0.7f,
              3000),  // Badass
        Style(176, 42, true, {0, 1, 5, 4}, Wave::Square, 4, sixteen & 0b1011101110111011, back,
              sixteen, 0.7f, 3600),  // Frantic
        Style(100, 43, false, {0, 4, 3, 4}, Wave::Square, 2, broken | 0b1000100000000000, back,
              eighth, 0.6f, 2200, 0.18f),  // Kickin It
    };
    // The bound must match the array size above. Seeds run from 100 to 113, clear of the 1 and 2
    // used by the menu and game-over tracks, so no two tracks share one.
    for (int i = 0; i < 14; ++i) Music("music.mood." + std::to_string(i), moods[i], 100u + i);
}

}  // namespace

// Nothing is played here; this has to run before a sound is asked for by name.
void RegisterSounds() {
    RegisterEffects();
    RegisterMusic();
}

}  // namespace content
