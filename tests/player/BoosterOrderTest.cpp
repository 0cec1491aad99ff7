/*
 * Checks that the order in which objects enter the scene decides whether a laser booster shows at
 * the start of a game. A small behaviour applies the booster on the event that begins gameplay,
 * and is placed either before or after the built scene. Whoever subscribes first is called first,
 * so the weapon sees the booster in one case and misses it in the other.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/SceneBuilder.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/GlobalData.h"
#include "economy/IAPsEvents.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/render/LineRenderer.h"
#include "player/ChangeWeaponManager.h"
#include "player/Weapon.h"

namespace {

// Stands in for the booster manager: applies the laser booster when gameplay begins.
class LaserBoosterStandIn : public eng::Behaviour {
  public:
    void ApplyBoosts() { IAPsEvents::LaserSightInUse(); }

  protected:
    // Subscribed while enabled and unsubscribed when disabled, so the event holds no pointer to a
    // component that is switched off.
    void OnEnable() override {
        GameEvents::OnBeginGameplay.Subscribe<&LaserBoosterStandIn::ApplyBoosts>(this);
    }
    void OnDisable() override {
        GameEvents::OnBeginGameplay.Unsubscribe<&LaserBoosterStandIn::ApplyBoosts>(this);
    }
};

// Position in the scene's object list, compared by address. An object that is not in the list
// gives the list's size.
std::ptrdiff_t IndexOf(const eng::Scene& scene, const eng::GameObject& go) {
    const auto& objects = scene.objects();
    return std::find_if(objects.begin(), objects.end(),
                        [&](const auto& o) { return o.get() == &go; }) -
           objects.begin();
}

class BoosterOrderTest : public ::testing::Test {
  protected:
    // The clock is static, so it is reset on both sides to keep one test's time out of the next.
    void SetUp() override { eng::Time::Reset(); }
    void TearDown() override { eng::Time::Reset(); }
    eng::Scene scene;
    // Declared after the scene it refers to, so it is destroyed before it.
    eng::HeadlessBackend backend{scene, 1.0f / 60.0f};
};

// The managers (the booster manager among them) are built before the character, so they wake
// and subscribe first; if the player's part came first, the laser would miss the game's start.
TEST_F(BoosterOrderTest, TheManagersWakeBeforeTheWeapons) {
    content::BuildScene(scene);
    const std::ptrdiff_t managers = IndexOf(scene, GlobalData::_globalData->gameObject());
    for (const Weapon* weapon : ChangeWeaponManager::_changeWeaponManager->weapons) {
        EXPECT_LT(managers, IndexOf(scene, weapon->gameObject()));
        EXPECT_TRUE(weapon->isActiveAndEnabled());
    }
}

TEST_F(BoosterOrderTest, TheLaserShowsFromTheStartWhenTheBoosterIsAppliedFirst) {
    // Created before the scene is built, so its subscription comes ahead of the weapons'.
    scene.CreateObject("Booster Stand-in").AddComponent<LaserBoosterStandIn>();
    content::BuildScene(scene);
    GameEvents::StartTheGame();
    ASSERT_TRUE(backend.RunUntil([] { return GameManager::_gameManager->gameBeingPlayed; }, 600));
    const Weapon& pistol = *ChangeWeaponManager::_changeWeaponManager->weapons[0];
    EXPECT_TRUE(pistol.useLaserSight);
    EXPECT_TRUE(pistol.laserSightLr->enabled);
    for (int i = 1; i < 3; ++i)
        EXPECT_FALSE(ChangeWeaponManager::_changeWeaponManager->weapons[i]->laserSightLr->enabled);
}

TEST_F(BoosterOrderTest, ABoosterAppliedAfterTheWeaponsShowsNoLaserUntilAChange) {
    content::BuildScene(scene);
    scene.CreateObject("Late Booster").AddComponent<LaserBoosterStandIn>();
    // Wakes the late object before the game starts; it subscribes, but behind the weapons.
    scene.Wake();
    GameEvents::StartTheGame();
    ASSERT_TRUE(backend.RunUntil([] { return GameManager::_gameManager->gameBeingPlayed; }, 600));
    const Weapon& pistol = *ChangeWeaponManager::_changeWeaponManager->weapons[0];
    EXPECT_TRUE(pistol.useLaserSight);
    // The flag is set, yet the line stays off: the weapon had already handled the start when the
    // booster came.
    EXPECT_FALSE(pistol.laserSightLr->enabled);
}

}  // namespace
