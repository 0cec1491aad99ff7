#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/ObjectPoolManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/ui/Text.h"
#include "player/ChangeWeaponManager.h"
#include "player/FireButtonBehaviour.h"
#include "player/ReloadButtonBehaviour.h"
#include "player/Weapon.h"
#include "tests/core/GameFixture.h"

namespace testing_game {

// What the weapons told the hub, and the ammunition on the HUD.
struct WeaponHub {
    struct Hit {
        eng::GameObject* victim;
        int damage;
        int kind;
        eng::Vec2 point;
    };
    std::vector<Hit> hits;
    std::vector<bool> reloadPrompts;
    int fireEvents = 0;
    int kickbacks = 0;

    WeaponHub() {
        hits.reserve(4096);
        reloadPrompts.reserve(256);
        GameEvents::OnDamageEnemy.Subscribe(this, &OnHit);
        GameEvents::OnReloadRequired.Subscribe(this, &OnPrompt);
        GameEvents::OnFireWeapon.Subscribe(this, &OnFire);
        GameEvents::OnWeaponKickback.Subscribe(this, &OnKick);
    }
    ~WeaponHub() {
        GameEvents::OnDamageEnemy.Unsubscribe(this, &OnHit);
        GameEvents::OnReloadRequired.Unsubscribe(this, &OnPrompt);
        GameEvents::OnFireWeapon.Unsubscribe(this, &OnFire);
        GameEvents::OnWeaponKickback.Unsubscribe(this, &OnKick);
    }
    WeaponHub(const WeaponHub&) = delete;
    WeaponHub& operator=(const WeaponHub&) = delete;

  private:
    static WeaponHub& Self(void* s) { return *static_cast<WeaponHub*>(s); }
    static void OnHit(void* s, eng::GameObject* o, int d, int i, eng::Vec2 p) {
        Self(s).hits.push_back({o, d, i, p});
    }
    static void OnPrompt(void* s, bool b) { Self(s).reloadPrompts.push_back(b); }
    static void OnFire(void* s) { ++Self(s).fireEvents; }
    static void OnKick(void* s, std::string_view) { ++Self(s).kickbacks; }
};

// The real scene in play, with the controls pressed as a thumb would press them.
class PlayerFixture : public GameFixture {
  protected:
    static constexpr int kPistol = 0;
    static constexpr int kRifle = 1;
    static constexpr int kShotgun = 2;
    static constexpr int kFlamethrower = 3;

    ChangeWeaponManager& changer() { return *ChangeWeaponManager::_changeWeaponManager; }
    Weapon& weapon(int number) { return *changer().weapons[static_cast<std::size_t>(number)]; }
    Weapon& active() { return weapon(changer().currentWeapon); }

    // Puts the weapon in the player's hands and waits out the half second after a change.
    void Give(int number) {
        changer().UpdateWeaponType(number);
        ASSERT_TRUE(backend.RunUntil([this] { return changer().canFireWeapon; }, 60));
    }

    void PressFire() { refs.fireButton->OnFireButtonPressed(); }
    void ReleaseFire() { refs.fireButton->OnFireButonReleased(); }
    // One press and release: a single shot when the weapon is ready.
    void Tap() {
        PressFire();
        backend.RunFrames(1);
        ReleaseFire();
    }
    // Taps until the active weapon's clip is empty (waiting out its fire interval each time).
    void EmptyClip() {
        Weapon& w = active();
        for (int guard = 0; w.weaponIsActive && w.roundsRemaining > 0 && guard < 1000; ++guard) {
            if (!w.firingBullet) Tap();
            backend.RunFrames(1);
        }
        backend.RunFrames(2);
    }
    void PressReload() { refs.reloadButton->TriggerReloadAction(); }

    std::string Rounds() const { return HudText("Ammo Rounds"); }
    std::string Clips() const { return HudText("Ammo Clips"); }
    std::string HudText(std::string_view name) const {
        const eng::GameObject* go = scene.Find(name);
        return go ? go->GetComponent<eng::Text>()->text() : "<missing>";
    }

    // Only colliders made by the test take rays from now on.
    void ClearTheRange() {
        for (eng::Collider2D* c : eng::Registry<eng::Collider2D>::Of(scene).all())
            c->enabled = false;
    }
    // A target `distance` along the active weapon's shot: an enemy-like object whose part (a
    // thin upright box) is on the named layer. Returns the topmost object.
    eng::GameObject& Target(const char* layer, float distance) {
        const Weapon& w = active();
        const eng::Vec2 start = w.weaponTransform->position();
        const eng::Vec2 along = (w.aimTransform->position() - start).Normalized();
        eng::GameObject& root = scene.CreateObject("Test Target");
        root.transform().SetPosition(start + along * distance);
        eng::GameObject& part = scene.CreateObject("Part", &root);
        part.SetLayer(eng::PhysicsLayers::NameToLayer(layer));
        part.AddComponent<eng::BoxCollider2D>().size = {0.02f, 4.0f};
        scene.Wake();
        return root;
    }
    int TrailCursor() const {
        return ObjectPoolManager::_objectPoolManager->bulletTrailsCurrentCount;
    }

    WeaponHub shots;
};

}  // namespace testing_game
