#include <gtest/gtest.h>

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/render/Light2D.h"

namespace {

using eng::AnimatedProperty;

// A pose scrubbed by a parameter (an aim) and a light that flares and fades (a muzzle flash).
struct ScrubbedRig {
    eng::AnimatorController c{"scrub"};
    eng::Scene scene;
    eng::HeadlessBackend backend{scene, 1.0f / 60.0f};
    eng::GameObject& root = scene.CreateObject("rig");
    eng::GameObject& arm = scene.CreateObject("Arm", &root);
    eng::GameObject& flash = scene.CreateObject("Flash", &root);
    eng::Light2D& light = flash.AddComponent<eng::Light2D>();
    eng::Animator& animator = root.AddComponent<eng::Animator>();

    ScrubbedRig() {
        c.AddFloat("aim", 0.5f);
        c.AddTrigger("flare");
        auto& aim = c.AddClip("aim", 2.0f, false);
        aim.AddCurve("Arm", AnimatedProperty::Rotation, {{0.0f, -40.0f}, {2.0f, 40.0f}});
        auto& flare = c.AddClip("flare", 0.5f, false);
        flare.AddCurve("Flash", AnimatedProperty::LightIntensity, {{0.0f, 2.0f}, {0.5f, 0.0f}});
        c.AddState("aim", &aim).TimeParameter("aim");
        c.AddState("flare", &flare);
        c.AddTransition("aim", "flare").If("flare");
        c.AddTransition("flare", "aim").ExitTime(1.0f);
        light.intensity = 0.25f;
        animator.controller = &c;
        scene.Wake();
    }
    ~ScrubbedRig() { eng::Time::Reset(); }
};

TEST(AnimatorScrubTest, AStateWithATimeParameterStandsWhereTheParameterPutsIt) {
    ScrubbedRig rig;
    rig.backend.RunFrames(30);
    EXPECT_FLOAT_EQ(rig.arm.transform().localRotation(), 0.0f);  // 0.5 of the clip
    const struct {
        float value;
        float rotation;
    } cases[] = {{0.0f, -40.0f}, {0.25f, -20.0f}, {1.0f, 40.0f}, {-3.0f, -40.0f}, {7.0f, 40.0f}};
    for (const auto& c : cases) {
        rig.animator.SetFloat("aim", c.value);
        rig.backend.RunFrames(1);
        EXPECT_FLOAT_EQ(rig.arm.transform().localRotation(), c.rotation) << c.value;
        // Time passing does not move it.
        rig.backend.RunFrames(20);
        EXPECT_FLOAT_EQ(rig.arm.transform().localRotation(), c.rotation) << c.value;
    }
}

TEST(AnimatorScrubTest, LightIntensityCurvesDriveTheLightAndComeBackToTheBoundValue) {
    ScrubbedRig rig;
    rig.backend.RunFrames(1);
    rig.animator.SetTrigger("flare");
    rig.backend.RunFrames(1);
    EXPECT_TRUE(rig.animator.IsInState("flare"));
    EXPECT_NEAR(rig.light.intensity, 2.0f, 0.1f);
    rig.backend.RunFrames(15);
    EXPECT_NEAR(rig.light.intensity, 1.0f, 0.15f);
    rig.backend.RunFrames(20);
    EXPECT_TRUE(rig.animator.IsInState("aim"));
    // The aim state does not animate the light: entering it puts back the value found at bind.
    EXPECT_FLOAT_EQ(rig.light.intensity, 0.25f);
}

// Counts the events it hears.
class Heard : public eng::Component, public eng::AnimationEventReceiver {
  public:
    int count = 0;
    void OnAnimationEvent(const eng::AnimationEvent&) override { ++count; }
};

TEST(AnimatorScrubTest, ScrubbingBackAndForthFindsEveryKeyAndFiresEventsEachTimeItPassesThem) {
    eng::AnimatorController c("sweep");
    c.AddFloat("at");
    auto& sweep = c.AddClip("sweep", 4.0f, false);
    sweep
        .AddCurve("", AnimatedProperty::PositionX,
                  {{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 10.0f}, {3.0f, 40.0f}, {4.0f, 0.0f}})
        .AddEvent(2.5f, "passed");
    c.AddState("sweep", &sweep).TimeParameter("at");
    eng::Scene scene;
    eng::HeadlessBackend backend(scene, 1.0f / 60.0f);
    eng::GameObject& root = scene.CreateObject("rig");
    eng::Animator& animator = root.AddComponent<eng::Animator>();
    Heard& heard = root.AddComponent<Heard>();
    animator.controller = &c;
    scene.Wake();
    // Each step from where the last one stood: a key found going forward must not be where the
    // search starts going back, and the event at 2.5 s fires on every pass forward over it
    // (not on a step that starts on it).
    const struct {
        float at;
        float x;
        int heard;
    } steps[] = {{0.125f, 5.0f, 0},  {0.875f, 20.0f, 1},  {0.875f, 20.0f, 1},
                 {0.375f, 10.0f, 1}, {0.8125f, 30.0f, 2}, {0.0f, 0.0f, 2},
                 {1.0f, 0.0f, 3},    {0.625f, 25.0f, 3},  {0.6875f, 32.5f, 3}};
    for (const auto& step : steps) {
        animator.SetFloat("at", step.at);
        backend.RunFrames(1);
        EXPECT_FLOAT_EQ(root.transform().localPosition().x, step.x) << step.at;
        EXPECT_EQ(heard.count, step.heard) << step.at;
    }
    eng::Time::Reset();
}

}  // namespace
