/*
 * Pays the thanks gift once the games counted since the last one reach the threshold, then counts
 * afresh.
 */
#include "economy/RepeatPlayReward.h"

#include "economy/CurrencyManager.h"
#include "platform/core/Singleton.h"

void RepeatPlayReward::Awake() {
    eng::ClaimSingleton(_repeatPlayReward, this);
}

void RepeatPlayReward::OnDestroy() {
    eng::ReleaseSingleton(_repeatPlayReward, this);
}

void RepeatPlayReward::CheckThanksRewardEligibility() {
    if (gamesSinceLastThanksReward < thanksRewardGamesThreshold) return;
    gamesSinceLastThanksReward = 0;
    // The waiting form is used because the count is already zeroed: a dropped gift would not be
    // retried.
    if (CurrencyManager* currency = CurrencyManager::_currencyManager)
        currency->GiveCurrencyWhenFree(thanksRewardAmount, true, currency->thanksRewardString);
}
