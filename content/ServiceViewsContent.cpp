/*
 * Lays out one page of blank rows and hands its widgets, colours and id tables to a
 * GameServiceViews component, which holds both the achievements and the leaderboards. The widgets
 * are created once here and the component keeps pointers to them. The back button and its keys all
 * end in the component's CloseView. An earlier builder must already have set refs.inputActions,
 * because it is dereferenced here.
 */
#include <cstddef>

#include "content/CanvasOrder.h"
#include "content/GameServiceIds.h"
#include "content/SceneParts.h"
#include "content/WidgetKit.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputActions.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/GameServiceViews.h"

// The game service's achievements and leaderboards views: one page over the hiscores and
// badges pages (45) and under the reward popup (50), a row per achievement or leaderboard with
// its badge mark (hazard yellow when unlocked or scored, steel blue when not), its name, its state
// and a detail line, and the notice of who is signed in. Back (or Escape) closes it.
namespace content {

using namespace kit;

namespace {

constexpr eng::Vec2 kPanel{1400.0f, 960.0f};
// Heights are measured from the panel's top edge and grow more negative downwards. The step of 92
// leaves a gap of 12 between bands 80 tall.
constexpr float kFirstRowY = -235.0f;
constexpr float kRowStep = 92.0f;

constexpr TextStyle kHeading{76.0f, eng::Text::Face::Bold, kHazard};
constexpr TextStyle kNotice{32.0f, eng::Text::Face::Regular, kSteelLight};
constexpr TextStyle kTitle{40.0f, eng::Text::Face::Bold, kLabWhite, eng::Text::Align::Left};
constexpr TextStyle kStatus{34.0f, eng::Text::Face::Bold, kHazard, eng::Text::Align::Left};
constexpr TextStyle kDetail{27.0f, eng::Text::Face::Regular, kSteelLight, eng::Text::Align::Right};
constexpr TextStyle kLightLabel{40.0f, eng::Text::Face::Bold, kLabWhite};

}  // namespace

void BuildServiceViews(SceneRefs& refs) {
    eng::Scene& scene = *refs.scene;
    const Page page = AddPage(scene, "Game Service View", canvas_order::kServiceView, kPanel);
    eng::GameObject& p = *page.panel;
    GameServiceViews& views = page.canvas->gameObject().AddComponent<GameServiceViews>();
    views.viewCanvas = page.canvas;
    views.litColour = kHazard;
    views.unlitColour = kSteel;
    views.unlitTextColour = kSteelLight;
    views.signedInColour = kSteelLight;
    views.signedOutColour = kAlarm;
    views.headerText =
        &AddText(scene, p, "Header", "Achievements", kHeading, kTop, {0.0f, -60.0f}, {1200, 100});
    views.noticeText =
        &AddText(scene, p, "Notice", "", kNotice, kTop, {0.0f, -140.0f}, {1200.0f, 50.0f});

    for (int i = 0; i < GameServiceViews::kRowCount; ++i) {
        // Row 0 sits at -235, row 1 at -327 and row 2 at -419. Every widget of a row shares this
        // height, so adding rows means checking that the last one still clears the back button.
        const float y = kFirstRowY - kRowStep * static_cast<float>(i);
        GameServiceViews::Row& row = views.rows[i];
        eng::UiImage& band = AddImage(scene, p, "Row", nullptr, kTop, {0.0f, y}, {1260, 80});
        // Even rows get the stronger tint (0.6) and odd rows the fainter one (0.35), so
        // neighbouring rows can be told apart.
        band.color = eng::Color{kNight.r, kNight.g, kNight.b, i % 2 ? 0.35f : 0.6f};
        band.raycastTarget = false;
        row.mark = &AddImage(scene, p, "Mark", "ui.badge", kTop, {-580.0f, y}, {68.0f, 68.0f});
        row.mark->raycastTarget = false;
        row.title = &AddText(scene, p, "Title", "", kTitle, kTop, {-330.0f, y}, {400.0f, 80.0f});
        row.status = &AddText(scene, p, "Status", "", kStatus, kTop, {-35.0f, y}, {300.0f, 80.0f});
        row.detail = &AddText(scene, p, "Detail", "", kDetail, kTop, {372.0f, y}, {490.0f, 80.0f});
    }
    // One index fills both tables, so the leaderboard list needs at least as many entries as the
    // achievement list, and the component's arrays need that many slots.
    for (std::size_t i = 0; i < kServiceAchievements.size(); ++i) {
        views.achievements[i] = {kServiceAchievements[i].id, kServiceAchievements[i].title};
        views.leaderboards[i] = {kServiceLeaderboards[i].id, kServiceLeaderboards[i].title,
                                 kServiceLeaderboards[i].percentage};
    }

    // The handler holds the component by reference, so the component must live as long as the
    // button can be pressed.
    const LabelledButton back =
        AddButton(scene, p, "Service View Back", "BACK", kSteel, kLightLabel, kBottom,
                  {0.0f, 50.0f}, {380.0f, 100.0f}, [&views] { views.CloseView(); });
    AddTextHover(*back.button);
    eng::InputActions& actions = *refs.inputActions;
    const int backAction = actions.DefineAction("ServiceViewBack");
    // Three keys share one action bound to the button, so a key press and a click take the same
    // path.
    for (const char* key : {"Escape", "Backspace", "Pad B"}) actions.MapKey(key, backAction);
    actions.BindButton(backAction, *back.button);
    refs.serviceViewBackButton = back.button;
}

}  // namespace content
