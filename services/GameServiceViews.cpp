/*
 * Fills one shared set of rows with either achievements or leaderboards, looked up by listing id
 * in the records passed in, so each view overwrites the other's text. Awake registers this object
 * as the current viewer, through which the two Show methods are reached. Both go through Open,
 * which hides the record page beneath and notes it in coveredPage_, and CloseView brings that page
 * back.
 */
#include "services/GameServiceViews.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "audio/UiSoundsManager.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/AchivementsManager.h"
#include "services/HiscoresManager.h"

namespace {

// "24 Dec 2026", in local time.
std::string DateText(std::int64_t unixSeconds) {
    const std::time_t when = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    char text[32] = "";
    // If the time cannot be converted the text stays empty, rather than showing a made-up date.
    if (localtime_r(&when, &local)) std::strftime(text, sizeof text, "%d %b %Y", &local);
    return text;
}

// A percentage score counts hundredths, and the two-digit padding keeps its zeros: 8750 reads
// 87.50% and 905 reads 9.05%.
std::string ScoreText(std::int64_t score, bool percentage) {
    char text[32];
    if (percentage)
        std::snprintf(text, sizeof text, "%lld.%02lld%%", static_cast<long long>(score / 100),
                      static_cast<long long>(score % 100));
    else
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(score));
    return text;
}

}  // namespace

void GameServiceViews::Awake() {
    if (!eng::ClaimSingleton(_gameServiceViews, this)) return;
    eng::GameServiceViewer::SetCurrent(this);
}

void GameServiceViews::OnDestroy() {
    // Withdraws the viewer only if it is still this one, so that destroying an instance which
    // failed its claim leaves the registered viewer in place.
    if (eng::GameServiceViewer::current() == this) eng::GameServiceViewer::SetCurrent(nullptr);
    eng::ReleaseSingleton(_gameServiceViews, this);
}

void GameServiceViews::ShowAchievements(const eng::ServiceRecords& records, bool signedIn) {
    Open("Achievements", signedIn);
    for (int i = 0; i < kRowCount; ++i) {
        const Listing& listing = achievements[i];
        const eng::ServiceRecords::Achievement* unlocked = records.FindAchievement(listing.id);
        if (unlocked)
            SetRow(rows[i], listing.title, true, "UNLOCKED",
                   "on " + DateText(unlocked->unlockedUnix));
        else
            SetRow(rows[i], listing.title, false, "LOCKED", "not unlocked yet");
    }
}

void GameServiceViews::ShowLeaderboards(const eng::ServiceRecords& records, bool signedIn) {
    Open("Leaderboards", signedIn);
    for (int i = 0; i < kRowCount; ++i) {
        const Listing& listing = leaderboards[i];
        const eng::ServiceRecords::Report* best = records.FindBest(listing.id);
        if (!best) {
            SetRow(rows[i], listing.title, false, "-", "no scores yet");
            continue;
        }
        std::string latest = "latest ";
        int shown = 0;
        // Walks back from the end, where the newest reports are, and stops after kLatestShown
        // matches. Reports for other boards are passed over without counting, so scores of 90, 300
        // and then 120 read "latest 120, 300, 90".
        for (auto r = records.latest.rbegin(); r != records.latest.rend() && shown < kLatestShown;
             ++r) {
            if (r->Leaderboard() != listing.id) continue;
            // The count is tested before it goes up, so the first score gets no comma in front.
            if (shown++ > 0) latest += ", ";
            latest += ScoreText(r->score, listing.percentage);
        }
        SetRow(rows[i], listing.title, true, "BEST " + ScoreText(best->score, listing.percentage),
               latest);
    }
}

void GameServiceViews::CloseView() {
    // A second back press on a closed view does nothing, not even the sound.
    if (!viewOpen) return;
    viewOpen = false;
    if (viewCanvas) viewCanvas->SetEnabled(false);
    if (coveredPage_) coveredPage_->SetEnabled(true);
    coveredPage_ = nullptr;
    if (UiSoundsManager* sounds = UiSoundsManager::_uiSoundsManager) sounds->PlayBackSound();
}

void GameServiceViews::Open(std::string_view header, bool signedIn) {
    if (headerText) headerText->SetText(header);
    if (noticeText) {
        noticeText->SetText(signedIn ? "Signed in to the game service"
                                     : "Not signed in: the game service could not be reached");
        noticeText->color = signedIn ? signedInColour : signedOutColour;
    }
    // Switching views while one is open must keep the page noted at the first opening, as it is
    // the one CloseView has to restore.
    if (!viewOpen) CoverRecordPages();
    viewOpen = true;
    if (viewCanvas) viewCanvas->SetEnabled(true);
}

void GameServiceViews::CoverRecordPages() {
    eng::Canvas* pages[] = {HiscoresManager::_hiscoresManager
                                ? HiscoresManager::_hiscoresManager->hiscoresCanvas
                                : nullptr,
                            AchivementsManager::_achievementsManager
                                ? AchivementsManager::_achievementsManager->achievementsCanvas
                                : nullptr};
    for (eng::Canvas* page : pages) {
        // A page that was already hidden is not noted, otherwise closing the view would reveal it.
        if (!page || !page->enabled()) continue;
        coveredPage_ = page;
        page->SetEnabled(false);
    }
}

// Widgets left unset are skipped one by one, so a row may lack some of its parts. The mark and the
// status share the lit colour but have separate unlit ones.
void GameServiceViews::SetRow(const Row& row, std::string_view title, bool lit,
                              std::string_view status, std::string_view detail) {
    if (row.mark) row.mark->color = lit ? litColour : unlitColour;
    if (row.title) row.title->SetText(title);
    if (row.status) {
        row.status->SetText(status);
        row.status->color = lit ? litColour : unlitTextColour;
    }
    if (row.detail) row.detail->SetText(detail);
}
