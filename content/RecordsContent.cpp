/*
 * Builds two menu pages as widget trees and ties them to the components that run them.
 * BuildRecordPages finds the existing menu and hands it to both page builders. Each builder puts a
 * manager component on its page's canvas, creates the widgets and stores pointers to some of them
 * in the manager. Clicks travel the other way, through lambdas that hold references to the
 * manager, a badge or the menu, so those components must outlive the buttons.
 */
#include <array>
#include <string_view>

#include "content/CanvasOrder.h"
#include "content/SceneParts.h"
#include "content/WidgetKit.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputActions.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/AchivementsManager.h"
#include "services/BadgeInformation.h"
#include "services/HiscoresManager.h"
#include "services/ServiceNotice.h"
#include "ui/MainMenuOptions.h"

// The two record pages of the main menu: the hiscores (the seven bests, a row each, with the
// online leaderboards) and the badges (six medals in two rows of three; a tap frames one and
// shows what it is for). Same look as the other pages: a centred panel over a dark veil,
// hazard-yellow heading, steel-blue buttons with lab-white labels, and the pages' canvas order.
namespace content {

using namespace kit;

namespace {

using eng::Color;
using eng::Vec2;

constexpr TextStyle kHeading{80.0f, eng::Text::Face::Bold, kHazard};
constexpr TextStyle kButtonLabel{40.0f, eng::Text::Face::Bold, kLabWhite};
constexpr TextStyle kRowCaption{40.0f, eng::Text::Face::Bold, kSteelLight, eng::Text::Align::Left};
constexpr TextStyle kRowValue{44.0f, eng::Text::Face::Bold, kLabWhite, eng::Text::Align::Right};
constexpr TextStyle kBadgeCaption{30.0f, eng::Text::Face::Bold, kSteelLight};
constexpr TextStyle kDescription{34.0f, eng::Text::Face::Regular, kLabWhite};
constexpr TextStyle kNotice{30.0f, eng::Text::Face::Regular, kAmber};

constexpr Vec2 kButtonSize{420.0f, 100.0f};
// A locked badge: the medal in the panel's shadow.
constexpr Color kLockedBadge = Color::Hex(0x2a3240);

eng::Button& AddPageButton(eng::Scene& scene, eng::GameObject& panel, const char* name,
                           std::string_view label, Vec2 position, std::function<void()> onClick) {
    // The member access binds before the leading star, so this dereferences the button pointer
    // inside AddButton's result and not the result itself.
    eng::Button& button = *AddButton(scene, panel, name, label, kSteel, kButtonLabel, kBottom,
                                     position, kButtonSize, std::move(onClick))
                               .button;
    AddTextHover(button);
    return button;
}

// The line over the buttons that says the online views need a signed-in player.
ServiceNotice& AddServiceNotice(eng::Scene& scene, eng::GameObject& panel, float y) {
    // Both callers pass y 165, which is 105 above the buttons' 60 and so more than their height of
    // 100, keeping the line clear of them.
    ServiceNotice& notice = panel.AddComponent<ServiceNotice>();
    notice.noticeText =
        &AddText(scene, panel, "Service Notice", "Not signed in to the game service", kNotice,
                 kBottom, {0.0f, y}, {1000.0f, 50.0f});
    return notice;
}

void BindBack(SceneRefs& refs, eng::Button& back) {
    eng::InputActions& actions = *refs.inputActions;
    actions.BindButton(actions.DefineAction("MenuBack"), back);
}

void BuildHiscoresPage(SceneRefs& refs, MainMenuOptions& menu) {
    eng::Scene& scene = *refs.scene;
    const Page page = AddPage(scene, "Hiscores", canvas_order::kPages, {1100.0f, 940.0f});
    eng::GameObject& p = *page.panel;
    HiscoresManager& hiscores = page.canvas->gameObject().AddComponent<HiscoresManager>();
    AddText(scene, p, "Header", "HISCORES", kHeading, kTop, {0.0f, -40.0f}, {800.0f, 100.0f});

    // Each entry pairs a caption with a pointer to the HiscoresManager field for its value text,
    // so one loop can fill seven differently named fields. The time must stay first, since the
    // loop gives index 0 the clock placeholder.
    const std::array<std::pair<const char*, eng::Text * HiscoresManager::*>, 7> rows = {{
        {"Time survived", &HiscoresManager::timeText},
        {"Score", &HiscoresManager::scoreText},
        {"Kills", &HiscoresManager::killsText},
        {"One-shot kills", &HiscoresManager::oneShotsText},
        {"Close calls", &HiscoresManager::closeCallsText},
        {"Accuracy", &HiscoresManager::accuracyText},
        {"Killstreaks", &HiscoresManager::killstreaksText},
    }};
    constexpr Vec2 kRow{940.0f, 68.0f};
    constexpr float kFirstRow = -185.0f;
    constexpr float kRowStep = 76.0f;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows step downwards: row 0 is at -185 and row 6 at -185 - 76 * 6 = -641. With bars 68
        // high, 8 units stay free between neighbours.
        const float y = kFirstRow - kRowStep * static_cast<float>(i);
        eng::UiImage& bar = AddImage(scene, p, rows[i].first, "ui.button", kTop, {0.0f, y}, kRow);
        bar.color = Color{kNight.r, kNight.g, kNight.b, i % 2 == 0 ? 0.8f : 0.55f};
        // The bars are mere backing for the texts, so they take no pointer hits.
        bar.raycastTarget = false;
        eng::GameObject& row = bar.gameObject();
        AddText(scene, row, "Caption", rows[i].first, kRowCaption, kLeft, {40.0f, 0.0f},
                {420.0f, 60.0f});
        // Stores the new text in the field that the table entry points to. The value box starts at
        // 940 - 460 = 480, and the caption's box runs from 40 to 460, so 20 units part them.
        hiscores.*rows[i].second =
            &AddText(scene, row, "Best", i == 0 ? "00:00:00" : "0", kRowValue, kLeft,
                     {kRow.x - 460.0f, 0.0f}, {420.0f, 60.0f});
    }
    // Has to follow the loop, which creates this text and gives it the plain 0 used for every row
    // but the first.
    if (hiscores.accuracyText) hiscores.accuracyText->SetText("0.00%");

    hiscores.serviceNotice = &AddServiceNotice(scene, p, 165.0f);
    AddPageButton(scene, p, "Leaderboards Button", "LEADERBOARDS", {-230.0f, 60.0f},
                  [&hiscores] { hiscores.OpenGlobalHiScores(); });
    BindBack(refs, AddPageButton(scene, p, "Hiscores Back", "BACK", {230.0f, 60.0f},
                                 [&menu] { menu.ReturnToMainMenu(); }));
}

void BuildBadgesPage(SceneRefs& refs, MainMenuOptions& menu) {
    eng::Scene& scene = *refs.scene;
    const Page page = AddPage(scene, "Badges", canvas_order::kPages, {1100.0f, 940.0f});
    eng::GameObject& p = *page.panel;
    AchivementsManager& badges = page.canvas->gameObject().AddComponent<AchivementsManager>();
    AddText(scene, p, "Header", "BADGES", kHeading, kTop, {0.0f, -40.0f}, {800.0f, 100.0f});

    // The index in this table serves as the badge's id, its place in the grid and its place in
    // badgeInfo, so order matters. The grid below has 3 columns and 2 rows, with room for ids 0 to
    // 5. The thresholds in the texts are only wording; nothing here tests them.
    const struct {
        const char* sprite;
        const char* name;
        const char* unlocked;
    } kinds[AchivementsManager::kBadgeCount] = {
        {"ui.badge.score", "Top Scorer", "Top Scorer: you scored 90000 points in one game"},
        {"ui.badge.kills", "Exterminator", "Exterminator: you killed 200 creatures in one game"},
        {"ui.badge.oneshots", "Sharpshooter",
         "Sharpshooter: you made 60 one-shot kills in one game"},
        {"ui.badge.closecalls", "Close Shave",
         "Close Shave: you made 50 last-ditch kills in one game"},
        {"ui.badge.accuracy", "Dead Eye",
         "Dead Eye: you ended a game with an accuracy of 80% or more"},
        {"ui.badge.killstreaks", "On Fire", "On Fire: you earned 20 killstreaks in one game"},
    };
    constexpr Vec2 kBadge{180.0f, 180.0f};
    constexpr float kColumns[3] = {-320.0f, 0.0f, 320.0f};
    // Badge centres; the selector shares their anchor and centre pivot, so moving it to a
    // badge's anchored position centres it there.
    constexpr float kRows[2] = {-295.0f, -545.0f};

    // The selector is drawn over the badges and lets taps through to them.
    eng::UiImage* selector = nullptr;
    for (int id = 0; id < AchivementsManager::kBadgeCount; ++id) {
        // Fills the grid row by row: id 4 gives column 4 % 3 = 1 and row 4 / 3 = 1, so its centre
        // is at (0, -545).
        const Vec2 at{kColumns[id % 3], kRows[id / 3]};
        eng::UiImage& picture =
            AddImage(scene, p, kinds[id].name, kinds[id].sprite, kTop, at, kBadge);
        picture.pivot = kCentre;
        picture.color = kLockedBadge;
        eng::Button& tap = picture.gameObject().AddComponent<eng::Button>();
        tap.highlightedColor = Color::White();
        tap.pressedColor = Color::White();
        BadgeInformation& badge = picture.gameObject().AddComponent<BadgeInformation>();
        badge.achievementId = id;
        badge.badgeName = kinds[id].name;
        badge.unlockedDesc = kinds[id].unlocked;
        // The handlers capture this badge's own component, not the loop variable, so each button
        // keeps acting on its own badge after the loop ends.
        tap.onClick = [&badge] { badge.TouchBadge(); };
        tap.onPointerEnter = [&badge] { badge.PointerOver(); };
        tap.onPointerExit = [&badge] { badge.PointerExit(); };
        badges.badgeInfo.push_back(&badge);
        // Below the frame a selected badge gets, so the frame never crosses its name.
        AddText(scene, p, "Badge Caption", kinds[id].name, kBadgeCaption, kTop,
                {at.x, at.y - 104.0f}, {300.0f, 40.0f});
    }
    // At 200 square against the badges' 180, the frame shows 10 units on each side, and its lower
    // edge is 100 below the centre, just short of the caption at 104.
    selector = &AddImage(scene, p, "Badge Selector", "ui.badge.selector", kTop,
                         {kColumns[0], kRows[0]}, {200.0f, 200.0f});
    selector->pivot = kCentre;
    selector->raycastTarget = false;
    // Starts hidden, as no badge is chosen yet; the first badge's place above is only a starting
    // position.
    selector->SetEnabled(false);
    badges.badgeSelectorImage = selector;
    badges.badgeDescriptiveBody = &AddText(scene, p, "Badge Description", badges.unselectedString,
                                           kDescription, kTop, {0.0f, -695.0f}, {1040.0f, 60.0f});

    badges.serviceNotice = &AddServiceNotice(scene, p, 165.0f);
    AddPageButton(scene, p, "Achievements Button", "ACHIEVEMENTS", {-230.0f, 60.0f},
                  [&badges] { badges.OpenAchievements(); });
    BindBack(refs,
             AddPageButton(scene, p, "Badges Back", "BACK", {230.0f, 60.0f}, [&badges, &menu] {
                 // The badges are reset before the menu returns; the hiscores page has no such
                 // step.
                 badges.ExitReset();
                 menu.ReturnToMainMenu();
             }));
}

}  // namespace

void BuildRecordPages(SceneRefs& refs) {
    // An object named Main Menu carrying MainMenuOptions must already be in the scene, because
    // both lookups are dereferenced at once.
    MainMenuOptions& menu = *refs.scene->Find("Main Menu")->GetComponent<MainMenuOptions>();
    BuildHiscoresPage(refs, menu);
    BuildBadgesPage(refs, menu);
}

}  // namespace content
