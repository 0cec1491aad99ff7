#pragma once

#include "platform/core/Event.h"

// The booster hub: the booster shop's open state and the five boosters being applied at the
// start of a game's play. Works like GameEvents.
class IAPsEvents {
  public:
    static inline eng::Event<bool> OnSetStoreOpenState{"OnSetStoreOpenState"};
    static inline eng::Event<> OnUseExtraLife{"OnUseExtraLife"};
    static inline eng::Event<> OnUseMoreAmmo{"OnUseMoreAmmo"};
    static inline eng::Event<> OnUseFastReload{"OnUseFastReload"};
    static inline eng::Event<> OnUseBetterLuck{"OnUseBetterLuck"};
    static inline eng::Event<> OnUseLaserSight{"OnUseLaserSight"};

    // b: the shop is open.
    static void StoreOpen(bool b) { OnSetStoreOpenState.Raise(b); }
    static void ExtraLifeInUse() { OnUseExtraLife.Raise(); }
    static void MoreAmmoInUse() { OnUseMoreAmmo.Raise(); }
    static void FastReloadInUse() { OnUseFastReload.Raise(); }
    static void BetterLuckInUse() { OnUseBetterLuck.Raise(); }
    static void LaserSightInUse() { OnUseLaserSight.Raise(); }
};
