#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/camera/Screen.h"
#include "platform/core/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widget.h"
#include "tests/core/GameFixture.h"

namespace {

using testing_game::GameFixture;

// The thumb controls, from 4:3 to 21:9, with and without a notch: inside the safe area, and
// at least 140 canvas units (9 mm on a phone) apart.
class ControlsLayoutTest : public GameFixture {
  protected:
    void TearDown() override {
        eng::Screen::Set(1920, 1080);
        eng::Screen::SetSafeArea({0, 0, 1920, 1080});
        GameFixture::TearDown();
    }
    eng::Widget::Rect RectOf(const char* name) {
        return scene.Find(name)->GetComponent<eng::Widget>()->WorldRect();
    }
    static float Gap(const eng::Widget::Rect& a, const eng::Widget::Rect& b) {
        const float dx = std::max({0.0f, b.x - (a.x + a.width), a.x - (b.x + b.width)});
        const float dy = std::max({0.0f, b.y - (a.y + a.height), a.y - (b.y + b.height)});
        return std::max(dx, dy);
    }
    static bool Overlap(const eng::Widget::Rect& a, const eng::Widget::Rect& b) {
        const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
        const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
        return w > 0.5f && h > 0.5f;
    }
    static bool Inside(const eng::Widget::Rect& r, const eng::Widget::Rect& area) {
        return r.x >= area.x - 0.01f && r.y >= area.y - 0.01f &&
               r.x + r.width <= area.x + area.width + 0.01f &&
               r.y + r.height <= area.y + area.height + 0.01f;
    }
};

TEST_F(ControlsLayoutTest, ThumbControlsFitAndKeepApartAtEveryAspect) {
    scene.Find("Grenade Holder")->transform().SetLocalScale(1.0f);  // as while a grenade is held
    const struct {
        int width;
        float notch;  // pixels taken off each side
    } screens[] = {{1440, 0}, {1920, 0}, {2520, 0}, {2520, 110}, {2340, 90}};
    const char* controls[] = {"Aim Slider", "Grenade Button", "Reload Button", "Fire Button"};
    const char* hud[] = {"Ammo Rounds", "Ammo Clips", "Hearts", "Shouts"};
    for (const auto& s : screens) {
        eng::Screen::Set(s.width, 1080);
        eng::Screen::SetSafeArea({s.notch, 0, s.width - 2 * s.notch, 1080});
        const eng::Widget::Rect area = refs.hudCanvas->CanvasRect();
        std::vector<eng::Widget::Rect> rects;
        for (const char* name : controls) {
            rects.push_back(RectOf(name));
            EXPECT_TRUE(Inside(rects.back(), area)) << name << " at " << s.width;
        }
        for (const char* name : hud) EXPECT_TRUE(Inside(RectOf(name), area)) << name;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_GE(Gap(rects[i], rects[j]), 140.0f - 0.01f)
                    << controls[i] << " and " << controls[j] << " at " << s.width;
        // The grenade button stays between the thumbs, the fire button is the largest.
        EXPECT_GT(rects[1].x, rects[0].x + rects[0].width);
        EXPECT_LT(rects[1].x + rects[1].width, rects[2].x);
        EXPECT_GE(rects[3].width * rects[3].height, 2.0f * rects[2].width * rects[2].height);
    }
}

// Nothing of the HUD or the home screen overlaps anything else of it, and everything stays on
// the screen, from 4:3 to 21:9: the clock and the score, the weapon and its ammunition, each
// kind of shout in its own place, the home screen's columns round the chamber.
TEST_F(ControlsLayoutTest, HudShoutsAndHomeScreenKeepClearOfEachOtherAtEveryAspect) {
    std::vector<std::vector<const char*>> groups = {
        {"Clock Minutes", "Clock Colon 1", "Clock Seconds", "Clock Colon 2", "Clock Hundredths",
         "Score Label", "Score Value", "Kills Label", "Kill Count", "Pause Button", "Ammo Icon",
         "Ammo Rounds", "Ammo Slash", "Ammo Clips", "Weapon Picture", "Weapon Name", "Hearts"},
        {"Small Shout", "Medium Shout", "Big Shout", "Danger Shout", "Hurt Shout", "Streak Shout"},
        {"Game Title", "Currency Pill", "Play Button", "Mood Panel", "Credits Button",
         "Music Button", "Sounds Button", "Colours Button", "Settings Button", "Shop Button",
         "Hiscores Button", "Badges Button", "How To Play Button"},
    };
    if (eng::Application::CanQuit()) groups.back().push_back("Quit Button");
    for (const int width : {1440, 1920, 2520}) {
        eng::Screen::Set(width, 1080);
        const eng::Widget::Rect screen{0.0f, 0.0f, static_cast<float>(width), 1080.0f};
        for (const auto& group : groups) {
            std::vector<eng::Widget::Rect> rects;
            for (const char* name : group) {
                rects.push_back(RectOf(name));
                EXPECT_TRUE(Inside(rects.back(), screen)) << name << " at " << width;
            }
            for (std::size_t i = 0; i < rects.size(); ++i)
                for (std::size_t j = i + 1; j < rects.size(); ++j)
                    EXPECT_FALSE(Overlap(rects[i], rects[j]))
                        << group[i] << " overlaps " << group[j] << " at " << width;
        }
    }
}

}  // namespace
