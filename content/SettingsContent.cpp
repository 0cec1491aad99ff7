#include <array>
#include <functional>
#include <iterator>
#include <string_view>
#include <vector>

#include "audio/MusicStateSetter.h"
#include "audio/SoundStateSetter.h"
#include "content/CanvasOrder.h"
#include "content/HomeLayout.h"
#include "content/SceneParts.h"
#include "content/WidgetKit.h"
#include "core/GlobalData.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputActions.h"
#include "platform/ui/ScrollArea.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/CreditsScroller.h"
#include "ui/HairColourButton.h"
#include "ui/HairColourChangeListener.h"
#include "ui/HairSelectorImage.h"
#include "ui/MainMenuOptions.h"
#include "ui/MobileResolutionSetter.h"
#include "ui/PauseGame.h"
#include "ui/SkinColourButton.h"
#include "ui/SkinColourChangeListener.h"
#include "ui/SkinSelectorImage.h"
#include "ui/SliderHoverBehaviour.h"
#include "ui/TargetFramerate.h"

// The pause button of the HUD and the screens behind the main menu's other buttons: the
// pause / settings screen, the character colours, the credits roll; the music, sounds and
// credits buttons of the home screen; hover feedback on every menu button; and the display
// set-up (lens by screen shape, resolution scale, frame rate).
//
// Look: centred panels ("ui.panel") over a dark veil, buttons painted light ("ui.button") and
// tinted: hazard yellow with dark labels for the main choice of a screen (RESUME), steel blue
// with lab-white labels for the others. Everything in DejaVu Sans Bold. On hover a light label
// turns hazard yellow (GlobalData.buttonHighlightedColour) and the hover click plays; buttons
// with dark labels and the colour swatches keep their colours and only click. Canvas order:
// these pages at 45, over the home screen (25) and the results (40), under the reward popup
// (50) and the fader (1000).
namespace content {

using namespace kit;

namespace {

using eng::Color;
using eng::Vec2;

// The lens keeps the player (its feet are at x -6.6, its back at -7.0) and the lanes in front
// of it right of the aim slider, which ends 48 + 150 canvas units from the left of the safe
// area, with 32 units of air. 16:9 and wider keep the gameplay lens; 4:3 zooms out.
constexpr float kClearFromX = -7.0f;
constexpr float kLeftControlsWidth = 230.0f;

// The resolution scale: full by default, a half at the least.
constexpr float kDefaultDpiScaling = 1.0f;
constexpr float kMinDpi = 0.5f;
constexpr int kTargetFps = 60;

constexpr TextStyle kHeading{80.0f, eng::Text::Face::Bold, kHazard};
constexpr TextStyle kLightLabel{40.0f, eng::Text::Face::Bold, kLabWhite};
constexpr TextStyle kDarkLabel{44.0f, eng::Text::Face::Bold, kNight, eng::Text::Align::Center,
                               false};
constexpr TextStyle kRowLabel{38.0f, eng::Text::Face::Bold, kSteelLight, eng::Text::Align::Left};
constexpr TextStyle kCaption{38.0f, eng::Text::Face::Bold, kSteelLight};

// Page buttons give hover feedback.
LabelledButton AddPageButton(eng::Scene& scene, eng::GameObject& parent, const char* name,
                             std::string_view label, Color tint, const TextStyle& style,
                             Vec2 anchor, Vec2 position, Vec2 size, std::function<void()> onClick) {
    LabelledButton made = AddButton(scene, parent, name, label, tint, style, anchor, position, size,
                                    std::move(onClick));
    AddTextHover(*made.button);
    return made;
}

// A horizontal slider: a dark track, a hazard-yellow fill up to the value and a light handle,
// with its hover sound.
eng::Slider& AddSlider(eng::Scene& scene, eng::GameObject& parent, const char* name, Vec2 anchor,
                       Vec2 position, Vec2 size, float minValue, float maxValue) {
    constexpr Vec2 kHandle{56.0f, 76.0f};
    eng::UiImage& track = AddImage(scene, parent, name, "ui.button", anchor, position, size);
    track.color = kNight;
    eng::Slider& slider = track.gameObject().AddComponent<eng::Slider>();
    slider.direction = eng::Slider::Direction::LeftToRight;
    slider.highlightedColor = Color::White();

    // The fill and the handle travel inside the track, half a handle from each end.
    eng::Widget& area =
        scene.CreateObject("Handle Area", &track.gameObject()).AddComponent<eng::Widget>();
    area.anchorMin = {0.0f, 0.0f};
    area.anchorMax = {1.0f, 1.0f};
    area.sizeDelta = {-kHandle.x, 0.0f};
    eng::UiImage& fill = AddImage(scene, area.gameObject(), "Fill", "ui.button", kLeft, {}, {});
    // From the left end of the track (half a handle before the area) to the value.
    fill.anchorMin = {0.0f, 0.2f};
    fill.anchorMax = {0.0f, 0.8f};
    fill.pivot = {1.0f, 0.5f};
    fill.sizeDelta = {kHandle.x * 0.5f, 0.0f};
    fill.color = kHazard;
    fill.raycastTarget = false;
    eng::UiImage& handle =
        AddImage(scene, area.gameObject(), "Handle", "ui.slider.handle", kCentre, {}, kHandle);
    handle.color = kLabWhite;
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    slider.targetGraphic = &handle;
    slider.SetMinValue(minValue);
    slider.SetMaxValue(maxValue);

    SliderHoverBehaviour& hover = track.gameObject().AddComponent<SliderHoverBehaviour>();
    slider.onPointerEnter = [&hover] { hover.PointerEntered(); };
    slider.onPointerExit = [&hover] { hover.PointerExit(); };
    slider.onPointerDown = [&hover] { hover.SliderInUse(); };
    slider.onPointerUp = [&hover] { hover.EndSliderUse(); };
    return slider;
}

// The pause button, top right of the HUD where the counters leave room for it.
eng::Button& BuildPauseButton(SceneRefs& refs, PauseGame& pause) {
    eng::UiImage& icon = AddImage(*refs.scene, refs.hudCanvas->gameObject(), "Pause Button",
                                  "ui.pause", kTopRight, {-24.0f, -20.0f}, {112.0f, 112.0f});
    icon.color = kLabWhite;
    icon.preserveAspect = true;
    eng::Button& button = icon.gameObject().AddComponent<eng::Button>();
    button.onClick = [&pause] { pause.PauseTheGame(); };
    AddIconHover(button, false);
    pause.pauseButtonImage = &icon;
    return button;
}

// The resolution row: a gauge between - and +, which step it; and the display set-up object.
void BuildDisplaySetup(SceneRefs& refs, eng::GameObject& panel, float y, float x, Vec2 size) {
    eng::Scene& scene = *refs.scene;
    eng::GameObject& display = scene.CreateObject("Display Setup");
    MobileResolutionSetter& resolution = display.AddComponent<MobileResolutionSetter>();
    resolution.m_cam = refs.mainCamCm;
    resolution.defaultDpiScaling = kDefaultDpiScaling;
    resolution.minDpi = kMinDpi;
    resolution.lensSizeDefault = refs.mainCamCm->orthographicSize;
    resolution.clearFromX = kClearFromX;
    resolution.leftControlsWidth = kLeftControlsWidth;
    display.AddComponent<TargetFramerate>().targetFps = kTargetFps;

    constexpr Vec2 kStep{84.0f, 76.0f};
    constexpr float kGap = 16.0f;
    eng::Slider& gauge = AddSlider(scene, panel, "Resolution Gauge", kTop, {x, y},
                                   {size.x - 2.0f * (kStep.x + kGap), size.y}, kMinDpi, 1.0f);
    gauge.SetInteractable(false);  // a gauge: the buttons step it
    gauge.disabledColor = Color::White();
    resolution.gfxSettingSlider = &gauge;
    const float stepX = size.x * 0.5f - kStep.x * 0.5f;
    AddPageButton(scene, panel, "Resolution Down", "-", kSteel, kLightLabel, kTop, {x - stepX, y},
                  kStep, [&resolution] { resolution.DecreaseDpi(); });
    AddPageButton(scene, panel, "Resolution Up", "+", kSteel, kLightLabel, kTop, {x + stepX, y},
                  kStep, [&resolution] { resolution.IncreaseDpi(); });
}

// Pause in a game, settings from the main menu: the header, the two toggles, the shake, flash
// and resolution rows, then resume and quit (in a game) or back (from the menu).
void BuildPauseMenu(SceneRefs& refs, MainMenuOptions& menu) {
    eng::Scene& scene = *refs.scene;
    const Page page = AddPage(scene, "Pause Menu", canvas_order::kPages, {920.0f, 860.0f});
    eng::GameObject& p = *page.panel;
    PauseGame& pause = page.canvas->gameObject().AddComponent<PauseGame>();
    pause.pauseMenuCanvas = page.canvas;
    pause._mainMenuOptions = &menu;
    menu._pauseSettings = &pause;

    pause.pauseMenuHeader =
        &AddText(scene, p, "Header", "Paused", kHeading, kTop, {0.0f, -50.0f}, {800.0f, 110.0f});

    constexpr Vec2 kToggle{380.0f, 100.0f};
    pause.musicText =
        AddPageButton(scene, p, "Music Toggle", "Music: ON", kSteel, kLightLabel, kTop,
                      {-205.0f, -190.0f}, kToggle, [&pause] { pause.AdjustMusic(); })
            .label;
    pause.soundsText =
        AddPageButton(scene, p, "Sounds Toggle", "Sounds: ON", kSteel, kLightLabel, kTop,
                      {205.0f, -190.0f}, kToggle, [&pause] { pause.AdjustSounds(); })
            .label;

    // Rows: the caption on the left, the control on the right.
    constexpr Vec2 kCaptionSize{390.0f, 80.0f};
    constexpr float kCaptionX = -395.0f + kCaptionSize.x * 0.5f;
    constexpr Vec2 kSliderSize{430.0f, 64.0f};
    constexpr float kSliderX = 180.0f;
    constexpr float kRows[3] = {-320.0f, -430.0f, -540.0f};
    constexpr const char* kCaptions[3] = {"Screen Shake", "Flash Intensity", "Resolution"};
    for (int i = 0; i < 3; ++i)
        AddText(scene, p, kCaptions[i], kCaptions[i], kRowLabel, kTop, {kCaptionX, kRows[i]},
                kCaptionSize);
    // Both settings default to 1, the top of their range.
    pause.camShakeSlider = &AddSlider(scene, p, "Screen Shake Slider", kTop, {kSliderX, kRows[0]},
                                      kSliderSize, 0.0f, 1.0f);
    pause.camShakeSlider->SetValueWithoutNotify(1.0f);
    pause.camShakeSlider->onValueChanged = [&pause](float) { pause.AdjustCamShake(); };
    pause.flashIntensitySlider = &AddSlider(scene, p, "Flash Intensity Slider", kTop,
                                            {kSliderX, kRows[1]}, kSliderSize, 0.0f, 1.0f);
    pause.flashIntensitySlider->SetValueWithoutNotify(1.0f);
    pause.flashIntensitySlider->onValueChanged = [&pause](float) { pause.AdjustFlashIntensity(); };
    BuildDisplaySetup(refs, p, kRows[2], kSliderX, kSliderSize);

    // In a game: resume (the main choice) and quit. From the menu: back, in the middle.
    constexpr Vec2 kChoice{380.0f, 110.0f};
    const LabelledButton resume =
        AddPageButton(scene, p, "Resume", "RESUME", kHazard, kDarkLabel, kBottom, {-205.0f, 60.0f},
                      kChoice, [&pause] { pause.ResumeOrBackPressed(); });
    const LabelledButton quit =
        AddPageButton(scene, p, "Quit Game", "QUIT GAME", kSteel, kLightLabel, kBottom,
                      {205.0f, 60.0f}, kChoice, [&pause] { pause.ExitGame(); });
    const LabelledButton back =
        AddPageButton(scene, p, "Settings Back", "BACK", kSteel, kLightLabel, kBottom,
                      {0.0f, 60.0f}, kChoice, [&pause] { pause.ResumeOrBackPressed(); });
    back.label->gameObject().SetActive(false);
    pause.resumeHeader = resume.label;
    pause.quitGameText = quit.label;
    pause.backHomeScreenText = back.label;

    // The pause key pauses a game and, once paused, resumes it; from the menu it goes back.
    eng::Button& pauseButton = BuildPauseButton(refs, pause);
    eng::InputActions& actions = *refs.inputActions;
    const int pauseAction = actions.DefineAction("Pause");
    for (eng::Button* button : {&pauseButton, resume.button, back.button})
        actions.BindButton(pauseAction, *button);
    pause.input = &actions;
    pause.pauseAction = pauseAction;
    refs.pauseButton = &pauseButton;
    refs.resumeButton = resume.button;
    refs.quitGameButton = quit.button;
}

// The palettes: the hair needs at least 9 colours (button 8 is the default), the skin at
// least 3 (button 2). Button 8 and button 2 hold the scene's default colours.
constexpr std::array<Color, 10> kHairPalette = {
    Color::Hex(0x141414), Color::Hex(0x6b4428), Color::Hex(0xa8703a), Color::Hex(0xe0c07a),
    Color::Hex(0xb5472a), Color::Hex(0xb8bcc4), Color::Hex(0x7ae582), Color::Hex(0xd65db1),
    Color::Hex(0x3b2a20), Color::Hex(0x4cc9f0)};
constexpr std::array<Color, 6> kSkinPalette = {Color::Hex(0xf6d7c0), Color::Hex(0xe8b48f),
                                               Color::Hex(0xd9a066), Color::Hex(0xb07646),
                                               Color::Hex(0x7d4f2c), Color::Hex(0x4e301c)};

// A row of swatches, each a button in its colour, over the selector frame, which shows as a
// hazard-yellow border round the picked one.
template <class ButtonBehaviour, class Selector, std::size_t N>
void BuildPalette(eng::Scene& scene, eng::GameObject& panel, const char* name, const char* title,
                  const std::array<Color, N>& palette, float y, int defaultButton,
                  void (ButtonBehaviour::*pick)()) {
    constexpr Vec2 kSwatch{84.0f, 84.0f};
    constexpr float kGap = 22.0f;
    constexpr float kFrame = 18.0f;
    constexpr float kWidth = N * kSwatch.x + (N - 1) * kGap;
    // The caption over the row, the row's top at y (from the panel's top).
    AddText(scene, panel, title, title, kCaption, kTop, {0.0f, y + 80.0f}, {kWidth, 60.0f});
    eng::GameObject& row = scene.CreateObject(name, &panel);
    row.AddComponent<eng::Widget>().Anchor(kTop, {0.0f, y}, {kWidth, kSwatch.y + kFrame});

    // The frame first, so that the swatches are drawn over it.
    eng::UiImage& frame = AddImage(scene, row, "Selector", "ui.button", kCentre, {},
                                   {kSwatch.x + kFrame, kSwatch.y + kFrame});
    frame.color = kHazard;
    frame.raycastTarget = false;
    Selector& selector = frame.gameObject().AddComponent<Selector>();
    selector.currentButtonId = defaultButton;

    for (std::size_t i = 0; i < N; ++i) {
        const float x = (kSwatch.x - kWidth) * 0.5f + static_cast<float>(i) * (kSwatch.x + kGap);
        eng::UiImage& swatch =
            AddImage(scene, row, "Swatch", "ui.button", kCentre, {x, 0.0f}, kSwatch);
        swatch.color = palette[i];
        eng::Button& button = swatch.gameObject().AddComponent<eng::Button>();
        ButtonBehaviour& behaviour = swatch.gameObject().AddComponent<ButtonBehaviour>();
        behaviour.buttonId = static_cast<int>(i);
        button.onClick = [&behaviour, pick] { (behaviour.*pick)(); };
        AddIconHover(button, true);
        selector.buttons.push_back(&swatch);
    }
    frame.anchoredPosition =
        selector.buttons[static_cast<std::size_t>(defaultButton)]->anchoredPosition;
}

// The character's head and hair, large, in the chosen colours.
void BuildPreview(eng::Scene& scene, eng::GameObject& panel, const GlobalData& data) {
    constexpr Vec2 kHead{220.0f, 220.0f};
    eng::UiImage& head =
        AddImage(scene, panel, "Preview Head", "player.head", kTop, {0.0f, -140.0f}, kHead);
    head.preserveAspect = true;
    head.raycastTarget = false;
    head.color = data.skinColourDefault;
    head.gameObject().AddComponent<SkinColourChangeListener>();
    eng::UiImage& hair =
        AddImage(scene, head.gameObject(), "Preview Hair", "player.hair", kCentre, {}, kHead);
    hair.preserveAspect = true;
    hair.raycastTarget = false;
    hair.color = data.hairColorDefault;
    hair.gameObject().AddComponent<HairColourChangeListener>();
}

void BuildColoursPage(SceneRefs& refs, MainMenuOptions& menu) {
    eng::Scene& scene = *refs.scene;
    const Page page = AddPage(scene, "Character Colours", canvas_order::kPages, {1240.0f, 900.0f});
    menu.characterSettingsCanvas = page.canvas;
    eng::GameObject& p = *page.panel;
    AddText(scene, p, "Header", "COLOURS", kHeading, kTop, {0.0f, -40.0f}, {800.0f, 100.0f});
    BuildPreview(scene, p, *refs.globalData);
    BuildPalette<HairColourButton, HairSelectorImage>(scene, p, "Hair Palette", "HAIR",
                                                      kHairPalette, -450.0f, 8,
                                                      &HairColourButton::AdjustHairColour);
    BuildPalette<SkinColourButton, SkinSelectorImage>(scene, p, "Skin Palette", "SKIN",
                                                      kSkinPalette, -640.0f, 2,
                                                      &SkinColourButton::AdjustSkinColour);
    AddPageButton(scene, p, "Colours Back", "BACK", kSteel, kLightLabel, kBottom, {0.0f, 30.0f},
                  {360.0f, 100.0f}, [&menu] { menu.ReturnToMainMenu(); });
}

// The credits rise inside the panel's window until the last line reaches the middle of the
// screen.
void BuildCreditsPage(SceneRefs& refs, MainMenuOptions& menu) {
    eng::Scene& scene = *refs.scene;
    const Page page = AddPage(scene, "Credits", canvas_order::kPages, {1100.0f, 900.0f});
    menu.creditsCanvas = page.canvas;
    eng::GameObject& p = *page.panel;
    AddText(scene, p, "Header", "CREDITS", kHeading, kTop, {0.0f, -40.0f}, {800.0f, 100.0f});

    constexpr Vec2 kView{1000.0f, 560.0f};
    eng::GameObject& viewport = scene.CreateObject("Credits View", &p);
    eng::ScrollArea& view = viewport.AddComponent<eng::ScrollArea>();
    view.Anchor(kTop, {0.0f, -170.0f}, kView);

    const struct {
        const char* text;
        const TextStyle* style;
    } lines[] = {
        {"CONTAINMENT", &kHeading},
        {"A night shift in Biolab 7", &kCaption},
        {"GAME DESIGN AND CODE", &kCaption},
        {"The Containment team", &kLightLabel},
        {"ART", &kCaption},
        {"Painted in code, shape by shape", &kLightLabel},
        {"SOUND AND MUSIC", &kCaption},
        {"Synthesised as the game loads", &kLightLabel},
        {"TYPE", &kCaption},
        {"DejaVu Sans", &kLightLabel},
        {"BUILT WITH", &kCaption},
        {"SDL2, SDL2_ttf, SDL2_image, OpenAL Soft", &kLightLabel},
        {"Thanks for holding the line.", &kLightLabel},
    };
    constexpr float kLine = 96.0f;
    const float height = static_cast<float>(std::size(lines)) * kLine;
    eng::GameObject& block = scene.CreateObject("Credits Block", &viewport);
    eng::Widget& blockRect = block.AddComponent<eng::Widget>();
    // Starts just below the window; at most it rises until its bottom is at the window's top.
    blockRect.Anchor(kTop, {0.0f, -kView.y}, {kView.x, height});
    view.content = &blockRect;
    float y = 0.0f;
    for (const auto& line : lines) {
        AddText(scene, block, line.text, line.text, *line.style, kTop, {0.0f, y}, {kView.x, kLine});
        y -= kLine;
    }
    eng::Widget& marker = scene.CreateObject("Credits End", &block).AddComponent<eng::Widget>();
    marker.Anchor(kBottom, {}, {10.0f, 10.0f});

    CreditsScroller& scroller = block.AddComponent<CreditsScroller>();
    scroller.targetYPos = height;
    scroller.scrollSpeed = 90.0f;
    scroller.endCreditsPos = &marker;
    menu._creditsScroller = &scroller;

    AddPageButton(scene, p, "Credits Back", "BACK", kSteel, kLightLabel, kBottom, {0.0f, 50.0f},
                  {360.0f, 100.0f}, [&scroller] { scroller.BackPressed(); });
}

// Credits and the music and sounds toggles, in the side column right of the chamber; a red
// bar strikes a toggle through while its setting is off.
void BuildHomeExtras(SceneRefs& refs, MainMenuOptions& menu) {
    eng::Scene& scene = *refs.scene;
    eng::GameObject& homeObject = menu.gameObject();
    const int rows = home::SideRowCount(eng::Application::CanQuit());
    AddPageButton(scene, homeObject, "Credits Button", "CREDITS", kSteel, kLightLabel, kCentre,
                  home::SideRow(home::kCreditsRow, rows), home::kSideSize,
                  [&menu] { menu.ShowCredits(); });
    const LabelledButton music = AddPageButton(
        scene, homeObject, "Music Button", "MUSIC", kSteel, kLightLabel, kCentre,
        home::SideRow(home::kMusicRow, rows), home::kSideSize, [&menu] { menu.AdjustMusic(); });
    const LabelledButton sounds = AddPageButton(
        scene, homeObject, "Sounds Button", "SOUNDS", kSteel, kLightLabel, kCentre,
        home::SideRow(home::kSoundsRow, rows), home::kSideSize, [&menu] { menu.AdjustSounds(); });
    const auto strike = [&scene](eng::GameObject& toggle) -> eng::UiImage* {
        eng::UiImage& bar =
            AddImage(scene, toggle, "Strikethrough", nullptr, kCentre, {}, {180.0f, 8.0f});
        bar.color = kAlarm;
        bar.raycastTarget = false;
        bar.SetEnabled(false);
        return &bar;
    };
    eng::GameObject& musicObject = music.button->gameObject();
    eng::GameObject& soundsObject = sounds.button->gameObject();
    musicObject.AddComponent<MusicStateSetter>().strikethroughImage = strike(musicObject);
    soundsObject.AddComponent<SoundStateSetter>().strikethroughImage = strike(soundsObject);
    menu.musicSetting = &musicObject;
    menu.soundsSetting = &soundsObject;
}

// Hover feedback on the buttons that the menus built before these pages.
void AddMenuHover(eng::Scene& scene) {
    for (const char* name : {"Main Menu", "Game Over", "Reward Popup", "Store Manager",
                             "Advert Offer", "Test Adverts", "How To Play"}) {
        eng::GameObject* root = scene.Find(name);
        if (!root) continue;
        std::vector<eng::Button*> buttons;
        root->GetComponentsInChildren<eng::Button>(buttons);
        for (eng::Button* button : buttons)
            if (!button->onPointerEnter) AddTextHover(*button);
    }
}

}  // namespace

void BuildSettings(SceneRefs& refs) {
    // The home screen comes with the menus, built just before.
    MainMenuOptions& menu = *refs.scene->Find("Main Menu")->GetComponent<MainMenuOptions>();
    AddMenuHover(*refs.scene);
    BuildPauseMenu(refs, menu);
    BuildColoursPage(refs, menu);
    BuildCreditsPage(refs, menu);
    BuildHomeExtras(refs, menu);
}

}  // namespace content
