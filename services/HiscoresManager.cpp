/*
 * Runs the hiscores page: its visibility, the texts of the stored bests and the way to the online
 * leaderboards. The bests are plain fields set from outside, and ShowLoadedBests has to be called
 * after a change for the texts to follow. The page's own state and the shop's events both drive
 * the one canvas, with hiscoresActive deciding whether the shop may touch it.
 */
#include "services/HiscoresManager.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "economy/IAPsEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/services/GameServicesClient.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "services/GooglePlayLeaderboards.h"
#include "services/ServiceNotice.h"

namespace {

// A count in its shortest text: whole numbers without decimals.
void ShowCount(eng::Text* text, float value) {
    if (!text) return;
    char digits[32];
    // to_chars writes no terminating zero, so the length comes from the end pointer.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text->SetText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

}  // namespace

void HiscoresManager::Awake() {
    // An instance whose claim is refused leaves its canvas pointer as it was.
    if (!eng::ClaimSingleton(_hiscoresManager, this)) return;
    hiscoresCanvas = gameObject().GetComponent<eng::Canvas>();
}

void HiscoresManager::OnEnable() {
    IAPsEvents::OnSetStoreOpenState.Subscribe<&HiscoresManager::StoreStateReactor>(this);
}

void HiscoresManager::OnDisable() {
    IAPsEvents::OnSetStoreOpenState.Unsubscribe<&HiscoresManager::StoreStateReactor>(this);
}

void HiscoresManager::OnDestroy() {
    eng::ReleaseSingleton(_hiscoresManager, this);
}

void HiscoresManager::SetHiscoreActiveState(bool b) {
    if (hiscoresCanvas) hiscoresCanvas->SetEnabled(b);
    // Kept apart from the canvas state, so that closing the shop brings back only a page that was
    // open.
    hiscoresActive = b;
}

void HiscoresManager::UpdateHiscore(eng::Text* text, std::string_view hiscoreString) {
    if (text) text->SetText(hiscoreString);
}

void HiscoresManager::ShowLoadedBests() {
    char line[64];
    if (timeText) {
        // Rounded to the millisecond; whole hours are not shown.
        const double rounded = std::round(static_cast<double>(currentBestTime) * 1000.0);
        // Non-finite and negative times count as 0, and the cap keeps the conversion within long
        // long.
        const long long ms = std::isfinite(rounded) && rounded > 0.0
                                 ? static_cast<long long>(std::fmin(rounded, 1e15))
                                 : 0;
        // 75.5 s is 75500 ms: 1 minute, 75 % 60 = 15 seconds and 500 / 10 = 50 hundredths. The
        // last digit is cut, not rounded, and 3661 s shows as "01:01:00".
        std::snprintf(line, sizeof line, "%02lld:%02lld:%02lld", ms / 60000 % 60, ms / 1000 % 60,
                      ms % 1000 / 10);
        timeText->SetText(line);
    }
    ShowCount(scoreText, currentBestScore);
    ShowCount(killsText, currentBestKills);
    ShowCount(oneShotsText, currentBestOneShots);
    ShowCount(closeCallsText, currentBestCloseCalls);
    if (accuracyText) {
        std::snprintf(line, sizeof line, "%.2f%%", static_cast<double>(currentBestAccuracy));
        accuracyText->SetText(line);
    }
    ShowCount(killstreaksText, currentBestKillstreaks);
}

// Without a game service the page says so instead.
void HiscoresManager::OpenGlobalHiScores() {
    if (eng::GameServicesClient::current() && GooglePlayLeaderboards::_gpLeaderboards)
        GooglePlayLeaderboards::_gpLeaderboards->DisplayLeaderboards();
    else if (serviceNotice)
        serviceNotice->Show();
}

void HiscoresManager::StoreStateReactor(bool storeOpen) {
    if (hiscoresActive && hiscoresCanvas) hiscoresCanvas->SetEnabled(!storeOpen);
}
