#include "content/CanvasOrder.h"
#include "content/SceneParts.h"
#include "content/WidgetKit.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/MainMenuOptions.h"

// The how-to-play page (order 45, with the other pages): a table of the controls, one row per
// action, showing the touch control as the game paints it and the keys and pad buttons (as
// in content/InputBindings.cpp) on key caps; under it, what the boosters and the wall do.
//
// Look: the home pages' panel; captions in pale steel, actions in bold lab white, key caps
// painted like the menu buttons in steel with lab-white labels.
namespace content {

using namespace kit;

namespace {

using eng::Color;
using eng::Vec2;

constexpr Vec2 kPanel{1400.0f, 980.0f};

constexpr TextStyle kHeading{80.0f, eng::Text::Face::Bold, kHazard};
constexpr TextStyle kCaption{30.0f, eng::Text::Face::Bold, kSteelLight};
constexpr TextStyle kAction{36.0f, eng::Text::Face::Bold, kLabWhite, eng::Text::Align::Left};
constexpr TextStyle kCap{28.0f, eng::Text::Face::Bold, kLabWhite};
constexpr TextStyle kNote{28.0f, eng::Text::Face::Regular, kLabWhite, eng::Text::Align::Left};
constexpr TextStyle kNoteTitle{32.0f, eng::Text::Face::Bold, kHazard, eng::Text::Align::Left};
constexpr TextStyle kLightLabel{40.0f, eng::Text::Face::Bold, kLabWhite};

// Columns: the action, the touch control, the keyboard, the gamepad (x of their centres).
constexpr float kActionX = -520.0f;
constexpr float kTouchX = -170.0f;
constexpr float kKeysX = 170.0f;
constexpr float kPadX = 490.0f;
constexpr float kFirstRow = -220.0f;
constexpr float kRowStep = 80.0f;

struct ControlRow {
    const char* action;
    const char* picture;
    Vec2 pictureSize;
    Color tint;  // as the HUD tints it
    const char* keys;
    const char* pad;
};

constexpr ControlRow kRows[] = {
    {"AIM", "ui.slider.handle", {82.0f, 60.0f}, kHazard, "W  S  /  Up  Down", "Stick  /  D-pad"},
    {"FIRE (hold)", "ui.button.fire", {76.0f, 76.0f}, kAlarm, "Space  /  J", "A  /  RT"},
    {"RELOAD", "ui.button.reload", {104.0f, 70.0f}, kAmber, "R", "X  /  RB"},
    {"GRENADE", "ui.button.use", {116.0f, 62.0f}, kHazard, "G  /  E", "Y  /  LB"},
    {"PAUSE", "ui.pause", {64.0f, 64.0f}, Color::White(), "Esc  /  P", "Start"},
};

void AddCap(eng::Scene& scene, eng::GameObject& parent, const char* text, float x, float y) {
    eng::UiImage& cap =
        AddImage(scene, parent, "Key Cap", "ui.button", kTop, {x, y}, {290.0f, 64.0f});
    cap.color = kSteel;
    cap.raycastTarget = false;
    AddText(cap.gameObject(), text, kCap);
}

void AddNote(eng::Scene& scene, eng::GameObject& parent, const char* title, const char* text,
             float y) {
    AddText(scene, parent, "Note Title", title, kNoteTitle, kTop, {-420.0f, y}, {280.0f, 50.0f});
    AddText(scene, parent, "Note", text, kNote, kTop, {160.0f, y}, {880.0f, 80.0f});
}

}  // namespace

void BuildHowToPlay(SceneRefs& refs, MainMenuOptions& menu) {
    eng::Scene& scene = *refs.scene;
    const Page page = AddPage(scene, "How To Play", canvas_order::kPages, kPanel);
    menu.howToCanvas = page.canvas;
    eng::GameObject& p = *page.panel;
    AddText(scene, p, "Header", "HOW TO PLAY", kHeading, kTop, {0.0f, -40.0f}, {900.0f, 100.0f});
    const struct {
        const char* text;
        float x;
    } columns[] = {{"TOUCH", kTouchX}, {"KEYBOARD", kKeysX}, {"GAMEPAD", kPadX}};
    for (const auto& column : columns)
        AddText(scene, p, column.text, column.text, kCaption, kTop, {column.x, -150.0f},
                {300.0f, 44.0f});

    float y = kFirstRow;
    for (const ControlRow& row : kRows) {
        AddText(scene, p, row.action, row.action, kAction, kTop, {kActionX + 60.0f, y},
                {300.0f, 60.0f});
        eng::UiImage& picture =
            AddImage(scene, p, "Touch Control", row.picture, kTop, {kTouchX, y}, row.pictureSize);
        picture.preserveAspect = true;
        picture.raycastTarget = false;
        picture.color = row.tint;
        AddCap(scene, p, row.keys, kKeysX, y);
        AddCap(scene, p, row.pad, kPadX, y);
        y -= kRowStep;
    }

    // The boosters, as the shop paints them, and the wall.
    const float notes = y - 20.0f;
    const char* boosters[] = {"ui.booster.extraLife", "ui.booster.moreAmmo",
                              "ui.booster.fastReload", "ui.booster.betterLuck",
                              "ui.booster.laserSight"};
    float x = -560.0f;
    for (const char* booster : boosters) {
        AddImage(scene, p, "Booster Picture", booster, kTop, {x, notes - 10.0f}, {56.0f, 56.0f})
            .raycastTarget = false;
        x += 60.0f;
    }
    AddText(scene, p, "Boosters Note",
            "BOOSTERS from the shop work from the start of each of your next 3 games.", kNote, kTop,
            {160.0f, notes}, {880.0f, 80.0f});
    AddNote(scene, p, "THE WALL",
            "Wall attackers crack the outer wall. After three cracks the next one escapes and "
            "the game is lost.",
            notes - 100.0f);

    refs.howToBackButton =
        AddButton(scene, p, "How To Back", "BACK", kSteel, kLightLabel, kBottom, {0.0f, 36.0f},
                  {360.0f, 96.0f}, [&menu] { menu.ReturnToMainMenu(); })
            .button;
}

}  // namespace content
