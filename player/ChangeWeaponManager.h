#pragma once

#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace eng {
class AudioSource;
}
class Weapon;
class WeaponPopupHandler;

// Owns the choice of weapon in the character's hands and the drops a kill can yield: a
// grenade while none is held, or, while holding the pistol, one of the three picked-up
// weapons. Firing waits 0.5 s after every change; drops wait 2 s after a spent weapon hands
// back the pistol.
class ChangeWeaponManager : public eng::Behaviour {
  public:
    static inline ChangeWeaponManager* _changeWeaponManager = nullptr;
    static constexpr int kWeaponCount = 4;
    static constexpr int kGrenadePopup = 4;

    WeaponPopupHandler* _weaponPopupHandler = nullptr;  // scene
    std::array<Weapon*, kWeaponCount> weapons{};        // scene, by weapon number
    // Chances out of 100, compared with a roll of 0 to 99 (so c gives c + 1 in 100).
    int weaponDropChance = 0;
    int grenadeDropChance = 0;
    // The scene's weapon chance, so that "Lucky Duck" lasts one game and never compounds.
    int sceneWeaponDropChance = 0;
    int currentWeapon = 0;
    bool canFireWeapon = true;
    bool canGetNewWeapon = true;
    float newWeaponDelayTimer = 2.0f;
    eng::WaitForSeconds activateWeaponWait{0.5f};
    eng::AudioSource* weaponManagerSource = nullptr;  // own

    void RandomWeaponDrop(eng::Vec2 weaponDropPos);
    void UpdateWeaponType(int w);
    void PlayNewWeaponSound();
    void IncreaseDropRate();
    void ResetToDefaultState();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    eng::Routine NewWeaponDropBlock();
    eng::Routine WeaponFireBlock();
};
