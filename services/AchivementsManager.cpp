/*
 * Runs the badge page: where the selector sits, which description shows and whether the canvas is
 * on. A tapped badge calls BadgeSelected or DeselectBadge through the singleton claimed in Awake.
 * The selected and unlocked flags live in the badges themselves, while the selector and text
 * belong here, so ExitReset has to clear both sides.
 */
#include "services/AchivementsManager.h"

#include "economy/IAPsEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/services/GameServicesClient.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/BadgeInformation.h"
#include "services/GooglePlayAchievements.h"
#include "services/ServiceNotice.h"

void AchivementsManager::Awake() {
    if (!eng::ClaimSingleton(_achievementsManager, this)) return;
    SetAchievementIds();
    // Climbs from this object through its parents until a canvas turns up; one that is already set
    // ends the search before it begins.
    for (const eng::GameObject* object = &gameObject(); object && !achievementsCanvas;
         object = object->parent())
        achievementsCanvas = object->GetComponent<eng::Canvas>();
    if (badgeSelectorImage) badgeSelectorRect = badgeSelectorImage;
}

void AchivementsManager::OnEnable() {
    IAPsEvents::OnSetStoreOpenState.Subscribe<&AchivementsManager::StoreStateReactor>(this);
}

void AchivementsManager::OnDisable() {
    IAPsEvents::OnSetStoreOpenState.Unsubscribe<&AchivementsManager::StoreStateReactor>(this);
}

void AchivementsManager::OnDestroy() {
    eng::ReleaseSingleton(_achievementsManager, this);
}

// The ids double as positions in badgeInfo, which IsUnlocked indexes directly, so renumbering one
// means moving its badge too.
void AchivementsManager::SetAchievementIds() {
    scoreAchievementId = 0;
    killsAchievementId = 1;
    oneShotsAchievementId = 2;
    lastDitchAchievementId = 3;
    accuracyAchievementId = 4;
    killstreaksAchievementId = 5;
}

void AchivementsManager::SetActiveState(bool b) {
    if (achievementsCanvas) achievementsCanvas->SetEnabled(b);
    achievementsActive = b;
}

void AchivementsManager::BadgeSelected(eng::Widget* badgeRect, std::string_view badgeDesc) {
    if (badgeSelectorRect && badgeRect)
        badgeSelectorRect->layout().anchoredPosition = badgeRect->layout().anchoredPosition;
    if (badgeSelectorImage) badgeSelectorImage->SetEnabled(true);
    if (badgeDescriptiveBody) badgeDescriptiveBody->SetText(badgeDesc);
    // The tapped badge, told apart by its widget, is passed over because it has already set its
    // own flag.
    for (BadgeInformation* badge : badgeInfo)
        if (badge && badge->badgeRect != badgeRect) badge->DeselectBadge();
}

// Leaves the badges' own flags alone: a badge tapped a second time has cleared its flag before
// calling this.
void AchivementsManager::DeselectBadge() {
    if (badgeSelectorImage) badgeSelectorImage->SetEnabled(false);
    if (badgeDescriptiveBody) badgeDescriptiveBody->SetText(unselectedString);
}

void AchivementsManager::ExitReset() {
    DeselectBadge();
    for (BadgeInformation* badge : badgeInfo)
        if (badge) badge->DeselectBadge();
}

void AchivementsManager::LoadBadgesState() {
    for (BadgeInformation* badge : badgeInfo)
        if (badge) badge->SetBadgeDefaultState();
}

// Without a game service the page says so instead.
void AchivementsManager::OpenAchievements() {
    if (eng::GameServicesClient::current() && GooglePlayAchievements::_gpAchievements)
        GooglePlayAchievements::_gpAchievements->DisplayGpAchievements();
    else if (serviceNotice)
        serviceNotice->Show();
}

void AchivementsManager::StoreStateReactor(bool storeOpen) {
    // achievementsActive keeps its value while the shop covers the page, so closing the shop
    // brings back only a page that was open.
    if (achievementsActive && achievementsCanvas) achievementsCanvas->SetEnabled(!storeOpen);
}

bool AchivementsManager::IsUnlocked(int id) const {
    if (id < 0 || id >= static_cast<int>(badgeInfo.size()) || !badgeInfo[id]) return false;
    return badgeInfo[id]->badgeIsUnlocked;
}
