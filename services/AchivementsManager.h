#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"

namespace eng {
class Canvas;
class Text;
class UiImage;
class Widget;
}  // namespace eng
class BadgeInformation;
class ServiceNotice;

// The badge page: six badges, one selected at a time with its description under them. Badge
// numbers travel with OnAchievementUnlocked.
class AchivementsManager : public eng::Behaviour {
  public:
    static inline AchivementsManager* _achievementsManager = nullptr;
    static constexpr int kBadgeCount = 6;

    // The page: the canvas on this object or, failing that, on its nearest enclosing object.
    eng::Canvas* achievementsCanvas = nullptr;

    int scoreAchievementId = 0;
    int killsAchievementId = 1;
    int oneShotsAchievementId = 2;
    int lastDitchAchievementId = 3;
    int accuracyAchievementId = 4;
    int killstreaksAchievementId = 5;

    bool achievementsActive = false;

    // Scene: the six badges, element i being the badge with id i (the save relies on it).
    std::vector<BadgeInformation*> badgeInfo;
    eng::UiImage* badgeSelectorImage = nullptr;
    eng::Text* badgeDescriptiveBody = nullptr;
    eng::Widget* badgeSelectorRect = nullptr;  // the selector image's, found when waking
    // Scene: says the online achievements need a signed-in player.
    ServiceNotice* serviceNotice = nullptr;

    std::string unselectedString = "- - - Click a badge for more info - - -";
    std::string lockedSuffixString = ": You have not unlocked this badge yet";

    void SetAchievementIds();
    // Shows or hides the page.
    void SetActiveState(bool b);
    // Moves the selector onto the badge, shows the description, deselects every other badge.
    void BadgeSelected(eng::Widget* badgeRect, std::string_view badgeDesc);
    void DeselectBadge();
    // The page's exit control.
    void ExitReset();
    // After a load: every badge shows whether it is earned.
    void LoadBadgesState();
    // The page's control for the online achievements.
    void OpenAchievements();
    // Hub handler: the page steps aside while the shop is open.
    void StoreStateReactor(bool storeOpen);

    // Whether the badge with this id is earned (false for an id without a badge).
    bool IsUnlocked(int id) const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
