#pragma once

#include "platform/core/Behaviour.h"

// The thanks gift: every few games, back on the main menu, the player is given some currency
// just for playing.
class RepeatPlayReward : public eng::Behaviour {
  public:
    static inline RepeatPlayReward* _repeatPlayReward = nullptr;

    int gamesSinceLastThanksReward = 0;  // saved
    int thanksRewardGamesThreshold = 8;
    int thanksRewardAmount = 150;

    // Called each time the main menu shows: pays the gift once enough games have ended.
    void CheckThanksRewardEligibility();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
