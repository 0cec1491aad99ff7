/*
 * Checks the music player's track choice, its fade-out and its game-over pitch bend. Each test
 * builds a small scene with one audio source and steps it with the headless backend, so the
 * routines advance only when a test runs frames or seconds. The expectations read the source's
 * clip, volume and pitch along with the player's own flags.
 */
#include <gtest/gtest.h>

#include "audio/GlobalAudioManager.h"
#include "core/GameEvents.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

// A music player with a menu track and two mood tracks.
class MusicFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Time::Reset();
        eng::GameObject& object = scene.CreateObject("Music");
        source = &object.AddComponent<eng::AudioSource>();
        // Not the full 1.0, so that tests can tell a return to the source's own volume from a
        // reset to maximum.
        source->volume = 0.8f;
        audio = &object.AddComponent<GlobalAudioManager>();
        audio->musicAudioSource = source;
        audio->menuMusic = &menu;
        audio->gameOverMusic = &over;
        audio->inGameMusic = {&moodA, &moodB};
        scene.Wake();
    }
    void TearDown() override { eng::Time::Reset(); }

    eng::AudioClip menu{"menu", 100, 100000, nullptr};
    eng::AudioClip over{"over", 100, 100000, nullptr};
    eng::AudioClip moodA{"a", 100, 100000, nullptr};
    eng::AudioClip moodB{"b", 100, 100000, nullptr};
    eng::Scene scene;
    eng::HeadlessBackend backend{scene, 1.0f / 60.0f};
    eng::AudioSource* source = nullptr;
    GlobalAudioManager* audio = nullptr;
};

TEST_F(MusicFixture, MoodNamesAndTracks) {
    // With two mood tracks this is the last valid index, not the count: 1 is accepted below and 2
    // is refused, while -1 selects the menu track.
    EXPECT_EQ(audio->maxSongs, 1);
    EXPECT_EQ(audio->musicMoodStrings[0], "Regular");
    EXPECT_EQ(audio->musicMoodStrings[13], "Kickin It");
    audio->SetAndPlayMusic(1);
    EXPECT_EQ(source->clip, &moodB);
    audio->SetAndPlayMusic(-1);
    EXPECT_EQ(source->clip, &menu);
    audio->SetAndPlayMusic(2);  // no such track: nothing changes
    EXPECT_EQ(source->clip, &menu);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(MusicFixture, FadeOutTakesThreeSecondsAndASecondRequestChangesNothing) {
    audio->SetAndPlayMusic(0);
    audio->StopMusic();
    backend.RunSeconds(1.5);
    // Half of the three seconds leaves half of 0.8.
    EXPECT_NEAR(source->volume, 0.4f, 0.02f);
    audio->StopMusic();
    // 3.05 s after the first request, but only 1.55 s after the second; a restarted fade would
    // still be running.
    backend.RunSeconds(1.55);
    EXPECT_FALSE(audio->fadingOut);
    EXPECT_EQ(source->volume, 0.0f);
    EXPECT_TRUE(source->isPlaying());  // on at volume 0 until the next track
}

TEST_F(MusicFixture, TheResetFadesTheMusicOut) {
    audio->SetAndPlayMusic(1);
    GameEvents::ResetTheGame();
    EXPECT_TRUE(audio->fadingOut);
    backend.RunSeconds(3.1);
    EXPECT_EQ(source->volume, 0.0f);
}

TEST_F(MusicFixture, ANewTrackDuringAFadeCancelsIt) {
    audio->SetAndPlayMusic(-1);
    audio->StopMusic();
    backend.RunSeconds(1.0);
    audio->SetAndPlayMusic(1);
    EXPECT_FALSE(audio->fadingOut);
    // Long enough for a fade that was still alive to lower the volume visibly.
    backend.RunSeconds(1.0);
    EXPECT_EQ(source->volume, 0.8f);
}

TEST_F(MusicFixture, GameOverBendStopsTheMusicAndASecondOneEndsAtOnce) {
    audio->SetAndPlayMusic(0);
    eng::RoutineHandle bend = audio->StartRoutine(audio->GameOverMusic());
    backend.RunSeconds(0.5);
    EXPECT_NEAR(source->pitch, 0.7f, 0.02f);
    EXPECT_TRUE(audio->decreasingPitch);
    eng::RoutineHandle second = audio->StartRoutine(audio->GameOverMusic());
    // One frame lets the second routine see that a bend is under way and finish, while the first
    // carries on.
    backend.RunFrames(1);
    EXPECT_FALSE(audio->IsRoutineRunning(second));
    EXPECT_TRUE(audio->IsRoutineRunning(bend));
    backend.RunSeconds(0.9);  // the bend, then its 0.25 s pause
    EXPECT_FALSE(audio->IsRoutineRunning(bend));
    EXPECT_FALSE(source->isPlaying());
    // The bend leaves pitch and volume as they were before it, so the game-over track starts
    // undistorted.
    EXPECT_EQ(source->pitch, 1.0f);
    EXPECT_EQ(source->volume, 0.8f);
    audio->PlayGameOverMusic();
    EXPECT_EQ(source->clip, &over);
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
