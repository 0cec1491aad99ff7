#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "core/ScreenFader.h"
#include "platform/ui/UiImage.h"

namespace {

using testing_game::FlowFixture;

// After the launch, with the screen clear and the fader idle.
class ScreenFaderTest : public FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(RunUntilMainMenu());
    }
    ScreenFader& fader() const { return *ScreenFader::_screenFader; }
    const eng::Color& colour() const { return fader().blackoutImage->color; }
    eng::RoutineHandle FadeOut() { return fader().StartRoutine(fader().FadeOutToBlack()); }
    eng::RoutineHandle FadeIn() { return fader().StartRoutine(fader().FadeInToClear()); }
    // The fade's 1.25 s and the few closing frames of the routines.
    static void ExpectAboutAFade(double seconds) {
        EXPECT_GE(seconds, 1.25);
        EXPECT_LE(seconds, 1.25 + 5 * kFrame);
    }
    // Real seconds until the routine has ended.
    double SecondsUntilEnd(eng::RoutineHandle fade) {
        const double start = Now();
        EXPECT_TRUE(RunUntil([&] { return !fader().IsRoutineRunning(fade); }, 10.0));
        return Now() - start;
    }
};

class FadeTimeScaleTest : public ScreenFaderTest, public ::testing::WithParamInterface<float> {};

TEST_P(FadeTimeScaleTest, FadesLastOneAndAQuarterSecondsOfRealTime) {
    eng::Time::SetTimeScale(GetParam());
    const eng::RoutineHandle out = FadeOut();
    EXPECT_TRUE(fader().screenFadeCanvas->enabled());
    backend.RunSeconds(0.5);
    // Seven per second towards black: nearly there after half a second, not quite.
    EXPECT_GT(colour().a, 0.95f);
    EXPECT_LT(colour().a, 1.0f);
    ExpectAboutAFade(0.5 + SecondsUntilEnd(out));
    EXPECT_EQ(colour(), eng::Color::Black());
    EXPECT_FALSE(fader().screenFadeStarted);

    const eng::RoutineHandle in = FadeIn();
    backend.RunSeconds(0.5);
    EXPECT_GT(colour().a, 0.15f);  // three per second towards clear: slower
    EXPECT_LT(colour().a, 0.35f);
    ExpectAboutAFade(0.5 + SecondsUntilEnd(in));
    EXPECT_EQ(colour(), eng::Color::Clear());
    EXPECT_FALSE(fader().screenFadeCanvas->enabled());
}

INSTANTIATE_TEST_SUITE_P(TimeScales, FadeTimeScaleTest, ::testing::Values(1.0f, 0.25f));

TEST_F(ScreenFaderTest, AtTimeScaleZeroAFadeCompletesAtOnce) {
    eng::Time::SetTimeScale(0.0f);
    FadeOut();
    EXPECT_EQ(colour(), eng::Color::Black());
    EXPECT_FALSE(fader().screenFadeStarted);
}

TEST_F(ScreenFaderTest, AFadeAskedForWhileAnotherRunsFadesNothingAndEndsAFrameLater) {
    const eng::RoutineHandle out = FadeOut();
    backend.RunSeconds(0.2);
    const eng::RoutineHandle second = FadeOut();
    backend.RunFrames(1);
    EXPECT_FALSE(fader().IsRoutineRunning(second));
    EXPECT_TRUE(fader().IsRoutineRunning(out));
    SecondsUntilEnd(out);
    EXPECT_EQ(colour(), eng::Color::Black());

    // A fade in asked for during a fade out fades nothing but still hides the canvas.
    const eng::RoutineHandle again = FadeOut();
    backend.RunSeconds(0.3);
    FadeIn();
    EXPECT_FALSE(fader().screenFadeCanvas->enabled());
    SecondsUntilEnd(again);
    EXPECT_EQ(colour(), eng::Color::Black());
}

}  // namespace
