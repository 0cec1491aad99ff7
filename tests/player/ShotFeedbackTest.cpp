/*
 * Checks the feedback around a shot: camera shake, flash colour, muzzle light and flame glow, plus
 * the hits that flames report and where the bullet catcher stands. The shake tests start a shake
 * directly, by a game event or by a shot, and read gain and timer from the shaker. The tests that
 * fire start a game first and wait until the gun may shoot. Gain and length of a shake vary by
 * chance, so they are held to ranges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PlayerFixture.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Random.h"
#include "platform/render/Light2D.h"
#include "player/BulletDistancePositioner.h"
#include "player/CameraShaker.h"
#include "player/FlashIntensityListener.h"
#include "player/GunNozzleFlair.h"

namespace {

using testing_game::PlayerFixture;

class ShotFeedbackTest : public PlayerFixture {
  protected:
    CameraShaker& shaker() { return *CameraShaker::_cameraShaker; }
    // Seconds until the running shake has ended.
    double ShakeLength() {
        const double start = eng::Time::time();
        // The limit ends the wait if the shake never does; the time returned is then the whole
        // wait, far above the upper bounds the callers check.
        backend.RunUntil([this] { return !shaker().camIsShaking; }, 10 * 60);
        return eng::Time::time() - start;
    }
};

// Amplitude and time are the least a shake of this size may have, and a quarter more is the most:
// size 2 gives a gain of 4 to 5 and a time of 0.225 to 0.28125 s.
struct ShakeCase {
    int size;
    float amplitude;
    float time;
};

class ShakeSizeTest : public ShotFeedbackTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(ShakeSizeTest, AmplitudeAndLengthWithinAQuarterAboveTheSize) {
    const ShakeCase& c = GetParam();
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        eng::Random::InitState(seed);
        shaker().StartCamShake(c.size);
        const float gain = shaker().cam->amplitudeGain;
        EXPECT_GE(gain, c.amplitude);
        EXPECT_LE(gain, c.amplitude * 1.25f);
        // The shake's routine takes off the present frame's step as it starts.
        const float timer = shaker().shakeTimer + eng::Time::deltaTime();
        EXPECT_GE(timer, c.time - 1e-6f);
        EXPECT_LE(timer, c.time * 1.25f + 1e-6f);
        const double length = ShakeLength();
        // Time moves in whole frames, so the measured length may be a frame short or two frames
        // long: size 1 may last from about 0.133 to 0.221 s.
        EXPECT_GE(length, c.time - 1.0 / 60.0 - 1e-4);
        EXPECT_LE(length, c.time * 1.25 + 2.0 / 60.0);
        EXPECT_EQ(shaker().cam->amplitudeGain, 0.0f);
    }
}

// Sizes 0 and 9 are expected to shake just as size 1 does.
INSTANTIATE_TEST_SUITE_P(Sizes, ShakeSizeTest,
                         ::testing::Values(ShakeCase{1, 2.0f, 0.15f}, ShakeCase{2, 4.0f, 0.225f},
                                           ShakeCase{3, 7.0f, 0.3f}, ShakeCase{4, 12.0f, 1.25f},
                                           ShakeCase{0, 2.0f, 0.15f}, ShakeCase{9, 2.0f, 0.15f}));

TEST_F(ShotFeedbackTest, TheSettingScalesShakesAndZeroTurnsThemOff) {
    shaker().camShakeSettingFraction = 0.0f;
    shaker().StartCamShake(4);
    EXPECT_FALSE(shaker().camIsShaking);
    EXPECT_EQ(shaker().cam->amplitudeGain, 0.0f);

    shaker().camShakeSettingFraction = 0.5f;
    shaker().StartCamShake(4);
    // Half of size 4: the gain starts at 12 * 0.5 = 6 and may reach 7.5, the time starts at 1.25 *
    // 0.5 = 0.625 and may reach 0.78125.
    EXPECT_GE(shaker().cam->amplitudeGain, 6.0f);
    EXPECT_LE(shaker().cam->amplitudeGain, 7.5f);
    EXPECT_GE(shaker().shakeTimer + eng::Time::deltaTime(), 0.625f);
    EXPECT_LE(shaker().shakeTimer + eng::Time::deltaTime(), 0.78125f);
}

TEST_F(ShotFeedbackTest, ANewShakeReplacesTheRunningOne) {
    shaker().StartCamShake(4);
    // A size 4 shake lasts at least 1.25 s, so it is still running here. Afterwards size 1's
    // limits must hold: 2 * 1.25 for the gain and 0.15 * 1.25 for the time.
    backend.RunSeconds(0.2);
    shaker().StartCamShake(1);
    EXPECT_LE(shaker().cam->amplitudeGain, 2.5f);
    EXPECT_LE(shaker().shakeTimer, 0.1875f);
    EXPECT_LE(ShakeLength(), 0.1875 + 2.0 / 60.0);
}

TEST_F(ShotFeedbackTest, TheGrenadeBlastShakesHugely) {
    GameEvents::GrenadeBlastImpact();
    EXPECT_GE(shaker().cam->amplitudeGain, 12.0f);
    EXPECT_GE(shaker().shakeTimer + eng::Time::deltaTime(), 1.25f);
}

TEST_F(ShotFeedbackTest, APistolShotShakesSmallAndTheRifleMedium) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    ASSERT_TRUE(backend.RunUntil([this] { return changer().canFireWeapon; }, 60));
    Tap();
    EXPECT_LE(shaker().cam->amplitudeGain, 2.5f);
    ASSERT_NO_FATAL_FAILURE(Give(kRifle));
    Tap();
    EXPECT_GE(shaker().cam->amplitudeGain, 4.0f);
    EXPECT_LE(shaker().cam->amplitudeGain, 5.0f);
}

TEST_F(ShotFeedbackTest, FlashSettingHalvesTheValueAndKeepsHueAndSaturation) {
    FlashIntensityListener& listener =
        *weapon(kPistol).gameObject().GetComponentInChildren<FlashIntensityListener>(true);
    eng::Light2D& light = *listener.flashLighting;
    const eng::Color before = light.color;
    GameEvents::ChangeFlashIntensity(0.5f);
    // The same factor on all three channels keeps their ratios, and with them hue and saturation.
    EXPECT_NEAR(light.color.r, before.r * 0.5f, 1e-5f);
    EXPECT_NEAR(light.color.g, before.g * 0.5f, 1e-5f);
    EXPECT_NEAR(light.color.b, before.b * 0.5f, 1e-5f);
    EXPECT_EQ(data->currentFlashIntensity, 0.5f);
    // Going back to 1 must bring back the first colour, so the setting has to scale the original;
    // scaling the current colour would leave it at half.
    GameEvents::ChangeFlashIntensity(1.0f);
    EXPECT_NEAR(light.color.r, before.r, 1e-5f);
    EXPECT_NEAR(light.color.g, before.g, 1e-5f);
    EXPECT_NEAR(light.color.b, before.b, 1e-5f);
}

TEST_F(ShotFeedbackTest, AMuzzleFlashLightsUpAndGoesDark) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    ASSERT_TRUE(backend.RunUntil([this] { return changer().canFireWeapon; }, 60));
    const eng::Light2D& light = *weapon(kPistol)._gunNozzleFlair->nozzleLight;
    Tap();
    EXPECT_TRUE(light.enabled);
    EXPECT_GT(light.intensity, 0.5f);
    backend.RunSeconds(0.2);
    EXPECT_EQ(light.intensity, 0.0f);
}

TEST_F(ShotFeedbackTest, PuttingTheFlamethrowerAwayEndsItsGlowAfterTheFade) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    ASSERT_NO_FATAL_FAILURE(Give(kFlamethrower));
    GunNozzleFlair& flair = *weapon(kFlamethrower)._gunNozzleFlair;
    PressFire();
    backend.RunSeconds(0.4);
    EXPECT_TRUE(flair.nozzleAnims->enabled());
    // Fire is still held, so the change of weapon alone must end the flames: the light goes out at
    // once, the animator only after the fade.
    changer().UpdateWeaponType(kPistol);
    EXPECT_TRUE(flair.endFlames);
    EXPECT_FALSE(flair.nozzleLight->enabled);
    backend.RunSeconds(0.5);
    EXPECT_FALSE(flair.nozzleAnims->enabled());
    ReleaseFire();
}

TEST_F(ShotFeedbackTest, ReleasingTheFlameOnlyFadesTheGlow) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    ASSERT_NO_FATAL_FAILURE(Give(kFlamethrower));
    GunNozzleFlair& flair = *weapon(kFlamethrower)._gunNozzleFlair;
    PressFire();
    backend.RunSeconds(0.4);
    ReleaseFire();
    backend.RunSeconds(0.5);
    // Unlike a change of weapon, a release leaves the animator enabled, back in its idle state.
    EXPECT_TRUE(flair.nozzleAnims->enabled());
    EXPECT_EQ(flair.nozzleAnims->currentStateName(), "idle");
}

TEST_F(ShotFeedbackTest, FlameParticlesHitWhatTheyTouchAsFlameHits) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    // This comes before the targets are made, since it disables the colliders present at the call.
    ClearTheRange();
    ASSERT_NO_FATAL_FAILURE(Give(kFlamethrower));
    eng::GameObject& enemy = Target("EnemyBody", 2.5f);
    Target("EnemyBody", 8.0f);
    PressFire();
    backend.RunSeconds(0.5);
    ReleaseFire();
    // With no hits the loop below would pass without checking anything.
    ASSERT_FALSE(shots.hits.empty());
    for (const auto& hit : shots.hits) {
        EXPECT_EQ(hit.victim, &enemy);  // the flames fall short of the far one
        EXPECT_EQ(hit.kind, 4);
        EXPECT_EQ(hit.damage, weapon(kFlamethrower).damage);
        EXPECT_EQ(hit.point, eng::Vec2(0.0f, 0.0f));
    }
    EXPECT_EQ(game->enemiesHit, 0);
}

TEST_F(ShotFeedbackTest, TheBulletCatcherStandsOnTheRightEdgeOfTheView) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    BulletDistancePositioner& catcher =
        *scene.Find("Bullet Catcher")->GetComponent<BulletDistancePositioner>();
    EXPECT_NEAR(catcher.goTransform->position().x, 9.6f, 0.05f);
    for (int width : {1440, 1920, 2520}) {
        eng::Screen::Set(width, 1080);
        catcher.PositionBulletCatcher();
        // Half the view's width, from a half height of 5.4: 1440 gives 7.2, 1920 gives 9.6 and
        // 2520 gives 12.6.
        const float half = 5.4f * static_cast<float>(width) / 1080.0f;
        EXPECT_NEAR(catcher.goTransform->position().x, half, 0.05f) << width;
        EXPECT_EQ(catcher.goTransform->position().y, catcher.posDefault.y);
    }
    eng::Screen::Set(1920, 1080);
}

}  // namespace
