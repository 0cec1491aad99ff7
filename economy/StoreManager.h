#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace eng {
class Canvas;
class GameObject;
class Sprite;
class Text;
class UiImage;
}  // namespace eng
class InterfaceTabButtons;

// The booster shop: the booster page with its five items, a confirmation panel before each
// purchase with a purchase-complete notice after it, and a notice when the balance is too low.
// Other screens hide themselves while it is open (OnSetStoreOpenState).
class StoreManager : public eng::Behaviour {
  public:
    static inline StoreManager* _storeManager = nullptr;

    // Shop ids of the five items.
    enum ItemId : std::int32_t {
        kExtraLife = 0,
        kMoreAmmo = 1,
        kFastReload = 2,
        kBetterLuck = 3,
        kLaserSight = 4,
        kNoItem = -1
    };
    static constexpr int kItemCount = 5;
    // The item keys the buy controls pass, in shop-id order.
    static constexpr std::array<std::string_view, kItemCount> kItemKeys = {
        "extraLife", "moreAmmo", "fastReload", "betterLuck", "laserSight"};

    bool storeIsOpen = false;
    bool confirmingPurchase = false;
    bool itemBought = false;
    std::int32_t itemBeingPurchasedId = kNoItem;

    // Scene references.
    std::vector<InterfaceTabButtons*> tabButtons;
    eng::Canvas* storeCanvas = nullptr;  // found on the shop's own object when it wakes
    eng::GameObject* iapShop = nullptr;  // the booster page
    eng::GameObject* confirmPurchaseUi = nullptr;
    eng::GameObject* cantAffordPopupUi = nullptr;
    eng::GameObject* lastOpenStore = nullptr;
    eng::GameObject* confirmButton = nullptr;
    eng::GameObject* cancelButton = nullptr;
    eng::Text* confirmationItemNameText = nullptr;
    eng::Text* confirmationItemDescText = nullptr;
    eng::Text* confirmationItemCostText = nullptr;
    eng::Text* purchaseCompleteText = nullptr;
    eng::UiImage* confirmPurchaseItemImage = nullptr;
    eng::UiImage* menuOutline = nullptr;
    eng::Color iapShopOutlineColour = eng::Color::White();
    const eng::Sprite* extraLifeImage = nullptr;
    const eng::Sprite* moreAmmoImage = nullptr;
    const eng::Sprite* fastReloadImage = nullptr;
    const eng::Sprite* betterLuckImage = nullptr;
    const eng::Sprite* laserSightImage = nullptr;

    std::string_view extraLifeItemName = "Extra Life";
    std::string_view moreAmmoItemName = "Ammo Up";
    std::string_view fastReloadItemName = "Reload Haste";
    std::string_view betterLuckItemName = "Lucky Duck";
    std::string_view laserSightItemName = "Scoped Out";
    std::string_view extraLifeItemDesc = "1 x Additional Heart for 3 games";
    std::string_view moreAmmoItemDesc = "50% more ammo capacity for 3 games";
    std::string_view fastReloadItemDesc = "30% faster reload time for 3 games";
    std::string_view betterLuckItemDesc = "200% weapon drops for 3 games";
    std::string_view laserSightItemDesc = "Adds laser sight to weapons for 3 games";
    int extraLifeCost = 200;
    int moreAmmoCost = 150;
    int fastReloadCost = 200;
    int betterLuckCost = 100;
    int laserSightCost = 250;
    std::string_view itemCostSuffix = " Quib-Quibs";
    // Scene: the buy controls' cost labels, given the cost texts when the shop wakes.
    std::array<eng::Text*, kItemCount> costTexts{};
    // Made when the shop wakes: the cost in digits and the suffix.
    std::string extraLifeCostString, moreAmmoCostString, fastReloadCostString, betterLuckCostString,
        laserSightCostString;

    // The shop is closed when there is none.
    static bool IsOpen() { return _storeManager && _storeManager->storeIsOpen; }

    // The home screen's shop control: the shop, with the balance shown.
    void OpenStoreFromMenu();
    void OpenIapShop();
    void CloseStore();
    // An item's buy control: the confirmation when the balance covers its cost, otherwise
    // (or for a key that names no item) the cannot-afford notice.
    void PurchaseIapItem(std::string_view item);
    void ConfirmPurchase();
    void PurchaseCancelled();
    void UpsellBackButton();

    // The shop id of an item key, kNoItem for any other key.
    static std::int32_t ItemIdOf(std::string_view item);
    // The cost of a shop id, -1 for none.
    int CostOf(std::int32_t id) const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    struct ItemView {
        std::string_view name, description, cost;
        const eng::Sprite* picture;
    };
    ItemView ViewOf(std::int32_t id) const;
    eng::Routine ConfirmationRoutine(ItemView item);
    eng::Routine PurchaseComplete();
    bool BuyItem(std::int32_t id);
    void DisplayCantAffordUpsell();
    void CloseUpsell();
    void CloseConfirmPurchaseUi();
    void SetTabsActive(bool active);
};
