/*
 * Keeps one badge's earned and selected flags and colours its picture to match. The unlock event
 * reaches every enabled badge, and each acts only on its own id. Hovering paints over the picture
 * and leaving restores badgeColourDefault, so a lasting colour change must go into that field as
 * well as the picture.
 */
#include "services/BadgeInformation.h"

#include "audio/UiSoundsManager.h"
#include "core/GameEvents.h"
#include "core/GlobalData.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiImage.h"
#include "services/AchivementsManager.h"

void BadgeInformation::Awake() {
    badgeImage = gameObject().GetComponent<eng::UiImage>();
    badgeRect = badgeImage;
    // An object without a picture still needs a widget for the manager to place the selector on.
    if (!badgeRect) badgeRect = gameObject().GetComponent<eng::Widget>();
    if (badgeImage) badgeColourDefault = badgeImage->color;
}

void BadgeInformation::Start() {
    // Read here rather than in Awake, because the manager claims its singleton in its own Awake.
    const AchivementsManager* manager = AchivementsManager::_achievementsManager;
    lockedDesc = badgeName;
    if (manager) lockedDesc += manager->lockedSuffixString;
}

void BadgeInformation::OnEnable() {
    GameEvents::OnAchievementUnlocked.Subscribe<&BadgeInformation::Unlock>(this);
}

void BadgeInformation::OnDisable() {
    GameEvents::OnAchievementUnlocked.Unsubscribe<&BadgeInformation::Unlock>(this);
}

void BadgeInformation::Unlock(int id) {
    if (id != achievementId) return;
    badgeIsUnlocked = true;
    badgeColourDefault = eng::Color::White();
    if (badgeImage) badgeImage->color = badgeColourDefault;
}

void BadgeInformation::TouchBadge() {
    AchivementsManager* manager = AchivementsManager::_achievementsManager;
    const bool wasSelected = isSelected;
    // Flipped before the manager is told, so a first tap selects and a second deselects.
    isSelected = !isSelected;
    if (!manager) return;
    if (wasSelected)
        manager->DeselectBadge();
    else
        manager->BadgeSelected(badgeRect, badgeIsUnlocked ? unlockedDesc : lockedDesc);
}

void BadgeInformation::PointerOver() {
    if (const GlobalData* data = GlobalData::_globalData; data && badgeImage)
        badgeImage->color =
            badgeIsUnlocked ? data->badgeHighlightedColour : data->badgeLockedHoverColour;
    if (UiSoundsManager::_uiSoundsManager) UiSoundsManager::_uiSoundsManager->PlayHoverSound();
}

void BadgeInformation::PointerExit() {
    if (badgeImage) badgeImage->color = badgeColourDefault;
}

// Gives the colour that Unlock would have given, for a badge whose flag was set without it.
void BadgeInformation::SetBadgeDefaultState() {
    if (!badgeIsUnlocked) return;
    badgeColourDefault = eng::Color::White();
    if (badgeImage) badgeImage->color = badgeColourDefault;
}
