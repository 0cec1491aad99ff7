#include <gtest/gtest.h>

#include <vector>

#include "../core/GameFixture.h"
#include "audio/UiSoundsManager.h"
#include "content/WorldLayout.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Widget.h"
#include "ui/MobileResolutionSetter.h"
#include "ui/TargetFramerate.h"

namespace {

using testing_game::GameFixture;

// The gameplay view of the real scene on screens of every supported shape.
class DisplaySetupTest : public GameFixture {
  protected:
    void TearDown() override {
        eng::Screen::Set(1920, 1080);
        eng::Screen::SetSafeArea({0, 0, 1920, 1080});
        eng::Screen::SetResolutionScale(1.0f);
        GameFixture::TearDown();
    }
    MobileResolutionSetter& setter() const {
        return *MobileResolutionSetter::_mobileResolutionSetter;
    }
    void UseScreen(int width, float notch) {
        eng::Screen::Set(width, 1080);
        eng::Screen::SetSafeArea({notch, 0, width - 2 * notch, 1080});
        backend.RunFrames(1);  // the lens follows, and the camera with it
    }
    // A point of the world in canvas units, through the main camera.
    eng::Vec2 ToCanvas(eng::Vec2 world) const {
        return eng::Canvas::ScreenToCanvas(refs.mainCamera->WorldToScreenPoint(world));
    }
    eng::Widget::Rect RectOf(const char* name) const {
        return scene.Find(name)->GetComponent<eng::Widget>()->WorldRect();
    }
};

TEST_F(DisplaySetupTest, TheViewKeepsThePlayerAndTheLanesClearOfTheControls) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    backend.RunSeconds(3.0);  // the blend to the gameplay camera is over
    scene.Find("Grenade Holder")->transform().SetLocalScale(1.0f);
    scene.Find("Reload Button")->SetActive(true);
    const struct {
        int width;
        float notch;
        bool zoomed;  // narrower than 16:9: the view widens
    } screens[] = {{1440, 0, true},   {1620, 0, true},  {1920, 0, false},
                   {2340, 90, false}, {2520, 0, false}, {2520, 110, false}};
    const char* controls[] = {"Aim Slider", "Grenade Button", "Reload Button", "Fire Button",
                              "Pause Button"};
    std::vector<eng::SpriteRenderer*> parts;
    refs.mainCharacter->GetComponentsInChildren<eng::SpriteRenderer>(parts, false);
    for (const auto& s : screens) {
        SCOPED_TRACE(s.width);
        UseScreen(s.width, s.notch);
        EXPECT_EQ(refs.mainCamera->orthographicSize, refs.mainCamCm->orthographicSize);
        if (s.zoomed)
            EXPECT_GT(refs.mainCamCm->orthographicSize, layout::kGameplayLens);
        else
            EXPECT_EQ(refs.mainCamCm->orthographicSize, layout::kGameplayLens);

        // Every drawn part of the character, and the lanes from its front to the middle of
        // the room, a creature's legs and body above each lane's feet.
        std::vector<eng::Vec2> points;
        for (const eng::SpriteRenderer* part : parts) {
            if (!part->enabled || !part->sprite || part->sortingLayerID != parts[0]->sortingLayerID)
                continue;
            eng::Vec2 lo, hi;
            part->GetBounds(lo, hi);
            for (eng::Vec2 corner : {lo, hi, eng::Vec2{lo.x, hi.y}, eng::Vec2{hi.x, lo.y}})
                points.push_back(corner);
        }
        for (int lane = 0; lane < layout::kLaneCount; ++lane)
            for (float x = layout::kPlayerFeet.x + 1.0f; x <= 0.0f; x += 0.25f)
                for (float up : {0.25f, 0.75f, 1.5f})
                    points.push_back({x, layout::kLaneFeetY[lane] + up * layout::kLaneScale[lane]});
        for (const char* control : controls) {
            const eng::Widget::Rect r = RectOf(control);
            for (const eng::Vec2 p : points)
                EXPECT_FALSE(r.Contains(ToCanvas(p)))
                    << control << " covers (" << p.x << ", " << p.y << ")";
        }
        // The player is in the view.
        const eng::Vec2 feet = ToCanvas(layout::kPlayerFeet);
        const eng::Widget::Rect view = refs.hudCanvas->CanvasRect();
        EXPECT_TRUE(view.Contains(feet));
    }
}

TEST_F(DisplaySetupTest, TheLensGrowsOnlyBelowTheWideScreens) {
    const MobileResolutionSetter& s = setter();
    float last = s.LensSizeFor(1440, 1080, 0.0f);
    for (int width = 1460; width <= 2600; width += 20) {
        const float lens = s.LensSizeFor(width, 1080, 0.0f);
        EXPECT_LE(lens, last) << width;  // never grows as the screen widens
        last = lens;
    }
    // 16:9 and 16:10 phones in portrait-turned landscape keep the gameplay lens; a notch on a
    // wide phone does too.
    EXPECT_EQ(s.LensSizeFor(1920, 1080, 0.0f), layout::kGameplayLens);
    EXPECT_EQ(s.LensSizeFor(2520, 1080, 110.0f), layout::kGameplayLens);
    EXPECT_GT(s.LensSizeFor(1440, 1080, 0.0f), layout::kGameplayLens);
    // The same shape at another resolution gives the same lens.
    EXPECT_FLOAT_EQ(s.LensSizeFor(1440, 1080, 0.0f), s.LensSizeFor(2048, 1536, 0.0f));
}

TEST_F(DisplaySetupTest, PlusAndMinusStepTheResolutionScaleWithinItsRange) {
    MobileResolutionSetter& s = setter();
    const eng::Slider& gauge = *s.gfxSettingSlider;
    const UiSoundsManager& sounds = *UiSoundsManager::_uiSoundsManager;
    const struct {
        float from;
        bool up;
        float to;
        bool sound;
    } steps[] = {{0.95f, true, 1.0f, true},  {1.0f, true, 1.0f, false},  {0.5f, false, 0.5f, false},
                 {0.55f, false, 0.5f, true}, {0.52f, false, 0.5f, true}, {0.72f, true, 0.77f, true},
                 {0.98f, true, 1.0f, true},  {0.8f, false, 0.75f, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << step.from << (step.up ? " +" : " -"));
        eng::Screen::SetResolutionScale(step.from);
        const std::uint32_t plays = sounds.uiSourceTransitions->playSerial();
        if (step.up)
            s.IncreaseDpi();
        else
            s.DecreaseDpi();
        EXPECT_FLOAT_EQ(eng::Screen::resolutionScale(), step.to);
        EXPECT_EQ(sounds.uiSourceTransitions->playSerial(), plays + (step.sound ? 1u : 0u));
        if (step.sound) {
            EXPECT_FLOAT_EQ(gauge.value(), step.to);
        }
    }
    eng::Screen::SetResolutionScale(0.85f);
    s.UpdateGfxSlider();  // as the save manager does after setting a stored scale
    EXPECT_FLOAT_EQ(gauge.value(), 0.85f);
}

TEST(TargetFramerateTest, TheFrameRateIsSetWhenItsObjectWakes) {
    eng::Scene scene;
    eng::Screen::SetTargetFrameRate(60);
    scene.CreateObject("Frame Rate").AddComponent<TargetFramerate>().targetFps = 30;
    scene.Wake();
    EXPECT_EQ(eng::Screen::targetFrameRate(), 30);
    eng::Screen::SetTargetFrameRate(60);
}

}  // namespace
