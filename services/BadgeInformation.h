#pragma once

#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {
class UiImage;
class Widget;
}  // namespace eng

// One badge on the badge page, on its own picture: earned once a game reaches its benchmark,
// and then for good. A tap selects it and shows its description under the badges.
class BadgeInformation : public eng::Behaviour {
  public:
    int achievementId = 0;               // scene: the badge id, 0 to 5
    eng::UiImage* badgeImage = nullptr;  // own, found when waking
    bool badgeIsUnlocked = false;
    bool isSelected = false;
    eng::Widget* badgeRect = nullptr;  // own, found when waking
    // The colour the picture returns to after hovering: its scene colour, white once earned.
    eng::Color badgeColourDefault{};
    std::string badgeName;     // scene
    std::string lockedDesc;    // the name and the manager's locked suffix, on the first frame
    std::string unlockedDesc;  // scene

    // Hub handler: earns the badge when the id is its own.
    void Unlock(int id);
    // A tap on the badge.
    void TouchBadge();
    void DeselectBadge() { isSelected = false; }
    void PointerOver();
    void PointerExit();
    // An earned badge shows white; a locked one keeps its scene colour.
    void SetBadgeDefaultState();

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};
