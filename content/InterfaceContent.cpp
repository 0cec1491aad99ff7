#include <string_view>

#include "content/SceneParts.h"
#include "content/WidgetKit.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "results/ScoreListener.h"

namespace content {

namespace {

constexpr eng::Vec2 kTopCentre = kit::kTop;
constexpr eng::Vec2 kTopRight = kit::kTopRight;
constexpr float kTopRow = -28.0f;  // canvas units below the top of the safe area
constexpr float kSecondRow = -92.0f;
constexpr float kRightMargin = -150.0f;  // leaves room for the pause button
constexpr float kHudFont = 52.0f;

eng::Text& AddHudText(eng::Scene& scene, eng::GameObject& parent, const char* name,
                      std::string_view text, eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size,
                      eng::Text::Align align) {
    const kit::TextStyle style{kHudFont, eng::Text::Face::Bold, kit::kLabWhite, align};
    return kit::AddText(scene, parent, name, text, style, anchor, position, size);
}

// The clock, top centre: minutes, seconds and hundredths, two digits each, between colons.
void BuildClock(SceneRefs& refs, eng::GameObject& hud) {
    eng::Scene& scene = *refs.scene;
    constexpr eng::Vec2 kDigits{72.0f, 64.0f};
    constexpr eng::Vec2 kColon{24.0f, 64.0f};
    constexpr float kStep = 48.0f;  // from a colon's centre to the next part's centre
    using Align = eng::Text::Align;
    // The anchor is the top centre of each text, so the row is laid out about x = 0.
    refs.minsText = &AddHudText(scene, hud, "Clock Minutes", "00", kTopCentre,
                                {-2 * kStep, kTopRow}, kDigits, Align::Center);
    AddHudText(scene, hud, "Clock Colon 1", ":", kTopCentre, {-kStep, kTopRow}, kColon,
               Align::Center);
    refs.secsText = &AddHudText(scene, hud, "Clock Seconds", "00", kTopCentre, {0.0f, kTopRow},
                                kDigits, Align::Center);
    AddHudText(scene, hud, "Clock Colon 2", ":", kTopCentre, {kStep, kTopRow}, kColon,
               Align::Center);
    refs.milisecsText = &AddHudText(scene, hud, "Clock Hundredths", "00", kTopCentre,
                                    {2 * kStep, kTopRow}, kDigits, Align::Center);
}

// Score, top right, and the kill count under it, each a label and its number.
void BuildCounters(SceneRefs& refs, eng::GameObject& hud) {
    eng::Scene& scene = *refs.scene;
    constexpr eng::Vec2 kNumber{220.0f, 64.0f};
    constexpr eng::Vec2 kLabel{160.0f, 64.0f};
    constexpr float kLabelX = kRightMargin - kNumber.x - 16.0f;
    using Align = eng::Text::Align;

    AddHudText(scene, hud, "Score Label", "SCORE", kTopRight, {kLabelX, kTopRow}, kLabel,
               Align::Right);
    eng::Text& score = AddHudText(scene, hud, "Score Value", "0", kTopRight,
                                  {kRightMargin, kTopRow}, kNumber, Align::Right);
    score.gameObject().AddComponent<ScoreListener>();
    refs.scoreText = &score;

    AddHudText(scene, hud, "Kills Label", "KILLS", kTopRight, {kLabelX, kSecondRow}, kLabel,
               Align::Right);
    refs.killCountText = &AddHudText(scene, hud, "Kill Count", "0", kTopRight,
                                     {kRightMargin, kSecondRow}, kNumber, Align::Right);
}

}  // namespace

void BuildInterface(SceneRefs& refs) {
    eng::GameObject& hud = refs.scene->CreateObject("HUD Canvas");
    refs.hudCanvas = &hud.AddComponent<eng::Canvas>();
    refs.hudCanvas->sortOrder = 10;
    // Hidden in the menus; its CanvasEnablerListener (added with the controls) follows
    // OnSetHudState.
    refs.hudCanvas->SetEnabled(false);
    BuildClock(refs, hud);
    BuildCounters(refs, hud);
}

}  // namespace content
