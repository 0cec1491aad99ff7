#pragma once

#include <cstdint>
#include <vector>

#include "persistence/ColourValues.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace eng {
class Camera;
class CameraBrain;
class Transform;
class VirtualCamera;
}  // namespace eng

// The values many behaviours share: spawn pacing, enemy health, score values, shout kinds,
// physics layers and masks, sorting layers, shared colours, the current character colours and
// the cameras. It switches between the menu and the gameplay framing, and quickens spawning
// and the per-second score at every difficulty step.
class GlobalData : public eng::Behaviour {
  public:
    static inline GlobalData* _globalData = nullptr;

    GlobalData() { SetTuningDefaults(); }

    // Scene references.
    eng::Transform* mainCharTransform = nullptr;
    eng::Transform* grenadeUiTransform = nullptr;
    eng::Camera* mainCamera = nullptr;
    eng::CameraBrain* cmBrain = nullptr;
    eng::VirtualCamera* homeMenuCm = nullptr;
    eng::VirtualCamera* mainCamCm = nullptr;

    // Seconds played over every game, from the saved record.
    float totalTimePlayed = 0.0f;

    // The tuning values: their defaults live in SetTuningDefaults alone, which the constructor
    // and every waking apply.
    float minTimeBetweenEnemySpawns;
    float maxTimeBetweenEnemySpawns;
    float basicEnemyDefaultHealth;
    float nonHeadshotMultiplier;
    float bulletTrailSpeed = 0.0f;  // scene
    float endGameTimescale;
    float moveSpeedIncreaseIncrement;
    float currentFlashIntensity = 1.0f;

    int scoreStandardKill;
    int scoreBodyShotKill;
    int scoreOneShotKill;
    int scorePerSecond;

    // Shout kinds.
    int enemyKillShoutParam;
    int newWeaponShoutParam;
    int oneShotKillShoutParam;
    int dangerShoutParam;
    int hurtShoutParam;
    int streakShoutParam;

    int numOfBadgesToEarn;

    // Physics layers (numbers) and their masks (bit n for layer n), resolved when waking.
    int enemyBodyLayerIndex = 0;
    std::uint32_t enemyBodyLayer = 0;
    int enemyLegsLayerIndex = 0;
    std::uint32_t enemyLegsLayer = 0;
    std::uint32_t enemyDeadLayer = 0;
    int enemyDeadLayerIndex = 0;
    std::uint32_t shootableLayer = 0;
    int shootableLayerIndex = 0;
    std::uint32_t destructibleLayer = 0;
    int destructibleLayerIndex = 0;
    // What a bullet ray can hit: legs, bodies, shootable and destructible scenery.
    std::uint32_t gunfireLayerMask = 0;

    int enemiesSortingLayerId = 0;
    int fallinEnemySortingLayerId = 0;

    // Scene colours.
    eng::Color skinColourDefault{};
    eng::Color hairColorDefault{};
    std::vector<eng::Color> enemyRandomColours;
    eng::Color buttonHighlightedColour{};
    eng::Color buttonSelectedColour{};
    eng::Color badgeHighlightedColour{};
    eng::Color badgeLockedHoverColour{};

    // The current character colours as red, green, blue, alpha (saved and loaded).
    ColourValues currentHairColourValues{};
    ColourValues currentSkinColourValues{};

    // Before a dead enemy is ready to come back.
    eng::WaitForSeconds enemyRespawnDelay{2.0f};

    // 1: the gameplay framing; 0: the menu framing; anything else does nothing.
    void SetActiveCamera(int state);
    // Default colours and selector buttons (skin 2, hair 8), announced through the hub.
    void SetDefaultHairAndSkinColour();
    // One difficulty step: spawns come sooner and every second of play scores more.
    void DecreaseSpawnTimes();
    void ResetToDefaultState();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void SetTuningDefaults();
};
