#include <string_view>

#include "content/SceneParts.h"
#include "content/WidgetKit.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "results/ScoreListener.h"
#include "ui/TurnDeviceNotice.h"

namespace content {

namespace {

constexpr float kTopRow = -28.0f;  // canvas units below the top of the safe area
constexpr float kSecondRow = -92.0f;
constexpr float kRightMargin = -150.0f;  // leaves room for the pause button
constexpr float kHudFont = 52.0f;

eng::Text& AddHudText(eng::Scene& scene, eng::GameObject& parent, const char* name,
                      std::string_view text, eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size,
                      eng::Text::Align align, float fontSize = kHudFont) {
    const kit::TextStyle style{fontSize, eng::Text::Face::Bold, kit::kLabWhite, align};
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
    refs.minsText = &AddHudText(scene, hud, "Clock Minutes", "00", kit::kTop, {-2 * kStep, kTopRow},
                                kDigits, Align::Center);
    AddHudText(scene, hud, "Clock Colon 1", ":", kit::kTop, {-kStep, kTopRow}, kColon,
               Align::Center);
    refs.secsText = &AddHudText(scene, hud, "Clock Seconds", "00", kit::kTop, {0.0f, kTopRow},
                                kDigits, Align::Center);
    AddHudText(scene, hud, "Clock Colon 2", ":", kit::kTop, {kStep, kTopRow}, kColon,
               Align::Center);
    refs.milisecsText = &AddHudText(scene, hud, "Clock Hundredths", "00", kit::kTop,
                                    {2 * kStep, kTopRow}, kDigits, Align::Center);
}

// Score, top right, and the kill count under it, each a smaller label and its number. The
// block stays clear of the clock on the narrowest screen, 4:3 (1440 units wide).
void BuildCounters(SceneRefs& refs, eng::GameObject& hud) {
    eng::Scene& scene = *refs.scene;
    constexpr eng::Vec2 kNumber{200.0f, 64.0f};
    constexpr eng::Vec2 kLabel{140.0f, 64.0f};
    constexpr float kLabelX = kRightMargin - kNumber.x - 12.0f;
    constexpr float kLabelFont = 36.0f;
    using Align = eng::Text::Align;

    AddHudText(scene, hud, "Score Label", "SCORE", kit::kTopRight, {kLabelX, kTopRow}, kLabel,
               Align::Right, kLabelFont);
    eng::Text& score = AddHudText(scene, hud, "Score Value", "0", kit::kTopRight,
                                  {kRightMargin, kTopRow}, kNumber, Align::Right);
    score.gameObject().AddComponent<ScoreListener>();
    refs.scoreText = &score;

    AddHudText(scene, hud, "Kills Label", "KILLS", kit::kTopRight, {kLabelX, kSecondRow}, kLabel,
               Align::Right, kLabelFont);
    refs.killCountText = &AddHudText(scene, hud, "Kill Count", "0", kit::kTopRight,
                                     {kRightMargin, kSecondRow}, kNumber, Align::Right);
}

// Over everything, shown only while the window is taller than wide.
void BuildTurnDeviceNotice(SceneRefs& refs) {
    eng::Scene& scene = *refs.scene;
    eng::GameObject& object = scene.CreateObject("Turn Device Notice");
    eng::Canvas& canvas = kit::AddCanvas(object, 3000, false);
    eng::UiImage& band = kit::AddImage(scene, object, "Notice Band", "ui.button", kit::kTop,
                                       {0.0f, -24.0f}, {720.0f, 110.0f});
    band.color = eng::Color{kit::kNight.r, kit::kNight.g, kit::kNight.b, 0.92f};
    band.raycastTarget = false;
    const kit::TextStyle style{56.0f, eng::Text::Face::Bold, kit::kHazard};
    kit::AddText(scene, band.gameObject(), "Notice Text", "Turn your device", style, kit::kCentre,
                 {}, {680.0f, 100.0f})
        .wrap = false;
    object.AddComponent<TurnDeviceNotice>().noticeCanvas = &canvas;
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
    BuildTurnDeviceNotice(refs);
}

}  // namespace content
