/*
 * Moves a simulated mouse over the real main menu and checks the credits roll, the hover colours
 * and the interface sounds. The fixture runs the scene to the main menu, and its helpers turn a
 * widget's rectangle into a screen pixel that is handed to the UI input. The tests note a colour
 * or a sound's play serial before a pointer move and compare it afterwards, so the order of reads
 * and moves matters. One test builds a small scene by hand instead, to reach the selected look
 * directly.
 */
#include <gtest/gtest.h>

#include "../core/FlowFixture.h"
#include "audio/UiSoundsManager.h"
#include "core/GlobalData.h"
#include "platform/ui/InputActions.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/ButtonHoverBehaviour.h"
#include "ui/CreditsScroller.h"
#include "ui/MainMenuOptions.h"
#include "ui/PauseGame.h"
#include "ui/SliderHoverBehaviour.h"

namespace {

using testing_game::FlowFixture;

// The main menu of the real scene, with a mouse that moves over it.
class MenuFixture : public FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // A fatal failure inside a helper returns only from that helper. The macro passes it on to
        // SetUp, and the test body is then skipped instead of running without a menu.
        ASSERT_NO_FATAL_FAILURE(RunUntilMainMenu());
    }
    MainMenuOptions& menu() const { return *MainMenuOptions::_mainMenuOptions; }
    eng::GameObject& Object(const char* name) const { return *scene.Find(name); }
    const eng::Button& Button(const char* name) const {
        return *Object(name).GetComponent<eng::Button>();
    }
    // Converts canvas units to pixels and turns the y axis over, because widgets measure y from
    // the bottom and the pointer from the top. With one unit per pixel on a screen 1080 high, a
    // widget at (100, 50) sized 200 by 40 gives the pixel (200, 1010). The fraction fx picks the
    // place along the width; the height is taken at the middle.
    static eng::Vec2 PixelOf(const eng::Widget& widget, float fx = 0.5f) {
        const eng::Widget::Rect r = widget.WorldRect();
        const float k = eng::Canvas::UnitsPerPixel();
        return {(r.x + r.width * fx) / k,
                static_cast<float>(eng::Screen::height()) - (r.y + r.height * 0.5f) / k};
    }
    void MouseTo(eng::Vec2 pixel) { refs.uiInput->PointerMove(eng::UiInput::kMousePointer, pixel); }
    void MouseOver(const eng::Widget& widget) { MouseTo(PixelOf(widget)); }
    // A pixel near the corner of the screen. The tests count on nothing that reacts to a hover
    // lying there.
    void MouseAway() { MouseTo({2.0f, 2.0f}); }
    const UiSoundsManager& sounds() const { return *UiSoundsManager::_uiSoundsManager; }
    // The hover sound starts a new play on the own source each time.
    std::uint32_t HoverPlays() const { return sounds().uiSource->playSerial(); }
};

class CreditsTest : public MenuFixture {
  protected:
    CreditsScroller& credits() const { return *menu()._creditsScroller; }
    float BlockY() const { return credits().goRect->anchoredPosition.y; }
};

TEST_F(CreditsTest, TheRollRisesToTheMiddleAndRestartsAfterBack) {
    Tap(Button("Credits Button"));
    EXPECT_TRUE(menu().creditsCanvas->enabled());
    EXPECT_FALSE(menu().homeMenuCanvas->enabled());
    EXPECT_TRUE(credits().isScrolling);
    const float start = credits().posDefault.y;
    // One frame of travel at 60 frames a second plus a little slack: a speed of 60 would allow
    // 1.01 units.
    const float step = credits().scrollSpeed / 60.0f + 0.01f;  // the roll moves at once
    EXPECT_NEAR(BlockY(), start, step);
    backend.RunSeconds(1.0);
    EXPECT_NEAR(BlockY(), start + credits().scrollSpeed, 2.0f);

    ASSERT_TRUE(RunUntil([&] { return credits().reachedTarget; }, 60.0));
    // The end marker stops at the middle of the screen and stays there.
    const eng::Widget::Rect end = credits().endCreditsPos->WorldRect();
    // 540 is half of a canvas 1080 units high. The marker may pass the middle by up to one frame
    // of travel before the stop is noticed, hence the speed-based tolerance.
    EXPECT_NEAR(end.y + end.height * 0.5f, 540.0f, credits().scrollSpeed / 60.0f + 0.5f);
    const float stopped = BlockY();
    backend.RunSeconds(1.0);
    EXPECT_EQ(BlockY(), stopped);
    // Reaching the target stops the movement but leaves this flag up; it falls when the page is
    // left.
    EXPECT_TRUE(credits().isScrolling);

    Tap(Button("Credits Back"));
    EXPECT_FALSE(credits().isScrolling);
    EXPECT_FALSE(menu().creditsCanvas->enabled());
    EXPECT_TRUE(menu().homeMenuCanvas->enabled());

    // Back and open again within the same frame: one roll, from the start.
    Tap(Button("Credits Button"));
    EXPECT_NEAR(BlockY(), start, step);
    backend.RunSeconds(1.0);
    EXPECT_NEAR(BlockY(), start + credits().scrollSpeed, 2.0f);
    Tap(Button("Credits Back"));
    Tap(Button("Credits Button"));
    backend.RunSeconds(1.0);
    // Had the first roll survived the Back, two would move the block together and it would be near
    // twice the scroll speed from the start by now.
    EXPECT_NEAR(BlockY(), start + credits().scrollSpeed, 2.0f);
}

TEST_F(MenuFixture, ALightLabelLightsUpOnHoverAndTheHoverSoundPlays) {
    const eng::Text& label = *Object("Settings Button").GetComponent<eng::Text>();
    // Copied by value, since the label is a reference and its colour changes with the hover.
    const eng::Color normal = label.color;
    const std::uint32_t plays = HoverPlays();
    MouseOver(Button("Settings Button"));
    EXPECT_EQ(label.color, data->buttonHighlightedColour);
    EXPECT_EQ(HoverPlays(), plays + 1);
    EXPECT_EQ(sounds().uiSource->clip, sounds().uiHoverSound);
    MouseAway();
    EXPECT_EQ(label.color, normal);
    // The button's own tint does not add to the hover colour.
    EXPECT_EQ(Object("Settings Button").GetComponent<eng::UiImage>()->DrawColor(),
              Object("Settings Button").GetComponent<eng::UiImage>()->color);
}

TEST_F(MenuFixture, ButtonsThatKeepTheirColoursStillClick) {
    // The dark label on PLAY, and the colour swatches.
    const auto expectClickOnly = [this](const eng::Graphic& graphic) {
        // Checked on entry and again on exit, because leaving could also write a wrong stored
        // colour over the graphic.
        const eng::Color before = graphic.color;
        const std::uint32_t plays = HoverPlays();
        MouseOver(graphic);
        EXPECT_EQ(graphic.color, before);
        EXPECT_EQ(HoverPlays(), plays + 1);
        MouseAway();
        EXPECT_EQ(graphic.color, before);
    };
    expectClickOnly(*refs.playButton->gameObject().GetComponent<eng::Text>());
    Tap(Button("Colours Button"));
    // Takes the pointer off the page first, so that moving to the swatch counts as a fresh entry.
    MouseAway();
    std::vector<eng::Button*> swatches;
    Object("Hair Palette").GetComponentsInChildren<eng::Button>(swatches);
    expectClickOnly(*swatches[0]->gameObject().GetComponent<eng::UiImage>());
}

TEST_F(MenuFixture, ThePauseIconTakesTheHighlightAndResumingPutsItsColourBack) {
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu());
    PauseGame& pause = *PauseGame::_pauseGameMenu;
    MouseOver(Button("Pause Button"));
    EXPECT_EQ(pause.pauseButtonImage->color, data->buttonHighlightedColour);
    // Pressed with the mouse pointer itself, so the pointer that hovers is the one that clicks.
    refs.uiInput->PointerDown(eng::UiInput::kMousePointer, PixelOf(Button("Pause Button")));
    refs.uiInput->PointerUp(eng::UiInput::kMousePointer, PixelOf(Button("Pause Button")));
    ASSERT_TRUE(pause.pauseMenuCanvas->enabled());
    // Resumed from the keyboard, with the mouse still where the pause button was.
    refs.inputActions->ActionDown("Pause");
    refs.inputActions->ActionUp("Pause");
    ASSERT_FALSE(pause.pauseMenuCanvas->enabled());
    // The pointer has not moved away, so the colour has to be put back by resuming and not by a
    // pointer exit.
    EXPECT_EQ(pause.pauseButtonImage->color, pause.pauseButtonDefaultColour);
}

TEST(ButtonHoverTest, TheSelectedLookUsesTheSelectedColour) {
    eng::Scene scene;
    GlobalData& data = scene.CreateObject("Global Data").AddComponent<GlobalData>();
    data.buttonHighlightedColour = eng::Color::Hex(0xf2c14e);
    data.buttonSelectedColour = eng::Color::Hex(0xe8edf2);
    eng::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<eng::Canvas>();
    eng::GameObject& tab = scene.CreateObject("Tab", &canvas);
    eng::UiImage& image = tab.AddComponent<eng::UiImage>();
    // The starting colour, which differs from both global ones, so a return to it cannot be
    // mistaken for either.
    image.color = eng::Color::Hex(0x3d4b63);
    ButtonHoverBehaviour& hover = tab.AddComponent<ButtonHoverBehaviour>();
    scene.Wake();
    hover.ButtonSelectedState(true);
    EXPECT_EQ(image.color, data.buttonSelectedColour);
    hover.ButtonSelectedState(false);
    EXPECT_EQ(image.color, eng::Color::Hex(0x3d4b63));
    hover.PointerOver();
    EXPECT_EQ(image.color, data.buttonHighlightedColour);
    hover.dontUseGlobalColours = true;
    hover.PointerExit();  // keeps its colours now, the highlight included
    EXPECT_EQ(image.color, data.buttonHighlightedColour);
}

TEST_F(MenuFixture, ASliderClicksOncePerEntryEvenWhenADragLeavesAndComesBack) {
    Tap(Button("Settings Button"));
    const eng::Slider& slider = *PauseGame::_pauseGameMenu->camShakeSlider;
    const SliderHoverBehaviour& hover = *slider.gameObject().GetComponent<SliderHoverBehaviour>();
    const std::uint32_t plays = HoverPlays();
    MouseTo(PixelOf(slider, 0.3f));
    EXPECT_TRUE(hover.pointerEntered);
    EXPECT_EQ(HoverPlays(), plays + 1);
    refs.uiInput->PointerDown(eng::UiInput::kMousePointer, PixelOf(slider, 0.3f));
    EXPECT_TRUE(hover.sliderBeingUsed);
    // While the slider is held, leaving it does not clear the entry, so coming back is not a new
    // one and plays no second sound.
    MouseAway();  // the drag goes on off the slider
    EXPECT_TRUE(hover.pointerEntered);
    MouseTo(PixelOf(slider, 0.6f));
    EXPECT_EQ(HoverPlays(), plays + 1);
    refs.uiInput->PointerUp(eng::UiInput::kMousePointer, PixelOf(slider, 0.6f));
    EXPECT_FALSE(hover.sliderBeingUsed);
    // Releasing ends the entry even though the pointer is still over the slider.
    EXPECT_FALSE(hover.pointerEntered);

    // A reset in the middle of a drag forgets it.
    MouseAway();
    MouseTo(PixelOf(slider, 0.5f));
    EXPECT_EQ(HoverPlays(), plays + 2);
    refs.uiInput->PointerDown(eng::UiInput::kMousePointer, PixelOf(slider, 0.5f));
    GameEvents::ResetTheGame();
    EXPECT_FALSE(hover.pointerEntered);
    EXPECT_FALSE(hover.sliderBeingUsed);
    refs.uiInput->PointerUp(eng::UiInput::kMousePointer, PixelOf(slider, 0.5f));
}

TEST_F(MenuFixture, AHoverDoesNotCutOffASelection) {
    Tap(Button("Colours Button"));  // the select sound
    const eng::AudioSource& transitions = *sounds().uiSourceTransitions;
    ASSERT_EQ(transitions.clip, sounds().uiSelectSound);
    // Without a selection still sounding, the checks below would prove nothing.
    ASSERT_TRUE(transitions.isPlaying());
    const std::uint32_t selection = transitions.playSerial();
    MouseOver(Button("Colours Back"));
    EXPECT_EQ(sounds().uiSource->clip, sounds().uiHoverSound);
    EXPECT_TRUE(transitions.isPlaying());
    // A restarted clip would also be playing; only an unchanged serial shows that it was never
    // interrupted.
    EXPECT_EQ(transitions.playSerial(), selection);
}

}  // namespace
