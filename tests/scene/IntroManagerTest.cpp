/*
 * Follows the intro from the menu look through two cracks and the burst to gameplay, then back
 * again through a reset. Tests raise the start and reset events, run the backend, and read
 * sprites, lights, alarm, beacons and the event log. Helpers in IntroManagerTest fold these into
 * single questions such as MenuLook, asked both at the opening and after a reset. GlassStageTest
 * leaves the timeline aside and calls SetGlassSprites directly. The log adds up over a whole test,
 * so a second game's burst appears as a second entry.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SetPieceFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Light2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/testing/CountingAllocator.h"
#include "scene/AlarmAudioTrigger.h"
#include "scene/GlobalLightSwitcher.h"
#include "scene/SecurityCamMovement.h"

namespace {

class IntroManagerTest : public SetPieceFixture {
  protected:
    // A null renderer counts as not shown. A check that something is hidden would therefore pass
    // on a missing piece, so the wiring test asserts the pointers separately.
    bool Shown(const eng::SpriteRenderer* r) const { return r && r->enabled; }
    bool GlassWhole() const {
        return Shown(intro->glassSpriteRend) && !Shown(intro->smallCrackSpriteRend) &&
               !Shown(intro->medCrackSpriteRend);
    }
    const eng::SpriteRenderer& Broken() const {
        return *Child("Broken Glass").GetComponent<eng::SpriteRenderer>();
    }
    // One enabled sprite is enough, and an empty list gives false.
    bool SmasherShown() const {
        for (const eng::SpriteRenderer* r : intro->enemySmasherSprites)
            if (r->enabled) return true;
        return false;
    }
    // Where it was when the room woke, give or take its breathing.
    void ExpectAtHome() const {
        const eng::Vec2 at = intro->smasherTransform->position();
        EXPECT_NEAR(at.x, intro->smasherPosDefault.x, 1e-4f);
        // The vertical tolerance is 500 times the horizontal one, because the breathing moves the
        // smasher up and down.
        EXPECT_NEAR(at.y, intro->smasherPosDefault.y, 0.05f);
    }
    // Needs the whole picture at once: intact glass without the broken frame, a visible and
    // animated smasher, and the menu light lit with the default light out.
    bool MenuLook() const {
        const GlobalLightSwitcher& lights = *refs.lightSwitcher;
        return GlassWhole() && !Broken().enabled && SmasherShown() &&
               intro->enemySmasherAnims->enabled() && lights.globalLightMenus->IsLit() &&
               !lights.globalLightDefault->IsLit();
    }
};

TEST_F(IntroManagerTest, TheSceneWiresEveryPieceAndOpensOnTheMenuLook) {
    ASSERT_NE(intro->enemySmasherAnims, nullptr);
    ASSERT_NE(intro->smasherTransform, nullptr);
    ASSERT_EQ(intro->glassSpriteRend, refs.chamberGlass);
    ASSERT_NE(intro->smallCrackSpriteRend, nullptr);
    ASSERT_NE(intro->medCrackSpriteRend, nullptr);
    ASSERT_NE(intro->glassSmashPS, nullptr);
    ASSERT_FALSE(intro->enemySmasherSprites.empty());
    EXPECT_TRUE(intro->enemySmasherAnims->GetBool("isSmasher"));
    EXPECT_FALSE(intro->enemySmasherAnims->GetBool("smashThrough"));
    ExpectAtHome();
    EXPECT_TRUE(MenuLook());
    EXPECT_FLOAT_EQ(intro->introDelay.seconds(), 2.5f);
}

TEST_F(IntroManagerTest, TheGlassCracksTwiceThenBurstsEarlyInTheIntroAndOnlyOnce) {
    // Taken before the event, so the times recorded below count from the start of the intro.
    const double start = eng::Time::time();
    GameEvents::StartTheGame();
    EXPECT_TRUE(intro->enemySmasherAnims->GetBool("smashThrough"));
    // Minus one means not seen yet, which lets the sampler keep just the first time of each stage.
    double small = -1, medium = -1, burst = -1;
    bool smallKeptWithMedium = false;
    ASSERT_TRUE(backend.RunUntil(
        [&] {
            // The stop condition doubles as the sampler: it notes each stage as it appears and
            // ends the run once gameplay begins.
            const double t = eng::Time::time() - start;
            if (small < 0 && Shown(intro->smallCrackSpriteRend)) small = t;
            if (medium < 0 && Shown(intro->medCrackSpriteRend)) {
                medium = t;
                // Has to be noted at this moment, because the burst hides both cracks before the
                // run ends.
                smallKeptWithMedium = Shown(intro->smallCrackSpriteRend);
            }
            if (burst < 0 && !log.glassSmashed.empty()) burst = t;
            return game->gameBeingPlayed;
        },
        10 * 60));
    // Fatal, since a small crack that never showed would leave -1 here and the comparison with
    // medium would pass for nothing.
    ASSERT_GT(small, 0.0);
    EXPECT_GT(medium, small);
    EXPECT_TRUE(smallKeptWithMedium);
    EXPECT_GT(burst, medium);
    // The burst is seen in the menu framing, before the view turns to the gameplay camera.
    EXPECT_LT(burst, intro->introDelay.seconds());
    EXPECT_EQ(log.glassSmashed.size(), 1u);
    ASSERT_EQ(log.order.size(), 2u);
    EXPECT_STREQ(log.order[0], "OnGlassSmashed");
    EXPECT_STREQ(log.order[1], "OnBeginGameplay");
    EXPECT_LT(log.glassSmashed[0], log.beginGameplay[0]);
}

TEST_F(IntroManagerTest, TheBurstLeavesTheFrameBrokenSendsShardsAndWakesTheRoom) {
    ASSERT_TRUE(StartAndBurst());
    EXPECT_FALSE(Shown(intro->glassSpriteRend));
    EXPECT_FALSE(Shown(intro->smallCrackSpriteRend));
    EXPECT_FALSE(Shown(intro->medCrackSpriteRend));
    EXPECT_TRUE(Broken().enabled);
    EXPECT_TRUE(intro->glassSmashPS->isPlaying());
    // Playing is true at once, but the particles need frames to appear before they can be counted.
    backend.RunFrames(2);
    EXPECT_GT(intro->glassSmashPS->particleCount(), 20);
    // The emergency light replaces the menu light at once.
    EXPECT_FALSE(refs.lightSwitcher->globalLightMenus->IsLit());
    EXPECT_TRUE(refs.lightSwitcher->globalLightDefault->IsLit());
    // The alarm sounds half a second later, at its own volume.
    eng::AudioSource& alarm = *refs.alarm->source;
    EXPECT_FALSE(alarm.isPlaying());
    // Just past the half second, so the silence checked above and the sound checked below enclose
    // the delay.
    backend.RunSeconds(0.55);
    EXPECT_TRUE(alarm.isPlaying());
    EXPECT_FLOAT_EQ(alarm.volume, refs.alarm->volDefault);
    // So do the warning beacons.
    for (const char* beacon : {"Alarm", "Warning Light 1", "Warning Light 2"})
        EXPECT_TRUE(Child(beacon).GetComponent<eng::Animator>()->IsInState("Flashing")) << beacon;
}

TEST_F(IntroManagerTest, GameplaySwitchesTheSmasherAndTheGlassPiecesOff) {
    ASSERT_TRUE(StartAndPlay());
    EXPECT_FALSE(SmasherShown());
    EXPECT_FALSE(intro->enemySmasherAnims->enabled());
    // Set when the game started, and expected to be cleared by the time play begins.
    EXPECT_FALSE(intro->enemySmasherAnims->GetBool("smashThrough"));
    EXPECT_FALSE(Shown(intro->glassSpriteRend));
    // Asks about emission, not playing, so shards still in flight do not matter.
    EXPECT_FALSE(intro->glassSmashPS->isEmitting());
    // The room stays in its emergency look through play, the beacons flashing.
    backend.RunSeconds(5.0);
    EXPECT_TRUE(refs.lightSwitcher->globalLightDefault->IsLit());
    EXPECT_TRUE(Child("Warning Light 1").GetComponent<eng::Animator>()->IsInState("Flashing"));
}

TEST_F(IntroManagerTest, AResetBringsBackTheMenuLookAndTheNextGameBurstsTheGlassAgain) {
    ASSERT_TRUE(StartAndPlay());
    // Lets the alarm and beacons get going, so the reset has something to stop.
    backend.RunSeconds(3.0);
    GameEvents::ResetTheGame();
    backend.RunFrames(1);
    EXPECT_TRUE(MenuLook());
    ExpectAtHome();
    EXPECT_FLOAT_EQ(intro->smasherTransform->rotation(), 0.0f);
    // Only the sprite behind the glass shows again: the smasher is back in its chamber.
    EXPECT_TRUE(intro->enemySmasherSprites.front()->enabled);
    // The order of the list matters: the front entry is the sprite behind the glass, and the back
    // one must stay off.
    EXPECT_FALSE(intro->enemySmasherSprites.back()->enabled);
    EXPECT_FALSE(refs.alarm->source->isPlaying());
    EXPECT_FLOAT_EQ(refs.alarm->source->volume, refs.alarm->volDefault);
    EXPECT_TRUE(intro->enemySmasherAnims->IsInState("Idle"));
    // The beacons are checked one frame later than the rest, which gives their animators time to
    // reach Off.
    backend.RunFrames(1);
    for (const char* beacon : {"Alarm", "Warning Light 1", "Warning Light 2"})
        EXPECT_TRUE(Child(beacon).GetComponent<eng::Animator>()->IsInState("Off")) << beacon;
    EXPECT_FLOAT_EQ(refs.glassCamera->camRotationTransform->rotation(), 0.0f);

    // The menu holds still: nothing bursts without a game.
    backend.RunSeconds(4.0);
    EXPECT_EQ(log.glassSmashed.size(), 1u);
    EXPECT_TRUE(MenuLook());

    ASSERT_TRUE(StartAndBurst());
    EXPECT_EQ(log.glassSmashed.size(), 2u);
    backend.RunSeconds(0.55);
    EXPECT_TRUE(refs.alarm->source->isPlaying());
    EXPECT_FLOAT_EQ(refs.alarm->source->volume, refs.alarm->volDefault);
}

struct StageCase {
    int stage;
    bool glass, small, medium;  // from a glass with both cracks showing
    // True when the stage must log exactly one burst, false when it must log none.
    bool raises;
};

// GoogleTest builds a fresh fixture for each case, so the log starts empty and one stage cannot
// affect the next.
class GlassStageTest : public IntroManagerTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(GlassStageTest, EachStageShowsItsDrawings) {
    const StageCase& c = GetParam();
    // Stage 0 gives a whole glass, then 1 and 2 each add their crack. All three drawings are now
    // on, so a stage that hides something can be told from one that leaves things alone.
    intro->SetGlassSprites(0);
    intro->SetGlassSprites(1);
    intro->SetGlassSprites(2);
    ASSERT_TRUE(Shown(intro->glassSpriteRend) && Shown(intro->smallCrackSpriteRend) &&
                Shown(intro->medCrackSpriteRend));
    intro->SetGlassSprites(c.stage);
    EXPECT_EQ(Shown(intro->glassSpriteRend), c.glass);
    EXPECT_EQ(Shown(intro->smallCrackSpriteRend), c.small);
    EXPECT_EQ(Shown(intro->medCrackSpriteRend), c.medium);
    EXPECT_EQ(log.glassSmashed.size(), c.raises ? 1u : 0u);
}

// Stages -1 and 3 both hide everything, but only 3 raises the event. Stage 1 leaves the medium
// crack showing, as cracks add up, and the unknown stages 4 and -2 change nothing. Stage 2 needs
// no case, being the last step of the setup.
INSTANTIATE_TEST_SUITE_P(Stages, GlassStageTest,
                         ::testing::Values(StageCase{-1, false, false, false, false},
                                           StageCase{0, true, false, false, false},
                                           StageCase{1, true, true, true, false},
                                           StageCase{3, false, false, false, true},
                                           StageCase{4, true, true, true, false},
                                           StageCase{-2, true, true, true, false}));

TEST_F(IntroManagerTest, CracksAddUpOnAWholeGlassAndEveryBurstIsHeard) {
    intro->SetGlassSprites(1);
    EXPECT_TRUE(Shown(intro->glassSpriteRend));
    EXPECT_TRUE(Shown(intro->smallCrackSpriteRend));
    EXPECT_FALSE(Shown(intro->medCrackSpriteRend));
    intro->SetGlassSprites(2);
    EXPECT_TRUE(Shown(intro->smallCrackSpriteRend));
    EXPECT_TRUE(Shown(intro->medCrackSpriteRend));
    intro->SetGlassSprites(3);
    // The glass is already gone, yet the event is raised again: SetGlassSprites does not limit
    // bursts to one per game, so its caller has to.
    intro->SetGlassSprites(3);
    EXPECT_EQ(log.glassSmashed.size(), 2u);
}

TEST_F(IntroManagerTest, ASecondIntroManagerRemovesItself) {
    // Counted before the second manager exists; the same number afterwards shows that it left no
    // subscription behind.
    const int listeners = GameEvents::OnStartGame.SubscriberCount();
    scene.CreateObject("Second Intro Manager").AddComponent<IntroManager>();
    scene.Wake();
    // Gives the scene a frame to carry out the removal before Find looks for the object.
    backend.RunFrames(1);
    EXPECT_EQ(IntroManager::_introManager, intro);
    EXPECT_EQ(scene.Find("Second Intro Manager"), nullptr);
    EXPECT_EQ(GameEvents::OnStartGame.SubscriberCount(), listeners);
}

TEST_F(IntroManagerTest, IntrosAndPlayAllocateNothingOnceAGameHasBeenPlayed) {
    ASSERT_TRUE(StartAndPlay());
    backend.RunSeconds(3.0);
    GameEvents::ResetTheGame();
    backend.RunSeconds(2.0);
    // The first game and reset are a warm-up in which allocating is allowed. From this mark on, a
    // full round of intro, play and reset must allocate nothing, even though play lasts twice as
    // long as before.
    const auto mark = eng::CountingAllocator::Mark();
    ASSERT_TRUE(StartAndPlay());
    backend.RunSeconds(6.0);
    GameEvents::ResetTheGame();
    backend.RunSeconds(2.0);
    EXPECT_EQ(eng::CountingAllocator::Since(mark), 0u);
}

}  // namespace
