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

    // Scene references.
    eng::Transform* mainCharTransform = nullptr;
    eng::Transform* grenadeUiTransform = nullptr;
    eng::Camera* mainCamera = nullptr;
    eng::CameraBrain* cmBrain = nullptr;
    eng::VirtualCamera* homeMenuCm = nullptr;
    eng::VirtualCamera* mainCamCm = nullptr;

    // Seconds played over every game, from the saved record.
    float totalTimePlayed = 0.0f;

    float minTimeBetweenEnemySpawns = 2.4f;
    float maxTimeBetweenEnemySpawns = 3.2f;
    float basicEnemyDefaultHealth = 250.0f;
    float nonHeadshotMultiplier = 0.65f;
    float bulletTrailSpeed = 0.0f;  // scene
    float endGameTimescale = 0.25f;
    float moveSpeedIncreaseIncrement = 0.2f;
    float currentFlashIntensity = 1.0f;

    int scoreStandardKill = 100;
    int scoreBodyShotKill = 200;
    int scoreOneShotKill = 350;
    int scorePerSecond = 10;

    // Shout kinds.
    int enemyKillShoutParam = 0;
    int newWeaponShoutParam = 1;
    int oneShotKillShoutParam = 2;
    int dangerShoutParam = 3;
    int hurtShoutParam = 4;
    int streakShoutParam = 5;

    int numOfBadgesToEarn = 6;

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
