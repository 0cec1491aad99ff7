/*
 * Raises game events and checks that the HUD follows them: heart fills, the gameplay canvas,
 * hideable objects and the weapon display. Apart from the weapon changes, the widgets are read
 * straight after the event with no frame run between, so the listeners have to act within the
 * call. A heart is a quarter of the image's fill, which makes three hearts 0.75 and four 1.0.
 */
#include <gtest/gtest.h>

#include "economy/IAPsEvents.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/ChangeWeaponManager.h"
#include "tests/core/GameFixture.h"
#include "ui/DisableListener.h"
#include "ui/HealthIconsListener.h"

namespace {

using testing_game::GameFixture;

class HudListenersTest : public GameFixture {
  protected:
    float Fill(const char* name) {
        return scene.Find(name)->GetComponent<eng::UiImage>()->fillAmount();
    }
};

TEST_F(HudListenersTest, ThreeHitsEmptyTheHeartsAndTheOutlineStays) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    EXPECT_FLOAT_EQ(Fill("Hearts"), 0.75f);
    const float expected[] = {0.5f, 0.25f, 0.0f};
    for (float fill : expected) {
        GameEvents::CausePlayerDamage(0, "playerHit");
        EXPECT_FLOAT_EQ(Fill("Hearts"), fill);
        EXPECT_FLOAT_EQ(Fill("Hearts Outline"), 0.75f);
    }
    // One hit more than there are hearts: the fill must stay at zero and not count on downwards.
    GameEvents::CausePlayerDamage(0, "playerHit");
    EXPECT_FLOAT_EQ(Fill("Hearts"), 0.0f);
    GameEvents::ResetTheGame();
    EXPECT_FLOAT_EQ(Fill("Hearts"), 0.75f);
}

TEST_F(HudListenersTest, TheExtraLifeShowsFourHeartsAndTheFourthHitEmptiesThem) {
    IAPsEvents::ExtraLifeInUse();
    EXPECT_FLOAT_EQ(Fill("Hearts"), 1.0f);
    EXPECT_FLOAT_EQ(Fill("Hearts Outline"), 1.0f);
    // Three hits from a full row leave 1.0 - 3 * 0.25 = 0.25, the one heart the extra life added.
    for (int hit = 0; hit < 3; ++hit) GameEvents::CausePlayerDamage(0, "playerHit");
    EXPECT_FLOAT_EQ(Fill("Hearts"), 0.25f);
    GameEvents::CausePlayerDamage(0, "playerHit");
    EXPECT_FLOAT_EQ(Fill("Hearts"), 0.0f);
    EXPECT_FLOAT_EQ(Fill("Hearts Outline"), 1.0f);
}

TEST_F(HudListenersTest, TheGameplayCanvasFollowsPlayPauseAndReset) {
    EXPECT_FALSE(refs.hudCanvas->enabled());
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    EXPECT_TRUE(refs.hudCanvas->enabled());
    GameEvents::PauseGameTrigger(true);
    EXPECT_FALSE(refs.hudCanvas->enabled());
    GameEvents::PauseGameTrigger(false);
    EXPECT_TRUE(refs.hudCanvas->enabled());
    GameEvents::SetUiHudState(false);
    EXPECT_FALSE(refs.hudCanvas->enabled());
    // Shown again first, so that the reset has something to hide.
    GameEvents::SetUiHudState(true);
    GameEvents::ResetTheGame();
    EXPECT_FALSE(refs.hudCanvas->enabled());
}

TEST_F(HudListenersTest, HideableObjectsHideDuringPlayAndComeBackOnReset) {
    eng::GameObject& sign = scene.CreateObject("Menu Sign");
    eng::GameObject& listenerObject = scene.CreateObject("Hider");
    // The null entry checks that an empty place in the list is passed over.
    listenerObject.AddComponent<DisableListener>().hideableObjects = {&sign, nullptr};
    scene.Wake();
    GameEvents::HiddenObjects(false);
    EXPECT_FALSE(sign.activeSelf());
    GameEvents::ResetTheGame();
    EXPECT_TRUE(sign.activeSelf());
}

}  // namespace

namespace {

// The HUD shows the weapon in hand, picture and name, from the moment it is taken up until the
// next change or the reset.
TEST_F(HudListenersTest, TheWeaponInHandShowsItsPictureAndName) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    const auto& picture = *scene.Find("Weapon Picture")->GetComponent<eng::UiImage>();
    const auto& name = *scene.Find("Weapon Name")->GetComponent<eng::Text>();
    const struct {
        int weapon;
        const char* sprite;
        const char* name;
    } weapons[] = {{1, "weapon.rifle", "Assault Rifle"},
                   {2, "weapon.shotgun", "Shotgun"},
                   {3, "weapon.flamethrower", "Flamethrower"},
                   {0, "weapon.pistol", "Pistol"}};
    // The pistol comes last so that it is reached by a change and not merely left from the start.
    for (const auto& w : weapons) {
        ChangeWeaponManager::_changeWeaponManager->UpdateWeaponType(w.weapon);
        backend.RunFrames(1);
        // Compares addresses, so the picture must point at the library's own sprite and not at a
        // copy.
        EXPECT_EQ(picture.sprite, &eng::SpriteLibrary::Get(w.sprite)) << w.name;
        EXPECT_EQ(name.text(), w.name);
    }
    // Takes up the shotgun again, since the loop ended on the pistol and the reset would otherwise
    // have nothing to change.
    ChangeWeaponManager::_changeWeaponManager->UpdateWeaponType(2);
    GameEvents::ResetTheGame();
    EXPECT_EQ(name.text(), "Pistol");
    EXPECT_EQ(picture.sprite, &eng::SpriteLibrary::Get("weapon.pistol"));
}

}  // namespace
