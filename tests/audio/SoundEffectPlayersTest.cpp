/*
 * Checks the players of short sound effects: the environment sounds, the lamp and drip triggers,
 * the volume and pitch randomizer and the spent casings. The first tests use a hand-built scene
 * with two clips per list, where timing is stepped exactly and random picks come from a fixed
 * seed. The last two suites run the real game scene and check that its objects are wired to the
 * right sources and clips.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio/AudioRandomizer.h"
#include "audio/DripAudioTrigger.h"
#include "audio/EnviroSoundsManager.h"
#include "audio/LightsAudioController.h"
#include "core/GameEvents.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "player/GunfireAudio.h"
#include "tests/core/GameFixture.h"

namespace {

// The environment sounds with two clips per list, and a source to play them on.
class EnviroSoundsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Time::Reset();
        // The seed makes the run of random picks the same each time, so the counts below cannot
        // fail by chance on one run and pass on another.
        eng::Random::InitState(3);
        enviro = &scene.CreateObject("Environment Sounds").AddComponent<EnviroSoundsManager>();
        // The lists are given by position, in the order flicker, spark, drip, shell; swapping two
        // would make the players pick from each other's clips.
        enviro->enviroSoundsData = {
            {&flickerA, &flickerB}, {&sparkA, &sparkB}, {&dripA, &dripB}, {&shellA, &shellB}};
        source = &scene.CreateObject("Source").AddComponent<eng::AudioSource>();
        scene.Wake();
    }
    void TearDown() override { eng::Time::Reset(); }
    static eng::AudioClip Clip(const char* name) { return {name, 100, 100000, nullptr}; }

    eng::AudioClip flickerA = Clip("flickerA"), flickerB = Clip("flickerB");
    eng::AudioClip sparkA = Clip("sparkA"), sparkB = Clip("sparkB");
    eng::AudioClip dripA = Clip("dripA"), dripB = Clip("dripB");
    eng::AudioClip shellA = Clip("shellA"), shellB = Clip("shellB");
    eng::Scene scene;
    // Steps of 0.05 s, so the waits of 0.1 s and more in these tests are whole numbers of frames.
    eng::HeadlessBackend backend{scene, 0.05f};
    EnviroSoundsManager* enviro = nullptr;
    eng::AudioSource* source = nullptr;
};

TEST_F(EnviroSoundsTest, EachPlayerPicksFromItsOwnListAndRestartsTheSource) {
    const struct {
        const char* name;
        int player;
        const eng::AudioClip* a;
        const eng::AudioClip* b;
    } players[] = {{"spark", 0, &sparkA, &sparkB},
                   {"drip", 1, &dripA, &dripB},
                   {"flicker", 2, &flickerA, &flickerB}};
    for (const auto& player : players) {
        SCOPED_TRACE(player.name);
        int first = 0;
        for (int i = 0; i < 40; ++i) {
            // The serial rises by one with each start. It shows a restart even when the source was
            // already playing, which isPlaying alone could not.
            const std::uint32_t serial = source->playSerial();
            if (player.player == 0) enviro->PlayElecSparkSound(source);
            if (player.player == 1) enviro->PlayDripSound(source);
            if (player.player == 2) enviro->PlayLightFlickerSound(source);
            EXPECT_TRUE(source->isPlaying());
            EXPECT_EQ(source->playSerial(), serial + 1);
            ASSERT_TRUE(source->clip == player.a || source->clip == player.b);
            // Adds 1 when the first clip was picked. An even choice gives about 20 of 40, and the
            // bounds below accept 6 to 34.
            first += source->clip == player.a;
        }
        EXPECT_GT(first, 5);  // both clips come up
        EXPECT_LT(first, 35);
    }
    enviro->PlayDripSound(nullptr);  // a missing source is ignored
}

// The first shot's sound is due by 0.5 s. Had the shot at 0.1 s restarted the delay, the source
// would still be silent then.
TEST_F(EnviroSoundsTest, ShotsCloseTogetherGiveOneShellSoundAfterTheFirst) {
    enviro->PlayEmptyShellSound(source);
    backend.RunSeconds(0.1);
    enviro->PlayEmptyShellSound(source);  // 0.1 s later: ignored
    backend.RunSeconds(0.3);
    EXPECT_FALSE(source->isPlaying());
    backend.RunSeconds(0.1);  // 0.5 s after the first shot
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->clip == &shellA || source->clip == &shellB);
    // Taken after the shell sound has started, so an unchanged value later means the shot 0.1 s
    // into the hold was dropped and not merely put off.
    const std::uint32_t serial = source->playSerial();
    backend.RunSeconds(0.1);
    enviro->PlayEmptyShellSound(source);  // the sound holds 0.2 s
    backend.RunSeconds(1.0);
    EXPECT_EQ(source->playSerial(), serial);
    enviro->PlayEmptyShellSound(source);  // free again
    backend.RunSeconds(0.5);
    EXPECT_EQ(source->playSerial(), serial + 1);
}

// The shots go to two sources, so each sound can be told apart. The first is asked for at 0 s and
// heard by 0.5 s, although the reset comes at 0.2 s; the second is asked for right after the reset
// and heard by 0.7 s.
TEST_F(EnviroSoundsTest, AResetLetsTheNextShotAskAtOnceAndThePendingSoundStillPlays) {
    eng::AudioSource& second = scene.CreateObject("Second").AddComponent<eng::AudioSource>();
    scene.Wake();
    enviro->PlayEmptyShellSound(source);
    backend.RunSeconds(0.2);
    GameEvents::ResetTheGame();
    // The reset clears the flag that blocks new requests, but the routine already waiting runs on.
    EXPECT_FALSE(enviro->runningEmptyShellRoutine);
    enviro->PlayEmptyShellSound(&second);
    EXPECT_TRUE(enviro->runningEmptyShellRoutine);
    backend.RunSeconds(0.3);
    EXPECT_TRUE(source->isPlaying());
    backend.RunSeconds(0.2);
    EXPECT_TRUE(second.isPlaying());
}

TEST_F(EnviroSoundsTest, TheLampAndTheDripPlayFromTheirClipsEvents) {
    eng::GameObject& lamp = scene.CreateObject("Lamp");
    // Two sources sit on one object, so the controller is told which is which. The drip trigger
    // has a single source and is expected to find it by itself.
    eng::AudioSource& flicker = lamp.AddComponent<eng::AudioSource>();
    eng::AudioSource& hum = lamp.AddComponent<eng::AudioSource>();
    hum.clip = &sparkA;
    hum.loop = true;
    LightsAudioController& lights = lamp.AddComponent<LightsAudioController>();
    lights.lightFlickerSource = &flicker;
    lights.lightHumSource = &hum;
    eng::GameObject& puddle = scene.CreateObject("Puddle");
    eng::AudioSource& drip = puddle.AddComponent<eng::AudioSource>();
    DripAudioTrigger& dripper = puddle.AddComponent<DripAudioTrigger>();
    scene.Wake();
    // The hum has to be running first, or the pause and resume below would have nothing to act on.
    hum.Play();

    // Builds an event carrying only the function name, which is what the two components choose
    // their action by.
    const auto event = [](const char* name) {
        eng::AnimationEvent e;
        e.functionName = name;
        return e;
    };
    lights.OnAnimationEvent(event("PlayFlickerSound"));
    EXPECT_TRUE(flicker.isPlaying());
    EXPECT_TRUE(flicker.clip == &flickerA || flicker.clip == &flickerB);
    lights.OnAnimationEvent(event("PauseHumSounds"));
    EXPECT_TRUE(hum.isPaused());
    lights.OnAnimationEvent(event("UnPauseHumSounds"));
    EXPECT_TRUE(hum.isPlaying());
    dripper.OnAnimationEvent(event("PlayDripSound"));
    EXPECT_EQ(dripper.source, &drip);
    EXPECT_TRUE(drip.clip == &dripA || drip.clip == &dripB);
}

// The limits are a tenth either side of the source's own values: 0.8 * 0.9 = 0.72 for the volume,
// 1.5 * 0.9 = 1.35 and 1.5 * 1.1 = 1.65 for the pitch. The volume is only ever lowered, so its
// upper limit is the original 0.8.
TEST(AudioRandomizerTest, VolumeAndPitchVaryOnceAroundTheSourcesOwn) {
    eng::Random::InitState(11);
    eng::Scene scene;
    std::vector<AudioRandomizer*> randomizers;
    for (int i = 0; i < 50; ++i) {
        eng::GameObject& go = scene.CreateObject("Voice");
        eng::AudioSource& source = go.AddComponent<eng::AudioSource>();
        // Set before the randomizer is added and the scene wakes, because these values become the
        // base it varies around.
        source.volume = 0.8f;
        source.pitch = 1.5f;
        randomizers.push_back(&go.AddComponent<AudioRandomizer>());
    }
    scene.Wake();
    float lowestVolume = 1.0f, highestPitch = 0.0f;
    for (const AudioRandomizer* r : randomizers) {
        EXPECT_EQ(r->volDef, 0.8f);
        EXPECT_FLOAT_EQ(r->minVol, 0.72f);
        EXPECT_FLOAT_EQ(r->minPitch, 1.35f);
        EXPECT_FLOAT_EQ(r->maxPitch, 1.65f);
        EXPECT_GE(r->source->volume, r->minVol);
        EXPECT_LE(r->source->volume, r->volDef);
        EXPECT_GE(r->source->pitch, r->minPitch);
        EXPECT_LE(r->source->pitch, r->maxPitch);
        lowestVolume = std::min(lowestVolume, r->source->volume);
        highestPitch = std::max(highestPitch, r->source->pitch);
    }
    // Fifty voices should spread over the range. At least one has to fall in the lower half of
    // 0.72 to 0.80, and one in the upper third of 1.35 to 1.65, which a fixed value near the base
    // would fail.
    EXPECT_LT(lowestVolume, 0.76f);
    EXPECT_GT(highestPitch, 1.55f);
}

// The real scene: every bullet weapon asks for its spent casings, the flame does not.
class SpentShellsTest : public testing_game::GameFixture {};

TEST_F(SpentShellsTest, AShotIsFollowedByItsCasings) {
    std::vector<GunfireAudio*> weapons;
    refs.mainCharacter->GetComponentsInChildren<GunfireAudio>(weapons);
    ASSERT_EQ(weapons.size(), 4u);
    for (const GunfireAudio* w : weapons) {
        SCOPED_TRACE(w->gameObject().name());
        // Holds both ways: a bullet weapon without a casings source fails, and so does a
        // flamethrower with one.
        EXPECT_EQ(w->emptyShellsSource != nullptr, w->gameObject().name() != "Flamethrower");
    }
    GunfireAudio& pistol = *weapons[0];
    ASSERT_NE(pistol.emptyShellsSource, nullptr);
    pistol.PlayClipWithRandomAdjusters();
    // The shot itself must not start the casings; they follow after the delay.
    EXPECT_FALSE(pistol.emptyShellsSource->isPlaying());
    backend.RunSeconds(0.5);
    EXPECT_TRUE(pistol.emptyShellsSource->isPlaying());
    // Compared by address, so the library has to hand out the same clip object for a name each
    // time.
    EXPECT_EQ(pistol.emptyShellsSource->clip, &eng::AudioLibrary::Get("sfx.shells"));
}

}  // namespace

// The real room in the menus: the drip is heard as each drop lands, the lamp buzzes as it
// starts to swing.
class RoomSoundsTest : public testing_game::GameFixture {};

TEST_F(RoomSoundsTest, TheDripAndTheLampAreHeardFromTheirClips) {
    const DripAudioTrigger& drip = *scene.Find("Puddle")->GetComponent<DripAudioTrigger>();
    const LightsAudioController& lamp = *refs.hangingLamp->GetComponent<LightsAudioController>();
    // Checked before the waits, whose conditions dereference these pointers on each call.
    ASSERT_NE(drip.source, nullptr);
    ASSERT_NE(lamp.lightFlickerSource, nullptr);
    // The wait is bounded, so a drip that never sounds fails the test instead of hanging it.
    EXPECT_TRUE(backend.RunUntil([&] { return drip.source->isPlaying(); }, 60 * 20));
    EXPECT_EQ(drip.source->clip, &eng::AudioLibrary::Get("sfx.drip"));
    EXPECT_TRUE(backend.RunUntil([&] { return lamp.lightFlickerSource->isPlaying(); }, 60 * 30));
    // In the real scene the lamp's flicker source plays the spark clip.
    EXPECT_EQ(lamp.lightFlickerSource->clip, &eng::AudioLibrary::Get("sfx.spark"));
}
