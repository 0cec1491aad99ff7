/*
 * Builds the shop's tree of objects and hands out pointers into it: the StoreManager gets the
 * texts, images and panels it works with, the IAPsManager gets the counters, and SceneRefs gets
 * the buttons and the store. BuildShop makes the two managers first, because the builders above it
 * write into them and the button callbacks hold a reference to the store. The booster page, the
 * confirmation and the cannot-afford notice are sibling groups on one panel, so each can be shown
 * or hidden by itself. Presses go straight to StoreManager methods; no buying rules live here.
 */
#include <string>

#include "content/CanvasOrder.h"
#include "content/SceneParts.h"
#include "content/WidgetKit.h"
#include "economy/IAPsManager.h"
#include "economy/StoreManager.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/InterfaceTabButtons.h"

// The booster shop: one canvas (order 47: over the pages, under the reward popup at 50 and the
// currency display at 54-55, so the balance shows while shopping) holding a frame, the tab
// strip, the booster page with its five item cards, the confirmation panel with its
// purchase-complete notice, and the cannot-afford notice.
//
// Look: the panel sits in a hazard-yellow frame (the booster page's outline colour). Each
// card is a darker steel slab with the booster's painted picture, its name in bold lab white,
// its description in regular pale steel, the games left, and a hazard-yellow buy button with
// the cost. The notices are smaller panels in the middle with their own buttons.
namespace content {

using namespace kit;

namespace {

using eng::Color;
using eng::Vec2;

// Five cards and four gaps have to fit across the panel: 5 * 250 + 4 * 12 = 1298 of its 1360
// units, which leaves 31 at either side. Cards wider than about 262 would run past the edges.
constexpr Vec2 kPanel{1360.0f, 900.0f};
constexpr Vec2 kCard{250.0f, 610.0f};
constexpr float kCardGap = 12.0f;

constexpr TextStyle kHeading{60.0f, eng::Text::Face::Bold, kHazard};
constexpr TextStyle kName{30.0f, eng::Text::Face::Bold, kLabWhite};
constexpr TextStyle kDesc{26.0f, eng::Text::Face::Regular, kSteelLight};
constexpr TextStyle kLeftCaption{22.0f, eng::Text::Face::Regular, kSteelLight};
constexpr TextStyle kLeftValue{40.0f, eng::Text::Face::Bold, kLabWhite};
// Dark words for bright buttons: this style and kDarkLabel go on hazard yellow, while kLightLabel
// goes on steel.
constexpr TextStyle kCost{26.0f, eng::Text::Face::Bold, kNight, eng::Text::Align::Center, false};
constexpr TextStyle kLightLabel{36.0f, eng::Text::Face::Bold, kLabWhite};
constexpr TextStyle kDarkLabel{40.0f, eng::Text::Face::Bold, kNight, eng::Text::Align::Center,
                               false};
constexpr TextStyle kBody{32.0f, eng::Text::Face::Regular, kLabWhite};
constexpr TextStyle kNotice{48.0f, eng::Text::Face::Bold, kHazard};

// One row ties a booster's purchase key and sprite name to the manager fields that belong to it.
// The fields are pointers to members, so the table can be constant and needs no manager to exist
// yet; BuildCards applies them to the real objects.
struct ItemContent {
    const char* key;
    const char* sprite;
    std::string_view StoreManager::*name;
    std::string_view StoreManager::*description;
    const eng::Sprite* StoreManager::*picture;
    eng::Text* IAPsManager::*counterText;
};

// A row's index is also its place on the page from left to right and its slot in costTexts and
// buyButtons, so moving a row moves all three. Too many rows fail to compile, but a missing row
// would leave null pointers for BuildCards to use.
constexpr ItemContent kItems[StoreManager::kItemCount] = {
    {"extraLife", "ui.booster.extraLife", &StoreManager::extraLifeItemName,
     &StoreManager::extraLifeItemDesc, &StoreManager::extraLifeImage,
     &IAPsManager::extraLifeRemainingText},
    {"moreAmmo", "ui.booster.moreAmmo", &StoreManager::moreAmmoItemName,
     &StoreManager::moreAmmoItemDesc, &StoreManager::moreAmmoImage,
     &IAPsManager::moreAmmoRemainingText},
    {"fastReload", "ui.booster.fastReload", &StoreManager::fastReloadItemName,
     &StoreManager::fastReloadItemDesc, &StoreManager::fastReloadImage,
     &IAPsManager::fastReloadRemainingText},
    {"betterLuck", "ui.booster.betterLuck", &StoreManager::betterLuckItemName,
     &StoreManager::betterLuckItemDesc, &StoreManager::betterLuckImage,
     &IAPsManager::betterLuckRemainingText},
    {"laserSight", "ui.booster.laserSight", &StoreManager::laserSightItemName,
     &StoreManager::laserSightItemDesc, &StoreManager::laserSightImage,
     &IAPsManager::laserSightRemainingText},
};

// A child holding a rect of the panel's size, so that a page shows and hides as one object.
eng::GameObject& AddGroup(eng::Scene& scene, eng::GameObject& parent, const char* name) {
    eng::GameObject& group = scene.CreateObject(name, &parent);
    // Children anchored to kTop or kBottom measure from the panel's edges, not from the slab
    // behind them. The confirm button, 200 above the bottom, is anchored at -450 + 200 = -250 from
    // the centre, and its slab reaches down to -30 - 320 = -350.
    group.AddComponent<eng::Widget>().Anchor(kCentre, {}, kPanel);
    return group;
}

eng::UiImage& AddSlab(eng::Scene& scene, eng::GameObject& parent, const char* name, Vec2 at,
                      Vec2 size) {
    eng::UiImage& slab = AddImage(scene, parent, name, nullptr, kCentre, at, size);
    slab.color = Color{kNight.r, kNight.g, kNight.b, 0.85f};
    // A slab is only a background, so it is kept out of pointer hits.
    slab.raycastTarget = false;
    return slab;
}

// Fills the per-booster fields of both managers as it goes. The names and descriptions are read
// from the store here, so they must be in place before the call.
void BuildCards(SceneRefs& refs, eng::GameObject& page, StoreManager& store,
                IAPsManager& boosters) {
    eng::Scene& scene = *refs.scene;
    for (int i = 0; i < StoreManager::kItemCount; ++i) {
        const ItemContent& item = kItems[i];
        // The card's own picture is set by name below. This pointer is for the store, whose
        // confirmation picture starts without a sprite.
        store.*item.picture = &eng::SpriteLibrary::Get(item.sprite);
        // Centres the row on the middle card: with a step of 250 + 12 = 262 the cards sit at -524,
        // -262, 0, 262 and 524. The 2.0 is (5 - 1) / 2, so it has to follow any change in the
        // number of items.
        const float x = (static_cast<float>(i) - 2.0f) * (kCard.x + kCardGap);
        eng::GameObject& card =
            AddSlab(scene, page, (std::string(item.key) + " Card").c_str(), {x, -40.0f}, kCard)
                .gameObject();
        eng::UiImage& picture =
            AddImage(scene, card, "Picture", item.sprite, kTop, {0.0f, -92.0f}, {150.0f, 150.0f});
        picture.raycastTarget = false;
        AddText(scene, card, "Name", store.*item.name, kName, kTop, {0.0f, -210.0f},
                {246.0f, 50.0f});
        AddText(scene, card, "Description", store.*item.description, kDesc, kTop, {0.0f, -282.0f},
                {220.0f, 110.0f});
        AddText(scene, card, "Games Left Caption", "GAMES LEFT", kLeftCaption, kBottom,
                {0.0f, 168.0f}, {220.0f, 30.0f});
        boosters.*item.counterText = &AddText(scene, card, "Games Left", "0", kLeftValue, kBottom,
                                              {0.0f, 135.0f}, {220.0f, 50.0f});
        // The callback outlives this pass of the loop, so it copies the pointer, which leads to a
        // string literal and stays valid. The store is held by reference and must live as long as
        // the button.
        const char* key = item.key;
        const LabelledButton buy =
            AddButton(scene, card, "Buy", "", kHazard, kCost, kBottom, {0.0f, 50.0f},
                      {226.0f, 76.0f}, [&store, key] { store.PurchaseIapItem(key); });
        // The button was made with an empty label, so a cost appears once it is written through
        // this pointer.
        store.costTexts[i] = buy.label;
        refs.buyButtons[i] = buy.button;
    }
}

// The parts that depend on the chosen booster start blank, and the store keeps pointers to them,
// so one panel serves every item.
void BuildConfirmation(SceneRefs& refs, eng::GameObject& panel, StoreManager& store) {
    eng::Scene& scene = *refs.scene;
    eng::GameObject& confirm = AddGroup(scene, panel, "Confirm Purchase");
    AddSlab(scene, confirm, "Confirm Slab", {0.0f, -30.0f}, {880.0f, 640.0f});
    AddText(scene, confirm, "Confirm Heading", "BUY THIS BOOSTER?", kNotice, kTop, {0.0f, -140.0f},
            {860.0f, 70.0f});
    store.confirmPurchaseItemImage = &AddImage(scene, confirm, "Confirm Picture", nullptr, kCentre,
                                               {-250.0f, 0.0f}, {200.0f, 200.0f});
    store.confirmPurchaseItemImage->raycastTarget = false;
    store.confirmationItemNameText = &AddText(scene, confirm, "Confirm Name", "", kHeading, kCentre,
                                              {130.0f, 70.0f}, {560.0f, 90.0f});
    store.confirmationItemNameText->fontSize = 54.0f;
    store.confirmationItemNameText->color = kLabWhite;
    store.confirmationItemDescText = &AddText(scene, confirm, "Confirm Description", "", kBody,
                                              kCentre, {130.0f, -10.0f}, {560.0f, 80.0f});
    store.confirmationItemCostText = &AddText(scene, confirm, "Confirm Cost", "", kNotice, kCentre,
                                              {130.0f, -80.0f}, {560.0f, 60.0f});
    store.confirmationItemCostText->color = kAmber;
    eng::Text& complete = AddText(scene, confirm, "Purchase Complete", "PURCHASE COMPLETE!",
                                  kNotice, kBottom, {0.0f, 200.0f}, {860.0f, 80.0f});
    complete.color = Color::Hex(0x7ae582);
    // Switched off separately from the panel, or opening the panel would show it at once. It is
    // anchored at the same height as the two buttons, so it can only take their place, not stand
    // beside them.
    complete.gameObject().SetActive(false);
    store.purchaseCompleteText = &complete;
    const LabelledButton yes =
        AddButton(scene, confirm, "Confirm", "CONFIRM", kHazard, kDarkLabel, kBottom,
                  {-190.0f, 200.0f}, {340.0f, 100.0f}, [&store] { store.ConfirmPurchase(); });
    const LabelledButton no =
        AddButton(scene, confirm, "Cancel", "CANCEL", kSteel, kLightLabel, kBottom,
                  {190.0f, 200.0f}, {340.0f, 100.0f}, [&store] { store.PurchaseCancelled(); });
    // The store gets the whole objects, which can be hidden with their labels, while refs gets the
    // Button components.
    store.confirmButton = &yes.button->gameObject();
    store.cancelButton = &no.button->gameObject();
    refs.confirmPurchaseButton = yes.button;
    refs.cancelPurchaseButton = no.button;
    store.confirmPurchaseUi = &confirm;
    confirm.SetActive(false);
}

// Nothing in this notice varies with the booster, so the store needs only the group itself.
void BuildCantAfford(SceneRefs& refs, eng::GameObject& panel, StoreManager& store) {
    eng::Scene& scene = *refs.scene;
    eng::GameObject& upsell = AddGroup(scene, panel, "Cannot Afford");
    AddSlab(scene, upsell, "Upsell Slab", {0.0f, -30.0f}, {880.0f, 520.0f});
    AddImage(scene, upsell, "Upsell Coin", "ui.coin", kCentre, {0.0f, 110.0f}, {110.0f, 110.0f})
        .raycastTarget = false;
    AddText(scene, upsell, "Upsell Heading", "NOT ENOUGH QUIB-QUIBS", kNotice, kCentre,
            {0.0f, 10.0f}, {860.0f, 70.0f});
    AddText(scene, upsell, "Upsell Body",
            "Earn more at the end of every game, or watch an advert when one is offered.", kBody,
            kCentre, {0.0f, -70.0f}, {760.0f, 90.0f});
    refs.upsellBackButton =
        AddButton(scene, upsell, "Upsell Back", "BACK", kSteel, kLightLabel, kCentre,
                  {0.0f, -190.0f}, {340.0f, 100.0f}, [&store] { store.UpsellBackButton(); })
            .button;
    store.cantAffordPopupUi = &upsell;
    upsell.SetActive(false);
}

}  // namespace

// refs.scene must be set before the call; refs.store and the shop's button fields are filled by
// it.
void BuildShop(SceneRefs& refs) {
    eng::Scene& scene = *refs.scene;
    // Sits on an object of its own, outside the shop's canvas, so hiding the shop's object does
    // not reach it.
    IAPsManager& boosters = scene.CreateObject("Boosters").AddComponent<IAPsManager>();

    eng::GameObject& object = scene.CreateObject("Store Manager");
    AddCanvas(object, canvas_order::kShop, false);
    AddBackdrop(scene, object, 0.6f);
    StoreManager& store = object.AddComponent<StoreManager>();
    // The outline is 28 units larger than the panel each way, 1388 by 928, so a rim of 14 shows on
    // every side.
    eng::UiImage& outline =
        AddImage(scene, object, "Shop Outline", "ui.panel", kCentre, {}, kPanel + Vec2{28, 28});
    store.menuOutline = &outline;
    store.iapShopOutlineColour = kHazard;
    eng::GameObject& panel =
        AddImage(scene, object, "Shop Panel", "ui.panel", kCentre, {}, kPanel).gameObject();

    // The tab strip: the boosters are the one page today.
    const LabelledButton tab =
        AddButton(scene, panel, "Boosters Tab", "BOOSTERS", kSteel, kLightLabel, kTopLeft,
                  {150.0f, -60.0f}, {220.0f, 76.0f}, [&store] { store.OpenIapShop(); });
    InterfaceTabButtons& tabs = tab.button->gameObject().AddComponent<InterfaceTabButtons>();
    tabs.tabSelectedColour = kAmber;
    tabs.tabInactiveColour = kSteel;
    tab.button->highlightedColor = Color::White();
    // The tab component lives on the button's own object, so the reference lasts as long as the
    // button that uses it.
    tab.button->onPointerEnter = [&tabs] { tabs.PointerOver(); };
    tab.button->onPointerExit = [&tabs] { tabs.PointerExit(); };
    tab.label->color = kNight;
    tab.label->shadow = false;
    tab.label->fontSize = 30.0f;
    // The store is told of its tabs here, so a second tab has to join this list.
    store.tabButtons = {&tabs};

    eng::GameObject& page = AddGroup(scene, panel, "Booster Page");
    AddText(scene, page, "Shop Heading", "BOOSTER SHOP", kHeading, kTop, {0.0f, -40.0f},
            {560.0f, 80.0f});
    AddText(scene, page, "Shop Caption", "Each booster lasts for your next 3 games.", kDesc, kTop,
            {0.0f, -105.0f}, {800.0f, 40.0f});
    BuildCards(refs, page, store, boosters);
    refs.shopCloseButton =
        AddButton(scene, page, "Close Shop", "CLOSE", kSteel, kLightLabel, kTopRight,
                  {-130.0f, -60.0f}, {200.0f, 80.0f}, [&store] { store.CloseStore(); })
            .button;
    store.iapShop = &page;

    // Both notices are children of the panel, not of the page, so they do not depend on the page
    // being active.
    BuildConfirmation(refs, panel, store);
    BuildCantAfford(refs, panel, store);
    refs.store = &store;
}

}  // namespace content
