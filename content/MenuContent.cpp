/*
 * Builds the screens around a game and connects their buttons to the components that act on them.
 * BuildMenus creates the input objects first, then lets each helper build one screen, storing in
 * refs the buttons that other steps need. BindMenuKeys runs last, because it collects those
 * buttons and ties them to keys and pad buttons. The launch manager made by BuildLaunch is passed
 * on to the home menu. Click handlers capture their component by reference, so that component has
 * to stay alive, at the same address, for as long as its buttons can be pressed.
 */
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string_view>

#include "audio/GlobalAudioManager.h"
#include "content/CanvasOrder.h"
#include "content/ControllerLibrary.h"
#include "content/HomeLayout.h"
#include "content/InputBindings.h"
#include "content/SceneParts.h"
#include "content/WidgetKit.h"
#include "content/audio/MixLevels.h"
#include "core/GameManager.h"
#include "core/LaunchSequenceManager.h"
#include "core/ScreenFader.h"
#include "economy/AdsManager.h"
#include "economy/CurrencyManager.h"
#include "economy/RepeatPlayReward.h"
#include "economy/StoreManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputActions.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInput.h"
#include "results/GameOverListener.h"
#include "results/GameOverScreen.h"
#include "ui/MainMenuOptions.h"
#include "ui/TitleBehindPages.h"

// The screens around a game: the launch sequence on black, the screen fader, the title and its
// hints, the home screen, the currency display and its reward popup, and the results screen.
//
// Look: centred panels ("ui.panel") over the room, buttons painted light ("ui.button") and
// tinted here: hazard yellow with dark labels for the main choice of a screen (PLAY, PLAY
// AGAIN), steel blue with lab-white labels for the others. Headings and numbers in DejaVu Sans
// Bold, labels and hints in DejaVu Sans. Canvas order, back to front: HUD 10, title 20, home
// 25, results 40, reward popup 50, currency 54-55 (clear of the veils, so the count shows),
// fader 1000, hint 1001 (shown on black between games), launch 1002 (played on black before
// the first fade in).
namespace content {

using namespace kit;

namespace {

constexpr TextStyle kHeading{84.0f, eng::Text::Face::Bold, kAlarm};
constexpr TextStyle kBody{36.0f, eng::Text::Face::Regular, kLabWhite};
constexpr TextStyle kRowLabel{36.0f, eng::Text::Face::Regular, kSteelLight, eng::Text::Align::Left};
constexpr TextStyle kRowValue{40.0f, eng::Text::Face::Bold, kLabWhite, eng::Text::Align::Right};
constexpr TextStyle kDarkLabel{44.0f, eng::Text::Face::Bold, kNight, eng::Text::Align::Center,
                               false};
constexpr TextStyle kLightLabel{36.0f, eng::Text::Face::Bold, kLabWhite};

// Menu buttons brighten a little under the pointer.
LabelledButton AddMenuButton(eng::Scene& scene, eng::GameObject& parent, const char* name,
                             std::string_view label, eng::Color tint, const TextStyle& labelStyle,
                             eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size,
                             std::function<void()> onClick) {
    // The handler is moved on to the button, so onClick must not be used after this call.
    LabelledButton made = AddButton(scene, parent, name, label, tint, labelStyle, anchor, position,
                                    size, std::move(onClick));
    made.button->highlightedColor = eng::Color{1.08f, 1.08f, 1.08f, 1.0f};
    return made;
}

// The launch animation: the logo pops in and out, then three status lines come up one after
// the other. Each part ends with the event that moves the launch on. Built once; every scene
// shares it.
void BuildLaunchAnimations(eng::AnimatorController& controller) {
    using eng::Interpolation;
    // The transition at the end of this function refers to this trigger by name, so both spellings
    // must agree.
    controller.AddTrigger("triggerText");
    eng::AnimationClip& logo = controller.AddClip("Launch Logo", 1.8f, false);
    // The scale grows from 0 to 1.08 at 0.45 s, settles to 1 at 0.6 s, holds until 1.45 s and is
    // back at 0 at 1.8 s, when the event fires. The path names the object that BuildLaunch
    // creates, so renaming the canvas or the logo there would leave this curve without its target.
    logo.AddCurve("Launch Canvas/Logo", eng::AnimatedProperty::Scale,
                  {{0.0f, 0.0f, Interpolation::Smooth},
                   {0.45f, 1.08f, Interpolation::Smooth},
                   {0.6f, 1.0f},
                   {1.45f, 1.0f, Interpolation::Smooth},
                   {1.8f, 0.0f}})
        .AddEvent(1.8f, "FinishedLogoAnim");
    eng::AnimationClip& text = controller.AddClip("Launch Text", 2.0f, false);
    const char* lines[] = {"Launch Canvas/Line 1", "Launch Canvas/Line 2", "Launch Canvas/Line 3"};
    // Each line has a key of 0 at the start, a key of 1 at its own time and a key of 0 at 1.9 s.
    // The middle times work out as 0.1, 0.6 and 1.1 s for the three lines. They go off together,
    // just before the closing event at 2 s.
    for (int i = 0; i < 3; ++i)
        text.AddCurve(lines[i], eng::AnimatedProperty::Active,
                      {{0.0f, 0.0f}, {0.1f + 0.5f * static_cast<float>(i), 1.0f}, {1.9f, 0.0f}});
    text.AddEvent(2.0f, "FinishedLaunchIntro");
    controller.AddState("logo", &logo);
    controller.AddState("text", &text);
    // The text state is reached from the logo state through the trigger, so the status lines wait
    // until something sets it.
    controller.AddTransition("logo", "text").If("triggerText");
}

// Looks the controller up under the name "Launch" and passes the function that fills it. The
// reference is const because scenes share the result and must not change it.
const eng::AnimatorController& LaunchAnimations() {
    return ControllerLibrary::Shared("Launch", BuildLaunchAnimations);
}

void BuildFader(SceneRefs& refs) {
    eng::Scene& scene = *refs.scene;
    eng::GameObject& object = scene.CreateObject("Screen Fader");
    // The safe area is ignored so that the black also covers the margins round it; otherwise the
    // room would show at the edges during a fade.
    AddCanvas(object, canvas_order::kFader, true).useSafeArea = false;
    eng::UiImage& blackout = scene.CreateObject("Blackout", &object).AddComponent<eng::UiImage>();
    blackout.Stretch();
    blackout.color = eng::Color::Black();
    ScreenFader& fader = object.AddComponent<ScreenFader>();
    fader.blackoutImage = &blackout;
    fader.blackColour = eng::Color::Black();
    fader.clearColour = eng::Color::Clear();
}

// Builds the launch screen, the title, the loading hint and the room ambience, since one
// LaunchSequenceManager holds references to parts of each. refs.inputActions must be set before
// the call. The manager is returned because the home menu needs it.
LaunchSequenceManager& BuildLaunch(SceneRefs& refs) {
    eng::Scene& scene = *refs.scene;
    eng::GameObject& object = scene.CreateObject("Launch Sequence");
    // The animator sits on the parent of "Launch Canvas", which is why the clip paths begin with
    // that name.
    object.AddComponent<eng::Animator>().controller = &LaunchAnimations();
    LaunchSequenceManager& launch = object.AddComponent<LaunchSequenceManager>();

    eng::GameObject& canvas = scene.CreateObject("Launch Canvas", &object);
    AddCanvas(canvas, canvas_order::kLaunch, true).useSafeArea = false;
    eng::UiImage& logo = AddImage(scene, canvas, "Logo", "ui.logo", kCentre, {}, {1200, 330});
    logo.preserveAspect = true;
    // Starts at the clip's first scale value, so the logo does not flash at full size before the
    // animation takes hold.
    logo.gameObject().transform().SetLocalScale(0.0f);
    constexpr TextStyle kStatus{40.0f, eng::Text::Face::Bold, kSteelLight};
    constexpr TextStyle kWarning{48.0f, eng::Text::Face::Bold, kAlarm};
    constexpr TextStyle kOrders{40.0f, eng::Text::Face::Regular, kLabWhite};
    // The names must match the last part of the paths in the launch text clip. The styles are held
    // by address, which is fine here because the table is used up before the function returns.
    const struct {
        const char* name;
        const char* text;
        const TextStyle* style;
        float y;
    } lines[] = {{"Line 1", "BIOLAB 7  -  NIGHT SHIFT", &kStatus, 90.0f},
                 {"Line 2", "CONTAINMENT STATUS: UNSTABLE", &kWarning, 0.0f},
                 {"Line 3", "Hold the line.", &kOrders, -90.0f}};
    // The lines start inactive, and the text clip switches them on one by one.
    for (const auto& line : lines)
        AddText(scene, canvas, line.name, line.text, *line.style, kCentre, {0.0f, line.y},
                {1400, 80})
            .gameObject()
            .SetActive(false);
    // A tap, click or menu key anywhere during the launch skips to the main menu.
    eng::GameObject& skip = scene.CreateObject("Skip Launch", &canvas);
    // A clear image stretched over the canvas gives the button an area to receive taps without
    // hiding the launch behind it.
    eng::UiImage& skipArea = skip.AddComponent<eng::UiImage>();
    skipArea.Stretch();
    skipArea.color = eng::Color::Clear();
    eng::Button& skipButton = skip.AddComponent<eng::Button>();
    skipButton.onClick = [&launch] { launch.RevealGameScene(); };
    // "Pause" already has its keys from MapInputBindings, while the two menu actions get theirs
    // later in BindMenuKeys. Binding before the keys are mapped relies on DefineAction returning
    // the same action for the same name.
    for (const char* action : {"MenuConfirm", "MenuBack", "Pause"})
        refs.inputActions->BindButton(refs.inputActions->DefineAction(action), skipButton);
    // The logo, the status lines and the skip button are children of this canvas, so listing the
    // canvas alone covers them.
    launch.destroyOnLoadObjects = {&canvas};

    // The title fades in over the room; it starts clear and hidden.
    eng::GameObject& titleCanvas = scene.CreateObject("Title Canvas");
    // The right side of an assignment is evaluated first, so the canvas is on the object before
    // TitleBehindPages is added.
    titleCanvas.AddComponent<TitleBehindPages>().titleCanvas =
        &AddCanvas(titleCanvas, canvas_order::kTitle, true);
    eng::UiImage& title =
        AddImage(scene, titleCanvas, "Game Title", "ui.logo", kTop, home::kTitle, home::kTitleSize);
    title.preserveAspect = true;
    // The title is only a picture, so it must not catch taps meant for something behind it.
    title.raycastTarget = false;
    // White with zero alpha: a fade in has to raise the alpha alone, and the logo keeps its own
    // colours.
    title.color = eng::Color{1.0f, 1.0f, 1.0f, 0.0f};
    title.SetEnabled(false);
    launch.gameTitleImage = &title;

    // Between games a hint shows on the black screen, above the fader.
    eng::GameObject& hintCanvas = scene.CreateObject("Loading Hint Canvas");
    AddCanvas(hintCanvas, canvas_order::kHint, true);
    eng::Text& hint =
        AddText(scene, hintCanvas, "Loading Hint", "", kBody, kBottom, {0, 110}, {1300, 150});
    hint.richText = true;
    // Replaces the 36 of the body style, which the reward reason and the fail reason also use, so
    // the change stays local to the hint.
    hint.fontSize = 38.0f;
    hint.gameObject().SetActive(false);
    launch.loadingTip = &hint;
    // The manager gets both the text, to write a hint, and its object, which starts inactive and
    // has to be activated before the hint can show.
    launch.loadingHintsGo = &hint.gameObject();

    eng::AudioSource& ambience =
        scene.CreateObject("Room Ambience").AddComponent<eng::AudioSource>();
    // The source is set up but not started here; the launch manager receives it through its
    // ambience field.
    ambience.clip = &eng::AudioLibrary::Get("sfx.ambience.loop");
    ambience.loop = true;
    ambience.volume = MixLevels::kAmbienceVolume;
    launch.ambience = &ambience;
    return launch;
}

// Builds the balance display and the reward popup as separate canvases and hands their parts to
// one CurrencyManager. The popup's two buttons also go into refs.
void BuildCurrency(SceneRefs& refs) {
    eng::Scene& scene = *refs.scene;
    eng::GameObject& object = scene.CreateObject("Currency Manager");
    CurrencyManager& currency = object.AddComponent<CurrencyManager>();
    currency.countSource = &object.AddComponent<eng::AudioSource>();
    currency.countSound = &eng::AudioLibrary::Get("sfx.ui.coin");

    // The balance, top right: a dark pill behind, the coin and the figure in front.
    eng::GameObject& bg = scene.CreateObject("Currency Background Canvas");
    // The pill has its own canvas so that it can be sorted, and shown or hidden, apart from the
    // coin and the figure.
    currency.playerCurrencyBgCanvas = &AddCanvas(bg, canvas_order::kCurrencyBackground, false);
    // The parts are measured from the right edge: the pill covers 32 to 352, the coin 270 to 334
    // and the figure 60 to 250. The middle of each lies 76 below the top, so a change to one
    // height needs a new offset to keep them level.
    eng::UiImage& pill =
        AddImage(scene, bg, "Currency Pill", "ui.button", kTopRight, {-32, -28}, {320, 96});
    pill.color = eng::Color{kNight.r, kNight.g, kNight.b, 0.9f};
    pill.raycastTarget = false;
    eng::GameObject& display = scene.CreateObject("Currency Canvas");
    currency.playerCurrencyCanvas = &AddCanvas(display, canvas_order::kCurrency, false);
    AddImage(scene, display, "Currency Coin", "ui.coin", kTopRight, {-270, -44}, {64, 64})
        .raycastTarget = false;
    constexpr TextStyle kBalance{46.0f, eng::Text::Face::Bold, kHazard, eng::Text::Align::Left};
    currency.playerCurrencyText = &AddText(scene, display, "Currency Balance", "0", kBalance,
                                           kTopRight, {-60, -44}, {190, 64});

    // The reward popup: why, how much, and an OK when a gift waits for the player.
    eng::GameObject& popup = scene.CreateObject("Reward Popup");
    currency.rewardPopupCanvas = &AddCanvas(popup, canvas_order::kReward, false);
    AddBackdrop(scene, popup, 0.55f);
    eng::UiImage& panel =
        AddImage(scene, popup, "Reward Panel", "ui.panel", kCentre, {}, {780, 540});
    // The popup's texts, coin and buttons hang on the panel, so their positions are relative to it
    // and moving the panel moves them along.
    eng::GameObject& p = panel.gameObject();
    constexpr TextStyle kRewardHeading{64.0f, eng::Text::Face::Bold, kHazard};
    currency.rewardUiHeaderText = &AddText(scene, p, "Reward Heading", "QUIB-QUIBS!",
                                           kRewardHeading, kTop, {0, -50}, {700, 90});
    currency.rewardReasonText =
        &AddText(scene, p, "Reward Reason", "", kBody, kTop, {0, -150}, {700, 110});
    currency.rewardImage =
        &AddImage(scene, p, "Reward Coin", "ui.coin", kCentre, {-120, -20}, {104, 104});
    constexpr TextStyle kAmount{88.0f, eng::Text::Face::Bold, kAmber, eng::Text::Align::Left};
    currency.rewardValueText =
        &AddText(scene, p, "Reward Amount", "0", kAmount, kCentre, {80, -20}, {300, 110});
    constexpr TextStyle kEnd{30.0f, eng::Text::Face::Regular, kSteelLight};
    currency.rewardEndText = &AddText(scene, p, "Reward End", "Quib-Quibs added to your balance",
                                      kEnd, kBottom, {0, 170}, {700, 60});
    // A gift offers the shop next to the OK; a game's reward closes by itself.
    LabelledButton back =
        AddMenuButton(scene, p, "Reward OK", "OK", kHazard, kDarkLabel, kBottom, {-170, 70},
                      {300, 100}, [&currency] { currency.BackPressed(); });
    // The manager keeps the label while refs keeps the button, which BindMenuKeys later ties to
    // the confirm action.
    currency.backText = back.label;
    refs.rewardBackButton = back.button;
    LabelledButton shop =
        AddMenuButton(scene, p, "Reward Shop", "GO TO SHOP", kSteel, kLightLabel, kBottom,
                      {170, 70}, {300, 100}, [&currency] { currency.OpenShopPressed(); });
    currency.goToShopText = shop.label;
    refs.goToShopButton = shop.button;
}

// Builds the home screen and ends by building the how-to-play page, which needs the same menu
// component. The positions round the chamber come from HomeLayout.h, so the side column stays in
// step with other users of that layout.
void BuildHomeMenu(SceneRefs& refs, LaunchSequenceManager& launch) {
    eng::Scene& scene = *refs.scene;
    eng::GameObject& object = scene.CreateObject("Main Menu");
    MainMenuOptions& menu = object.AddComponent<MainMenuOptions>();
    menu.homeMenuCanvas = &AddCanvas(object, canvas_order::kHome, false);
    // Set during building, before a press of PLAY can reach the menu component.
    menu._launchSequenceManager = &launch;

    constexpr TextStyle kPlayLabel{68.0f, eng::Text::Face::Bold, kNight, eng::Text::Align::Center,
                                   false};
    refs.playButton =
        AddMenuButton(scene, object, "Play Button", "PLAY", kHazard, kPlayLabel, kCentre,
                      home::kPlay, home::kPlaySize, [&menu] { menu.PlayGame(); })
            .button;

    // The music mood selector under PLAY: the mood's name between two arrows.
    eng::UiImage& moodPanel =
        AddImage(scene, object, "Mood Panel", "ui.button", kCentre, home::kMood, home::kMoodSize);
    moodPanel.color = eng::Color{kNight.r, kNight.g, kNight.b, 0.85f};
    // The caption, the name and the arrows are children of the mood panel, so their offsets count
    // from the panel and not from the screen.
    eng::GameObject& mood = moodPanel.gameObject();
    constexpr TextStyle kCaption{28.0f, eng::Text::Face::Regular, kSteelLight};
    AddText(scene, mood, "Mood Caption", "MUSIC MOOD", kCaption, kTop, {0, -20}, {360, 40});
    constexpr TextStyle kMoodName{38.0f, eng::Text::Face::Bold, kLabWhite};
    menu.musicMoodText =
        &AddText(scene, mood, "Mood Name", "", kMoodName, kCentre, {0, -20}, {220, 70});
    constexpr TextStyle kArrow{44.0f, eng::Text::Face::Bold, kLabWhite};
    refs.moodPreviousButton =
        AddMenuButton(scene, mood, "Mood Previous", "<", kSteel, kArrow, kCentre, {-148, -20},
                      {84, 84},
                      [] {
                          // The game manager is looked up at each press instead of being captured,
                          // so this button can be built before it exists. While the pointer is
                          // null, a press does nothing.
                          if (GameManager::_gameManager)
                              GameManager::_gameManager->DecreaseMusicMoodChoice();
                      })
            .button;
    refs.moodNextButton =
        AddMenuButton(scene, mood, "Mood Next", ">", kSteel, kArrow, kCentre, {148, -20}, {84, 84},
                      [] {
                          if (GameManager::_gameManager)
                              GameManager::_gameManager->IncreaseMusicMoodChoice();
                      })
            .button;

    // The other pages, along the bottom.
    const struct {
        const char* name;
        const char* label;
        // Each entry names the menu method its button calls, so a new page needs one new row here,
        // and the row's positions adjust to the count.
        void (MainMenuOptions::*open)();
    } pages[] = {{"Colours Button", "COLOURS", &MainMenuOptions::OpenCharacterSettings},
                 {"Settings Button", "SETTINGS", &MainMenuOptions::OpenSettings},
                 {"Shop Button", "SHOP", &MainMenuOptions::OpenShop},
                 {"Hiscores Button", "HISCORES", &MainMenuOptions::ViewLeaderboards},
                 {"Badges Button", "BADGES", &MainMenuOptions::OpenAchievements}};
    constexpr float kPageWidth = 250.0f;
    constexpr float kPageGap = 18.0f;
    constexpr int kPages = static_cast<int>(std::size(pages));
    for (int i = 0; i < kPages; ++i) {
        // Centres the row on x = 0. With five pages and a step of 250 + 18 = 268, the centres fall
        // at -536, -268, 0, 268 and 536. The row is then 1322 wide, which fits the narrowest
        // screen of 1440; a sixth button of this width would not fit.
        const float x = (i - (kPages - 1) * 0.5f) * (kPageWidth + kPageGap);
        // Copied into a local so that the handler captures the method pointer by value; the table
        // is gone by the time a button is pressed.
        auto open = pages[i].open;
        eng::Button* button =
            AddMenuButton(scene, object, pages[i].name, pages[i].label, kSteel, kLightLabel,
                          kBottom, {x, 48}, {kPageWidth, 88}, [&menu, open] { (menu.*open)(); })
                .button;
        // Recognises the shop entry by its method, so reordering the table or changing a label
        // does not affect which button is stored.
        if (open == &MainMenuOptions::OpenShop) refs.shopButton = button;
    }

    // How to play heads the side column right of the chamber, and on the desktop QUIT ends it.
    const int rows = home::SideRowCount(eng::Application::CanQuit());
    LabelledButton howTo = AddMenuButton(scene, object, "How To Play Button", "HOW TO PLAY", kSteel,
                                         kLightLabel, kCentre, home::SideRow(home::kHowToRow, rows),
                                         home::kSideSize, [&menu] { menu.ShowHowToPlay(); });
    // Smaller than the 36 of the style, as this label is long for a button 250 wide.
    howTo.label->fontSize = 28.0f;
    refs.howToButton = howTo.button;
    // Where the platform does not let a game quit, this step leaves refs.quitButton untouched, so
    // code that uses it has to check it first.
    if (eng::Application::CanQuit())
        refs.quitButton = AddMenuButton(scene, object, "Quit Button", "QUIT", kSteel, kLightLabel,
                                        kCentre, home::SideRow(home::kQuitRow, rows),
                                        home::kSideSize, [&menu] { menu.QuitGame(); })
                              .button;
    // Also sets refs.howToBackButton, which BindMenuKeys dereferences, so this call has to come
    // before the keys are bound.
    BuildHowToPlay(refs, menu);
}

// Builds the results panel with placeholder values and gives the GameOverScreen pointers to the
// texts it is to fill. The two buttons are stored both in the screen and in refs, because the keys
// are bound from refs.
void BuildResults(SceneRefs& refs) {
    eng::Scene& scene = *refs.scene;
    eng::GameObject& object = scene.CreateObject("Game Over");
    AddCanvas(object, canvas_order::kResults, false);
    AddBackdrop(scene, object, 0.45f);
    eng::UiImage& panel =
        AddImage(scene, object, "Results Panel", "ui.panel", kCentre, {}, {980, 820});
    eng::GameObject& p = panel.gameObject();

    AddText(scene, p, "Results Heading", "GAME OVER", kHeading, kTop, {0, -40}, {900, 110});
    GameOverScreen& screen = object.AddComponent<GameOverScreen>();
    screen.failReasonText =
        &AddText(scene, p, "Fail Reason", "", kBody, kTop, {0, -146}, {900, 56});

    const struct {
        const char* label;
        const char* valueName;
        const char* defaultValue;
        // A pointer to the member that receives the row's value text, so one loop can fill seven
        // different fields.
        eng::Text* GameOverScreen::*field;
    } rows[] = {{"TIME SURVIVED", "Time Value", "00:00:00", &GameOverScreen::timeText},
                {"SCORE", "Score Value", "0", &GameOverScreen::scoreText},
                {"KILLS", "Kills Value", "0", &GameOverScreen::killsText},
                {"ONE-SHOT KILLS", "One-Shot Kills Value", "0", &GameOverScreen::oneHitText},
                {"CLOSE CALLS", "Close Calls Value", "0", &GameOverScreen::lastDitchText},
                {"ACCURACY", "Accuracy Value", "0", &GameOverScreen::accuracyText},
                {"KILLSTREAKS", "Killstreaks Value", "0", &GameOverScreen::killStreakText}};
    constexpr float kFirstRow = -222.0f;
    constexpr float kRowStep = 55.0f;
    // Rows run from -222 down to -222 - 6 * 55 = -552 and are 52 high, so the last ends 604 below
    // the panel's top. The buttons start 820 - 48 - 110 = 662 below it, which leaves 58 free. One
    // more row would just fit; two would run into the buttons.
    float y = kFirstRow;
    for (const auto& row : rows) {
        AddText(scene, p, row.label, row.label, kRowLabel, kTop, {-170, y}, {520, 52});
        // The member access row.field binds before .*, so this assigns to the field of screen that
        // the row points to.
        screen.*row.field = &AddText(scene, p, row.valueName, row.defaultValue, kRowValue, kTop,
                                     {230, y}, {300, 52});
        y -= kRowStep;
    }
    // The loop above creates this text, so the colour can be set only after it.
    screen.timeText->color = kHazard;

    LabelledButton again =
        AddMenuButton(scene, p, "Play Again", "PLAY AGAIN", kHazard, kDarkLabel, kBottom,
                      {-200, 48}, {360, 110}, [&screen] { screen.PlayAgain(); });
    LabelledButton exit = AddMenuButton(scene, p, "Exit", "EXIT", kSteel, kLightLabel, kBottom,
                                        {200, 48}, {360, 110}, [&screen] { screen.Exit(); });
    // Raised from 36 to the size of the label on PLAY AGAIN, so the two buttons side by side
    // match.
    exit.label->fontSize = 44.0f;
    screen.playAgainText = again.label;
    screen.exitText = exit.label;
    screen.playAgainButton = again.button;
    screen.exitButton = exit.button;
    refs.playAgainButton = again.button;
    refs.exitButton = exit.button;
}

// Keys and pad buttons for the menus: confirm presses the main choice of the screen in front,
// back leaves the results, the shop and its panels, the advert offer, a test advert and how
// to play; left and right step the music mood. A button that is not shown
// ignores them, so one key serves every screen.
void BindMenuKeys(SceneRefs& refs) {
    // The buttons in the table are dereferenced when they are bound, so each must have been built
    // by now. The quit button is left out of the table, and it is the one that may not exist on
    // some platforms.
    eng::InputActions& actions = *refs.inputActions;
    const struct {
        const char* action;
        // Some keys also drive the game: Space and Return fire, and Escape pauses. A key can
        // therefore lead to two actions, and a change here has to be checked against
        // kInputBindings.
        std::initializer_list<const char*> keys;
        std::initializer_list<eng::Button*> buttons;
    } bindings[] = {
        {"MenuConfirm",
         {"Return", "Space", "Pad A"},
         {refs.playButton, refs.playAgainButton, refs.rewardBackButton, refs.confirmPurchaseButton,
          refs.watchAdButton}},
        {"MenuBack",
         {"Escape", "Backspace", "Pad B"},
         {refs.exitButton, refs.shopCloseButton, refs.cancelPurchaseButton, refs.upsellBackButton,
          refs.noThanksButton, refs.advertCloseButton, refs.howToBackButton}},
        {"MoodPrevious", {"Left", "A", "Pad DpLeft"}, {refs.moodPreviousButton}},
        {"MoodNext", {"Right", "D", "Pad DpRight"}, {refs.moodNextButton}},
    };
    for (const auto& binding : bindings) {
        // MenuConfirm and MenuBack were already defined for the skip button in BuildLaunch, so the
        // keys mapped here also skip the launch.
        const int action = actions.DefineAction(binding.action);
        for (const char* key : binding.keys) actions.MapKey(key, action);
        // One action can press several buttons. Two buttons of the same action that are shown
        // together would both react to one key.
        for (eng::Button* button : binding.buttons) actions.BindButton(action, *button);
    }
}

}  // namespace

// Builds the menus in an order that matters. The input components come first because BuildLaunch
// and BindMenuKeys use them, and BuildHomeMenu needs the manager that BuildLaunch returns.
// BindMenuKeys follows the builders whose buttons it reads. The HUD canvas is optional: if it is
// to get its GameOverListener, it has to be in refs before this call.
void BuildMenus(SceneRefs& refs) {
    eng::Scene& scene = *refs.scene;
    eng::GameObject& input = scene.CreateObject("Input");
    refs.uiInput = &input.AddComponent<eng::UiInput>();
    refs.inputActions = &input.AddComponent<eng::InputActions>();
    // Maps the gameplay keys first, so the actions of the table, among them Pause, are defined
    // before the launch screen binds a button to one.
    MapInputBindings(*refs.inputActions);
    BuildShop(refs);
    BuildAdverts(refs);
    scene.CreateObject("Repeat Play Reward").AddComponent<RepeatPlayReward>();

    BuildFader(refs);
    LaunchSequenceManager& launch = BuildLaunch(refs);
    BuildCurrency(refs);
    BuildHomeMenu(refs, launch);
    BuildResults(refs);
    BindMenuKeys(refs);

    // Gameplay canvases vanish the moment a game ends.
    if (refs.hudCanvas) refs.hudCanvas->gameObject().AddComponent<GameOverListener>();
}

}  // namespace content
