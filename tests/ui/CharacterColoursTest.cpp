/*
 * Checks that picking a hair or skin colour reaches what shows it: the character's sprites, the
 * preview images, the stored colour values and the frame round the chosen swatch. The fixture
 * opens the colour page of the game's scene from the main menu, and a tap on a swatch then sends
 * its colour and button id out as an event. The last test builds a small scene by hand and raises
 * those events directly. Results are read right after a tap or event, with no frame run in between
 * by the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/FlowFixture.h"
#include "core/GlobalData.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"
#include "ui/HairColourChangeListener.h"
#include "ui/HairSelectorImage.h"
#include "ui/MainMenuOptions.h"
#include "ui/SkinColourChangeListener.h"
#include "ui/SkinSelectorImage.h"

namespace {

using testing_game::FlowFixture;

// The colour page opened from the main menu of the real scene.
class CharacterColoursTest : public FlowFixture {
  protected:
    // Ends on the colour page, not the home screen. The tap needs the menu to be up, and a fatal
    // failure in the wait stops the set-up before it.
    void SetUp() override {
        FlowFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(RunUntilMainMenu());
        Tap(*scene.Find("Colours Button")->GetComponent<eng::Button>());
    }
    MainMenuOptions& menu() const { return *MainMenuOptions::_mainMenuOptions; }
    // The palette's swatches, in button order.
    std::vector<eng::Button*> Swatches(const char* palette) const {
        // A swatch's index in this list is used as its button id, so the children must come back
        // in that order.
        std::vector<eng::Button*> buttons;
        scene.Find(palette)->GetComponentsInChildren<eng::Button>(buttons);
        return buttons;
    }
    eng::Color SpriteColour(const char* path) const {
        eng::GameObject* go = refs.mainCharacter;
        std::string rest = path;
        // Walks down one child per pass: "Torso/Head/Hair" steps to Torso, leaving "Head/Hair",
        // then to Head and to Hair. With no slash left, substr takes the whole rest.
        while (!rest.empty()) {
            const std::size_t slash = rest.find('/');
            go = go->FindChild(rest.substr(0, slash));
            // The last name needs its own case: npos + 1 wraps to 0, so substr would return the
            // same name again and the loop would not end.
            rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
        }
        return go->GetComponent<eng::SpriteRenderer>()->color;
    }
    eng::Color ImageColour(const char* name) const {
        return scene.Find(name)->GetComponent<eng::UiImage>()->color;
    }
    static eng::Vec2 Centre(const eng::Widget& w) {
        const eng::Widget::Rect r = w.WorldRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    static void ExpectValues(const ColourValues& values, eng::Color c) {
        EXPECT_EQ(values, (ColourValues{c.r, c.g, c.b, c.a}));
    }
};

TEST_F(CharacterColoursTest, ThePageOpensFromTheMenuAndBackReturns) {
    EXPECT_TRUE(menu().characterSettingsCanvas->enabled());
    EXPECT_TRUE(menu().customizerActive);
    EXPECT_FALSE(menu().homeMenuCanvas->enabled());
    // A popup over the page hides it, and brings it back when it closes.
    GameEvents::ShowRewardPopup(true);
    // While the popup is up neither canvas shows. Closing it must bring back the page that was
    // open, with the home menu still hidden.
    EXPECT_FALSE(menu().characterSettingsCanvas->enabled());
    EXPECT_FALSE(menu().homeMenuCanvas->enabled());
    GameEvents::ShowRewardPopup(false);
    EXPECT_TRUE(menu().characterSettingsCanvas->enabled());
    EXPECT_FALSE(menu().homeMenuCanvas->enabled());

    Tap(*scene.Find("Colours Back")->GetComponent<eng::Button>());
    EXPECT_FALSE(menu().characterSettingsCanvas->enabled());
    EXPECT_FALSE(menu().customizerActive);
    EXPECT_TRUE(menu().homeMenuCanvas->enabled());
}

TEST_F(CharacterColoursTest, TheFramesStartOnTheDefaultButtonsInTheDefaultColours) {
    const HairSelectorImage& hair = *HairSelectorImage::_hairSelectorImage;
    const SkinSelectorImage& skin = *SkinSelectorImage::_skinSelectorImage;
    EXPECT_EQ(hair.currentButtonId, 8);
    EXPECT_EQ(skin.currentButtonId, 2);
    EXPECT_EQ(Centre(*hair.selectorRect), Centre(*hair.buttons[8]));
    EXPECT_EQ(Centre(*skin.selectorRect), Centre(*skin.buttons[2]));
    EXPECT_GE(Swatches("Hair Palette").size(), 9u);
    EXPECT_GE(Swatches("Skin Palette").size(), 3u);
    // The default buttons offer the default colours, which the character wears.
    EXPECT_EQ(Swatches("Hair Palette")[8]->gameObject().GetComponent<eng::UiImage>()->color,
              data->hairColorDefault);
    EXPECT_EQ(Swatches("Skin Palette")[2]->gameObject().GetComponent<eng::UiImage>()->color,
              data->skinColourDefault);
    EXPECT_EQ(SpriteColour("Torso/Head/Hair"), data->hairColorDefault);
    EXPECT_EQ(SpriteColour("Torso/Head"), data->skinColourDefault);
}

TEST_F(CharacterColoursTest, APickTintsTheCharacterAndThePreviewAndMovesTheFrame) {
    // One row for each palette, so a single loop checks both. The member pointer selects the
    // values in GlobalData, and the functions look up the selector at the time of the check.
    const struct {
        const char* palette;
        int button;
        std::vector<const char*> parts;
        const char* preview;
        ColourValues GlobalData::*values;
        const eng::Widget* (*frame)();
        int (*picked)();
    } picks[] = {
        {"Hair Palette",
         3,
         {"Torso/Head/Hair"},
         "Preview Hair",
         &GlobalData::currentHairColourValues,
         [] {
             // The cast gives the lambda exactly the return type of the function pointer in the
             // table, which the conversion requires.
             return static_cast<const eng::Widget*>(
                 HairSelectorImage::_hairSelectorImage->selectorRect);
         },
         [] { return HairSelectorImage::_hairSelectorImage->currentButtonId; }},
        {"Skin Palette",
         0,
         {"Torso/Head", "Torso/Aim/Recoil/Arm Front/Forearm Front/Hand Front",
          "Torso/Aim/Recoil/Arm Back/Forearm Back/Hand Back"},
         "Preview Head",
         &GlobalData::currentSkinColourValues,
         [] {
             return static_cast<const eng::Widget*>(
                 SkinSelectorImage::_skinSelectorImage->selectorRect);
         },
         [] { return SkinSelectorImage::_skinSelectorImage->currentButtonId; }},
    };
    for (const auto& pick : picks) {
        SCOPED_TRACE(pick.palette);
        eng::Button& swatch = *Swatches(pick.palette)[static_cast<std::size_t>(pick.button)];
        // The expected colour is read off the swatch itself, so the test holds whatever colours
        // the palette has.
        const eng::Color colour = swatch.gameObject().GetComponent<eng::UiImage>()->color;
        Tap(swatch);
        for (const char* part : pick.parts) EXPECT_EQ(SpriteColour(part), colour) << part;
        EXPECT_EQ(ImageColour(pick.preview), colour);
        ExpectValues(data->*pick.values, colour);
        EXPECT_EQ(pick.picked(), pick.button);
        EXPECT_EQ(Centre(*pick.frame()), Centre(swatch));
    }
    // The other kind keeps its colour.
    EXPECT_EQ(SpriteColour("Torso/Head/Hair"),
              Swatches("Hair Palette")[3]->gameObject().GetComponent<eng::UiImage>()->color);

    // The defaults (and a loaded save) come through the same events.
    data->SetDefaultHairAndSkinColour();
    // The picks above left buttons 3 and 0 chosen; the defaults must undo both, which moves the
    // hair frame back to button 8.
    EXPECT_EQ(SpriteColour("Torso/Head/Hair"), data->hairColorDefault);
    EXPECT_EQ(SpriteColour("Torso/Head"), data->skinColourDefault);
    EXPECT_EQ(Centre(*HairSelectorImage::_hairSelectorImage->selectorRect),
              Centre(*Swatches("Hair Palette")[8]));
    ExpectValues(data->currentSkinColourValues, data->skinColourDefault);
}

// No fixture and no character here: one object has a sprite and no image, the other an image and
// no sprite, so each listener must cope with the missing one.
TEST(ColourListenerTest, AListenerRecoloursWhatItHasAndAnUnknownButtonMovesNothing) {
    eng::Scene scene;
    GlobalData& data = scene.CreateObject("Global Data").AddComponent<GlobalData>();
    eng::GameObject& spriteOnly = scene.CreateObject("Sprite Only");
    eng::SpriteRenderer& sprite = spriteOnly.AddComponent<eng::SpriteRenderer>();
    spriteOnly.AddComponent<HairColourChangeListener>();
    eng::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<eng::Canvas>();
    eng::GameObject& imageOnly = scene.CreateObject("Image Only", &canvas);
    eng::UiImage& image = imageOnly.AddComponent<eng::UiImage>();
    imageOnly.AddComponent<SkinColourChangeListener>();
    eng::GameObject& frame = scene.CreateObject("Frame", &canvas);
    frame.AddComponent<eng::UiImage>();
    SkinSelectorImage& selector = frame.AddComponent<SkinSelectorImage>();
    // With a single button, id 0 is the one valid pick and 5 lies outside the list.
    selector.buttons = {&image};
    scene.Wake();

    const eng::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    // Alpha 0.5 differs from red's 1.0, so a listener that ignored alpha would fail.
    const eng::Color blue{0.0f, 0.0f, 1.0f, 0.5f};
    GameEvents::NewHairColour(red, 1);
    GameEvents::NewSkinColour(blue, 0);
    EXPECT_EQ(sprite.color, red);
    EXPECT_EQ(image.color, blue);
    EXPECT_EQ(data.currentHairColourValues, (ColourValues{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(data.currentSkinColourValues, (ColourValues{0.0f, 0.0f, 1.0f, 0.5f}));
    EXPECT_EQ(selector.currentButtonId, 0);

    const eng::Vec2 at = frame.GetComponent<eng::UiImage>()->anchoredPosition;
    GameEvents::NewSkinColour(red, 5);  // no such button: the frame and the pick stay
    EXPECT_EQ(frame.GetComponent<eng::UiImage>()->anchoredPosition, at);
    EXPECT_EQ(selector.currentButtonId, 0);
}

}  // namespace
