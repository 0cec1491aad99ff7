#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"

namespace eng {
class Text;
}

// The boosters' counters: games left on each of the five. When the play of a game begins, each
// booster with games left is applied once (its event is raised and its counter goes down by
// one), then the record is saved. A purchase adds games and pays for them.
class IAPsManager : public eng::Behaviour {
  public:
    static inline IAPsManager* _iapsManager = nullptr;

    std::int32_t extraLifeRemaining = 0;
    std::int32_t moreAmmoRemaining = 0;
    std::int32_t fastReloadRemaining = 0;
    std::int32_t betterLuckRemaining = 0;
    std::int32_t laserSightRemaining = 0;

    // Scene: the counters in the shop, as digits.
    eng::Text* extraLifeRemainingText = nullptr;
    eng::Text* moreAmmoRemainingText = nullptr;
    eng::Text* fastReloadRemainingText = nullptr;
    eng::Text* betterLuckRemainingText = nullptr;
    eng::Text* laserSightRemainingText = nullptr;

    // The boosters' effects, read by the objects that carry them.
    float ammoIncreaseFraction = 1.5f;     // clip size factor of "Ammo Up"
    float reloadSpeedFraction = 1.3f;      // reload animation speed of "Reload Haste"
    std::int32_t luckInreaseFraction = 2;  // weapon drop chance factor of "Lucky Duck"
    std::int32_t gamesPerPurchase = 3;

    // OnBeginGameplay: applies every booster with games left, in shop order, then saves.
    void ApplyBoosts();
    void UseExtraLife();
    void UseMoreAmmo();
    void UseFastReload();
    void UseBetterLuck();
    void UseLaserSight();

    // Adds quantity x gamesPerPurchase games and spends quantity x the shop's cost. Refused
    // (false, nothing changes) when the balance does not cover the cost or another currency
    // change is still being counted, so no booster is ever given without its cost paid.
    bool PurchaseExtraLife(int quantityPurchased);
    bool PurchaseMoreAmmo(int quantityPurchased);
    bool PurchaseFastReload(int quantityPurchased);
    bool PurchaseBetterLuck(int quantityPurchased);
    bool PurchaseLaserSight(int quantityPurchased);

    int GamesToAdd(int boughtAmount) const { return boughtAmount * gamesPerPurchase; }
    static int PurchaseCost(int boughtAmount, int singleItemCost) {
        return boughtAmount * singleItemCost;
    }

    // Shows the five counters (after the record is loaded).
    void LoadInUserValues();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    static void Use(std::int32_t& counter, void (*trigger)(), eng::Text* text);
    bool Purchase(std::int32_t& counter, int singleItemCost, int quantity, eng::Text* text);
};
