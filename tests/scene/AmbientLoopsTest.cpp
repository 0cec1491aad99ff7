/*
 * Watches the room's background loops (lamp, live wire and puddle) from outside over long
 * stretches of frames. Watch advances one frame at a time, compares each frame with the one before
 * and returns totals in a LoopWatch, checking on the way that the wire's light and sound agree.
 * The tests hold those totals against bounds, not exact figures, because the loops vary. Others
 * set the lamp's animator directly, stop time, or halt and restart the loops. SetUp has to find
 * all three components first, since Watch reads its starting values from them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "SetPieceFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Light2D.h"
#include "scene/HangingLightAnims.h"
#include "scene/LiveWireRandomSpark.h"
#include "scene/PuddleDripController.h"

namespace {

// What the room's loops did over a stretch of frames.
struct LoopWatch {
    int lampSwinging = 0;  // frames with the lamp off its rest angle
    std::set<int> swingsChosen;
    int swingsEnded = 0;
    int sparkFrames = 0;
    int sparkSounds = 0;
    // Start at the opposite ends so the first spark replaces both. With no spark at all they would
    // still pass the range checks, which is why sparkSounds is checked as well.
    float quietest = 1.0f, loudest = 0.0f;
    int drips = 0;
    int dripSounds = 0;
};

class AmbientLoopsTest : public SetPieceFixture {
  protected:
    void SetUp() override {
        SetPieceFixture::SetUp();
        lamp = refs.lampSwing;
        wire = refs.liveWire;
        puddle = refs.puddle;
        ASSERT_NE(lamp, nullptr);
        ASSERT_NE(wire, nullptr);
        ASSERT_NE(puddle, nullptr);
    }

    // Starting values are taken before the first frame, so what was already under way is not
    // counted as new. The checks inside are EXPECTs because GoogleTest's fatal assertions need a
    // function returning void.
    LoopWatch Watch(double seconds) {
        LoopWatch w;
        int lastSwing = lamp->randAnimNum;
        std::uint32_t lastSerial = wire->sparkSource->playSerial();
        bool wasDripping = puddle->puddleAnims->IsInState("Drip");
        const eng::AudioSource& dripSource = *puddle->gameObject().GetComponent<eng::AudioSource>();
        std::uint32_t lastDrip = dripSource.playSerial();
        // Rounds to the nearest frame; plain truncation could lose one when the division falls
        // just below a whole number.
        const auto frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int f = 0; f < frames; ++f) {
            backend.RunFrames(1);
            if (std::fabs(lamp->transform().rotation()) > 0.01f) ++w.lampSwinging;
            // A change to 0 ends a swing, a change to another number chooses one. Going 0, 2, 0, 2
            // gives one entry in swingsChosen, one end and a swing still open.
            if (lamp->randAnimNum != lastSwing) {
                if (lamp->randAnimNum == 0)
                    ++w.swingsEnded;
                else
                    w.swingsChosen.insert(lamp->randAnimNum);
                lastSwing = lamp->randAnimNum;
            }
            if (wire->sparkLight->intensity > 0.0f) {
                ++w.sparkFrames;
                EXPECT_EQ(wire->ambientLight->color, wire->sparkLight->color);
                // A spark of 0.8, for example, must come with an ambient light of 0.6.
                EXPECT_NEAR(wire->ambientLight->intensity, 0.75f * wire->sparkLight->intensity,
                            1e-5f);
            } else {
                EXPECT_EQ(wire->ambientLight->intensity, 0.0f);
            }
            // The serial moves with each new play, so a sound that restarts before the last one
            // has ended is still noticed.
            if (wire->sparkSource->playSerial() != lastSerial) {
                ++w.sparkSounds;
                lastSerial = wire->sparkSource->playSerial();
                const float volume = wire->sparkSource->volume;
                EXPECT_NEAR(volume, wire->sparkLight->intensity / wire->maxIntensity, 1e-5f);
                w.quietest = std::min(w.quietest, volume);
                w.loudest = std::max(w.loudest, volume);
            }
            const bool dripping = puddle->puddleAnims->IsInState("Drip");
            // Adds 1 only on the frame where the state is entered, however many frames the drip
            // lasts.
            w.drips += dripping && !wasDripping;
            wasDripping = dripping;
            if (dripSource.playSerial() != lastDrip) {
                ++w.dripSounds;
                lastDrip = dripSource.playSerial();
                EXPECT_EQ(dripSource.clip, &eng::AudioLibrary::Get("sfx.drip"));
            }
        }
        return w;
    }

    HangingLightAnims* lamp = nullptr;
    LiveWireRandomSpark* wire = nullptr;
    PuddleDripController* puddle = nullptr;
};

TEST_F(AmbientLoopsTest, TheLoopsRunFromTheFirstFrameWithTheirSceneValues) {
    EXPECT_TRUE(lamp->playAnims);
    EXPECT_TRUE(wire->playSparkFx);
    EXPECT_TRUE(puddle->playAnims);
    EXPECT_EQ(lamp->lightAnims, lamp->gameObject().GetComponent<eng::Animator>());
    EXPECT_EQ(puddle->puddleAnims, puddle->gameObject().GetComponent<eng::Animator>());
    EXPECT_EQ(wire->sparkSource, wire->gameObject().GetComponent<eng::AudioSource>());
    // The wire's range comes from its spark light's intensity in the scene (0.5).
    EXPECT_FLOAT_EQ(wire->minIntensity, 0.25f);
    // Twice the scene's 0.5, as the minimum above is half of it.
    EXPECT_FLOAT_EQ(wire->maxIntensity, 1.0f);
    EXPECT_FLOAT_EQ(wire->restartChancePercentage, 20.0f);
    EXPECT_FLOAT_EQ(wire->ambientLightFraction, 0.75f);
    EXPECT_FLOAT_EQ(wire->minSparkWait, 0.05f);
    EXPECT_FLOAT_EQ(wire->maxSparkWait, 0.125f);
    EXPECT_FALSE(wire->sparkRandColour.empty());
}

TEST_F(AmbientLoopsTest, InTheMenusTheLampSwingsTheWireSparksAndThePuddleDrips) {
    const LoopWatch w = Watch(60.0);
    EXPECT_GT(w.lampSwinging, 60);
    ASSERT_FALSE(w.swingsChosen.empty());
    // The set is sorted, so its first and last elements are the lowest and highest swing chosen.
    // Both need the non-empty assertion above.
    EXPECT_GE(*w.swingsChosen.begin(), 1);
    EXPECT_LE(*w.swingsChosen.rbegin(), 3);
    // Every swing hands its number back when it is over, and the lamp comes to rest.
    EXPECT_GE(w.swingsEnded, static_cast<int>(w.swingsChosen.size()) - 1);
    EXPECT_GT(w.sparkFrames, 60);
    EXPECT_GT(w.sparkSounds, 30);
    // Between a quarter of full volume (the weakest spark) and full volume (the strongest).
    EXPECT_GE(w.quietest, 0.25f - 1e-5f);
    EXPECT_LE(w.loudest, 1.0f + 1e-5f);
    // Integer division gives 7, so on average a drip may take no longer than about eight seconds.
    EXPECT_GE(w.drips, 60 / 8);
    // Each drop is heard as it lands (the last one may still be falling).
    EXPECT_GE(w.dripSounds, w.drips - 1);
    EXPECT_LE(w.dripSounds, w.drips);
}

TEST_F(AmbientLoopsTest, TheBigSwingMakesTheLampStutterWithASnap) {
    eng::GameObject* light = lamp->gameObject().FindChild("Lamp Light");
    ASSERT_NE(light, nullptr);
    const eng::AudioSource& snap = *lamp->gameObject().GetComponent<eng::AudioSource>();
    const std::uint32_t before = snap.playSerial();
    // Sets the animator's parameters directly, so the test gets swing 2 at normal speed without
    // waiting for the lamp to choose it.
    lamp->lightAnims->SetFloat("randSpeed", 1.0f);
    lamp->lightAnims->SetInteger("randAnim", 2);
    int dark = 0;
    for (int f = 0; f < 40; ++f) {
        backend.RunFrames(1);
        // Counts dark frames, not separate flickers, so one long gap could satisfy the check
        // below; the two snaps are counted on their own.
        dark += !light->activeSelf();
    }
    EXPECT_GT(dark, 3);
    EXPECT_EQ(snap.playSerial() - before, 2u);
    backend.RunSeconds(10.0);
    EXPECT_TRUE(lamp->lightAnims->IsInState("Rest"));
    EXPECT_TRUE(light->activeSelf());
}

TEST_F(AmbientLoopsTest, TheLoopsGoOnThroughAGame) {
    ASSERT_TRUE(StartAndPlay());
    const LoopWatch w = Watch(40.0);
    EXPECT_GT(w.lampSwinging, 0);
    EXPECT_GT(w.sparkSounds, 20);
    EXPECT_GE(w.drips, 40 / 8);
}

TEST_F(AmbientLoopsTest, APausedGameHoldsEveryLoopStill) {
    // Gives the loops time to get going, so the values saved below come from a room in motion.
    backend.RunSeconds(5.0);
    eng::Time::SetTimeScale(0.0f);
    const float angle = lamp->transform().rotation();
    const float spark = wire->sparkLight->intensity;
    const std::uint32_t sparks = wire->sparkSource->playSerial();
    const float drip = puddle->puddleAnims->normalizedTime();
    // Frames still run here while scaled time stands still, so exact equality is the right test:
    // even a tiny step would be a leak.
    backend.RunSeconds(20.0);
    EXPECT_EQ(lamp->transform().rotation(), angle);
    EXPECT_EQ(wire->sparkLight->intensity, spark);
    EXPECT_EQ(wire->sparkSource->playSerial(), sparks);
    EXPECT_EQ(puddle->puddleAnims->normalizedTime(), drip);
    // The scale is global, and Watch would see no spark if it stayed at zero.
    eng::Time::SetTimeScale(1.0f);
    EXPECT_GT(Watch(20.0).sparkSounds, 0);
}

TEST_F(AmbientLoopsTest, HaltedLoopsEndAndStartAgainOnRequest) {
    lamp->HaltAnims();
    puddle->HaltAnims();
    backend.RunSeconds(20.0);  // any swing or drip under way is over
    LoopWatch w = Watch(40.0);
    EXPECT_TRUE(w.swingsChosen.empty());
    EXPECT_EQ(w.drips, 0);
    lamp->StartAnims();
    puddle->StartAnims();
    w = Watch(60.0);
    EXPECT_FALSE(w.swingsChosen.empty());
    EXPECT_GE(w.drips, 60 / 8);
}

TEST_F(AmbientLoopsTest, ResetIntPutsTheLampBackToRest) {
    // Sets the animator's parameter and the component's own number together, as ResetInt has to
    // clear both. Clearing just one would leave them disagreeing about the current swing.
    lamp->lightAnims->SetInteger("randAnim", 2);
    lamp->randAnimNum = 2;
    backend.RunFrames(2);
    ASSERT_TRUE(lamp->lightAnims->IsInState("Swing 2"));
    lamp->ResetInt();
    EXPECT_EQ(lamp->randAnimNum, 0);
    EXPECT_EQ(lamp->lightAnims->GetInteger("randAnim"), 0);
    // The parameter is already 0, but the animator needs a frame to leave the swing state.
    backend.RunFrames(1);
    EXPECT_TRUE(lamp->lightAnims->IsInState("Rest"));
}

}  // namespace
