/*
 * Drives a security camera through its blend maths, idle swaying, swing onto the glass and reset,
 * judging it mostly by the rotation of its head. The blend cases call static functions with no
 * scene. The camera tests build one camera, wake it, and step a headless backend by sixtieths of a
 * second between game events, while the last tests look at the two cameras of the built scene.
 * Build has to run before a test touches the camera, since the component pointers are null until
 * then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SetPieceFixture.h"
#include "core/GameEvents.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/headless/HeadlessBackend.h"
#include "scene/SecurityCamMovement.h"

namespace {

using Rotation = SecurityCamMovement::Rotation;

// 2 atan(0.3), in degrees.
constexpr float kFocusDegrees = 33.398488f;

// One blend: start angle, target, progress and the angle expected. toValue is the z of a pose
// whose w is 1, so -0.3 stands for 2 atan(-0.3), about -33.4 degrees.
struct BlendCase {
    float fromDegrees;
    float toValue;  // a raw pose value
    float t;
    float degrees;
};

class RotationBlendTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(RotationBlendTest, BlendsTheCurrentRotationTowardsARawPose) {
    const BlendCase& c = GetParam();
    const Rotation from = SecurityCamMovement::FromDegrees(c.fromDegrees);
    // The target goes in unnormalised, with length hypot(0.3, 1) = 1.044 for the focus pose, so
    // the unit length checked next has to come from Blend itself. In the half-way case (0, 1) and
    // (-0.3, 1) mix to (-0.15, 1), which is 2 atan(-0.15) = -17.06 degrees; halving the angle
    // would give -16.70.
    const Rotation r = SecurityCamMovement::Blend(from, {c.toValue, 1.0f}, c.t);
    EXPECT_NEAR(std::hypot(r.z, r.w), 1.0f, 1e-5f);
    EXPECT_NEAR(SecurityCamMovement::ToDegrees(r), c.degrees, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Poses, RotationBlendTest,
    ::testing::Values(BlendCase{0.0f, -0.3f, 1.0f, -kFocusDegrees},   // the focus pose
                      BlendCase{0.0f, 0.3f, 1.0f, kFocusDegrees},     // mirrored
                      BlendCase{-20.0f, 0.0f, 1.0f, 0.0f},            // straight again
                      BlendCase{-20.0f, -0.3f, 0.0f, -20.0f},         // no progress yet
                      BlendCase{10.0f, -0.3f, 2.0f, -kFocusDegrees},  // progress past the end
                      // Half way there by the blend of the components, not of the angles.
                      BlendCase{0.0f, -0.3f, 0.5f, -17.07f}));

// One camera on a mount, alone in a scene.
class SecurityCameraTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Time and the random seed are global, so both are set first to make the sways repeatable. The
    // source, animator, head and disableAnimsOnPlay are in place before Wake, as waking is when
    // the camera finds its components and fits its pose to the mount's scale.
    void Build(float mountScale, bool watchesGlass) {
        eng::Time::Reset();
        eng::Random::InitState(7);
        eng::GameObject& mount = scene.CreateObject("Mount");
        mount.transform().SetLocalScale(mountScale);
        eng::GameObject& cam = scene.CreateObject("Camera", &mount);
        source = &cam.AddComponent<eng::AudioSource>();
        source->clip = &eng::AudioLibrary::Get("sfx.alarm.loop");
        source->loop = true;
        animator = &cam.AddComponent<eng::Animator>();
        head = &scene.CreateObject("Head", &cam);
        camera = &cam.AddComponent<SecurityCamMovement>();
        camera->camRotationTransform = &head->transform();
        camera->disableAnimsOnPlay = watchesGlass;
        scene.Wake();
    }
    void TearDown() override { eng::Time::Reset(); }

    eng::Scene scene;
    eng::HeadlessBackend backend{scene, kFrame};
    eng::AudioSource* source = nullptr;
    eng::Animator* animator = nullptr;
    eng::GameObject* head = nullptr;
    SecurityCamMovement* camera = nullptr;
};

TEST_F(SecurityCameraTest, WakingSetsTheSpeedRangeAndTheFocusPose) {
    Build(1.0f, true);
    EXPECT_FLOAT_EQ(camera->moveSpeedMin, 0.5f);
    EXPECT_FLOAT_EQ(camera->moveSpeedMax, 1.5f);
    EXPECT_EQ(camera->rotationFactor, 1);
    EXPECT_FLOAT_EQ(camera->maxRot.z, -0.3f);
    EXPECT_FLOAT_EQ(camera->maxRot.w, 1.0f);
    EXPECT_EQ(camera->camSource, source);
    EXPECT_EQ(camera->camAnims, animator);
    EXPECT_TRUE(camera->camIsActive);
}

TEST_F(SecurityCameraTest, AMirroredMountTurnsTheOtherWay) {
    Build(-1.0f, true);
    EXPECT_EQ(camera->rotationFactor, -1);
    EXPECT_FLOAT_EQ(camera->maxRot.z, 0.3f);
    GameEvents::EnemiesCanEscape();
    backend.RunSeconds(0.5);
    EXPECT_NEAR(head->transform().rotation(), kFocusDegrees, 0.01f);
}

// Plays 3600 frames, one minute, and compares the head with the frame before to tell turning from
// pausing. The allowed range runs from the focus angle, about -33.4, to 0.
TEST_F(SecurityCameraTest, SwaysStayWithinTheRangeWithTheMotorRunningOnlyWhileTurning) {
    Build(1.0f, false);
    float lowest = 0.0f, highest = 0.0f;
    int turning = 0, heard = 0;
    float last = head->transform().rotation();
    for (int frame = 0; frame < 60 * 60; ++frame) {
        backend.RunFrames(1);
        const float now = head->transform().rotation();
        lowest = std::min(lowest, now);
        highest = std::max(highest, now);
        if (now != last) {
            ++turning;
            heard += source->isPlaying();
        }
        // Silent while it pauses between sways.
        EXPECT_FALSE(source->isPlaying() && camera->moveWaitTimer > 0.0f);
        last = now;
    }
    EXPECT_GT(turning, 60);
    // Both counts rise in the same branch, so equality means the motor was playing in each frame
    // that turned the head.
    EXPECT_EQ(heard, turning);
    EXPECT_LT(lowest, -1.0f);
    EXPECT_GE(lowest, -kFocusDegrees - 0.01f);
    EXPECT_LE(highest, 0.01f);
}

TEST_F(SecurityCameraTest, TheFocusTakesAQuarterSecondAndTheSwayingEndsSoonAfter) {
    Build(1.0f, true);
    backend.RunSeconds(1.0);
    GameEvents::EnemiesCanEscape();
    EXPECT_FALSE(camera->camIsActive);
    backend.RunFrames(2);
    // Two frames are 0.033 s, about 13% of the quarter second, so the head must still be more than
    // a degree short of the focus pose.
    EXPECT_GT(head->transform().rotation(), -kFocusDegrees + 1.0f);
    backend.RunSeconds(0.25);
    EXPECT_NEAR(head->transform().rotation(), -kFocusDegrees, 0.01f);
    // A pause still counting down ends in one more sway, then nothing moves the camera.
    backend.RunSeconds(camera->waitMax + 1.0f / camera->moveSpeedMin + 0.5f);
    // The wait covers the longest pause, a sway at the lowest speed, 1 / 0.5 = 2 s, and half a
    // second to spare. Zero shows that the swaying routine has ended rather than idling.
    EXPECT_EQ(scene.routines().RunningCount(), 0);
}

class CameraKindTest : public SecurityCameraTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CameraKindTest, OnlyACameraThatWatchesTheGlassFocusesAndStopsItsAnimationInPlay) {
    const bool watches = GetParam();
    Build(1.0f, watches);
    GameEvents::EnemiesCanEscape();
    EXPECT_EQ(camera->camIsActive, !watches);
    GameEvents::BeginTheGameplay();
    EXPECT_EQ(animator->enabled(), !watches);
    GameEvents::ResetTheGame();
    EXPECT_TRUE(animator->enabled());
}

INSTANTIATE_TEST_SUITE_P(WatchesGlass, CameraKindTest, ::testing::Bool());

// The second reset comes with a sway already running and no frame in between, so a reset that
// merely started another routine would raise the count to 2.
TEST_F(SecurityCameraTest, EveryResetStraightensTheCameraAndLeavesOneSwayRunning) {
    Build(1.0f, true);
    for (int game = 0; game < 5; ++game) {
        backend.RunSeconds(4.0);
        GameEvents::EnemiesCanEscape();
        backend.RunSeconds(0.5);
        GameEvents::ResetTheGame();
        EXPECT_FLOAT_EQ(head->transform().rotation(), 0.0f);
        EXPECT_TRUE(camera->camIsActive);
        EXPECT_EQ(scene.routines().RunningCount(), 1);
        GameEvents::ResetTheGame();
        EXPECT_EQ(scene.routines().RunningCount(), 1);
    }
}

// In the real room: the camera by the chamber swings onto the glass, the one over the room
// ignores the burst and keeps watching through play.
class RoomCamerasTest : public SetPieceFixture {};

TEST_F(RoomCamerasTest, TheGlassCameraFocusesAtTheBurstAndTheRoomCameraKeepsSwaying) {
    ASSERT_NE(refs.glassCamera, nullptr);
    ASSERT_NE(refs.roomCamera, nullptr);
    EXPECT_TRUE(refs.glassCamera->disableAnimsOnPlay);
    EXPECT_FALSE(refs.roomCamera->disableAnimsOnPlay);
    ASSERT_TRUE(StartAndBurst());
    EXPECT_FALSE(refs.glassCamera->camIsActive);
    EXPECT_TRUE(refs.roomCamera->camIsActive);
    bool focused = false;
    // Twenty frames are a third of a second, a little more than the swing needs. Adding
    // kFocusDegrees gives zero at the unmirrored focus pose.
    for (int frame = 0; frame < 20 && !focused; ++frame) {
        backend.RunFrames(1);
        focused =
            std::fabs(refs.glassCamera->camRotationTransform->rotation() + kFocusDegrees) < 0.01f;
    }
    EXPECT_TRUE(focused);

    ASSERT_TRUE(backend.RunUntil([&] { return game->gameBeingPlayed; }, 10 * 60));
    EXPECT_FALSE(refs.glassCamera->camAnims->enabled());
    EXPECT_TRUE(refs.roomCamera->camAnims->enabled());
    const float before = refs.roomCamera->camRotationTransform->rotation();
    bool moved = false;
    // The room camera may be pausing when play begins, so its first movement gets up to 1200
    // frames, 20 s.
    for (int frame = 0; frame < 20 * 60 && !moved; ++frame) {
        backend.RunFrames(1);
        moved = refs.roomCamera->camRotationTransform->rotation() != before;
    }
    EXPECT_TRUE(moved);
}

// Both room cameras whirr as they turn: their motor source holds an audible clip.
TEST_F(RoomCamerasTest, EachCameraHasItsMotorSound) {
    for (const SecurityCamMovement* camera : {refs.glassCamera, refs.roomCamera}) {
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(camera->camSource, nullptr);
        ASSERT_NE(camera->camSource->clip, nullptr) << camera->gameObject().name();
        EXPECT_GT(camera->camSource->clip->length(), 0.5f) << camera->gameObject().name();
    }
}

}  // namespace
