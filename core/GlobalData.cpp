/*
 * Holds the values other behaviours read and resets or adjusts them as games come and go. Waking
 * resolves layer names into numbers and masks, and one function supplies the tuning defaults to
 * the constructor, to waking and to each reset. In between, difficulty steps shorten the spawn
 * times and raise the per-second score, so those values are valid only for the current game. The
 * class also chooses between the menu and gameplay cameras and restores the default character
 * colours.
 */
#include "core/GlobalData.h"

#include "core/GameEvents.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/SortingLayers.h"
#include "ui/HairSelectorImage.h"
#include "ui/SkinSelectorImage.h"

namespace {

constexpr int kDefaultSkinButton = 2;
constexpr int kDefaultHairButton = 8;

// A layer number by name; a missing layer is logged and falls back to 0.
int LayerIndex(const char* name) {
    const int layer = eng::PhysicsLayers::NameToLayer(name);
    if (layer < 0) {
        eng::Log::Error("GlobalData: no physics layer named \"%s\"", name);
        // 0 is itself a layer number, so a mask built from a missing name selects layer 0.
        return 0;
    }
    return layer;
}

void CopyColour(const eng::Color& colour, ColourValues& values) {
    values = {colour.r, colour.g, colour.b, colour.a};
}

}  // namespace

void GlobalData::Awake() {
    // Only the instance that claims the slot resolves its layers; any other keeps the zeros from
    // the header.
    if (!eng::ClaimSingleton(_globalData, this)) return;

    enemiesSortingLayerId = eng::SortingLayers::NameToID("Enemies");
    fallinEnemySortingLayerId = eng::SortingLayers::NameToID("FallingEnemies");

    enemyLegsLayerIndex = LayerIndex("EnemyLegs");
    enemyBodyLayerIndex = LayerIndex("EnemyBody");
    shootableLayerIndex = LayerIndex("ShootableEnviro");
    destructibleLayerIndex = LayerIndex("Destructible");
    enemyDeadLayerIndex = LayerIndex("EnemyDead");
    // The masks need the numbers resolved above, and gunfireLayerMask needs the masks, so the
    // order matters. Dead enemies are left out of it, so a ray using it passes through them.
    enemyLegsLayer = eng::PhysicsLayers::Mask(enemyLegsLayerIndex);
    enemyBodyLayer = eng::PhysicsLayers::Mask(enemyBodyLayerIndex);
    shootableLayer = eng::PhysicsLayers::Mask(shootableLayerIndex);
    destructibleLayer = eng::PhysicsLayers::Mask(destructibleLayerIndex);
    enemyDeadLayer = eng::PhysicsLayers::Mask(enemyDeadLayerIndex);
    gunfireLayerMask = enemyLegsLayer | enemyBodyLayer | shootableLayer | destructibleLayer;

    SetTuningDefaults();
}

void GlobalData::OnEnable() {
    GameEvents::OnIncreaseDifficulty.Subscribe<&GlobalData::DecreaseSpawnTimes>(this);
    GameEvents::OnResetEverything.Subscribe<&GlobalData::ResetToDefaultState>(this);
}

void GlobalData::OnDisable() {
    GameEvents::OnIncreaseDifficulty.Unsubscribe<&GlobalData::DecreaseSpawnTimes>(this);
    GameEvents::OnResetEverything.Unsubscribe<&GlobalData::ResetToDefaultState>(this);
}

void GlobalData::OnDestroy() {
    eng::ReleaseSingleton(_globalData, this);
}

// Undoes what DecreaseSpawnTimes changed. A tuning value added to the header without an
// initialiser must be set here, or it stays indeterminate after construction.
void GlobalData::SetTuningDefaults() {
    minTimeBetweenEnemySpawns = 2.4f;
    maxTimeBetweenEnemySpawns = 3.2f;
    basicEnemyDefaultHealth = 250.0f;
    nonHeadshotMultiplier = 0.65f;
    endGameTimescale = 0.25f;
    moveSpeedIncreaseIncrement = 0.2f;
    scoreStandardKill = 100;
    scoreBodyShotKill = 200;
    scoreOneShotKill = 350;
    scorePerSecond = 10;
    enemyKillShoutParam = 0;
    newWeaponShoutParam = 1;
    oneShotKillShoutParam = 2;
    dangerShoutParam = 3;
    hurtShoutParam = 4;
    streakShoutParam = 5;
    numOfBadgesToEarn = 6;
}

// Exactly one of the two cameras is left enabled when both are assigned. GameIntro asks for 1, and
// a reset goes back to 0.
void GlobalData::SetActiveCamera(int state) {
    if (state != 0 && state != 1) return;
    const bool gameplay = state == 1;
    if (homeMenuCm) homeMenuCm->SetEnabled(!gameplay);
    if (mainCamCm) mainCamCm->SetEnabled(gameplay);
}

// The buttons and the stored colour values are set before the two events go out, so a listener
// that reads them back finds the new ones.
void GlobalData::SetDefaultHairAndSkinColour() {
    if (SkinSelectorImage::_skinSelectorImage)
        SkinSelectorImage::_skinSelectorImage->currentButtonId = kDefaultSkinButton;
    if (HairSelectorImage::_hairSelectorImage)
        HairSelectorImage::_hairSelectorImage->currentButtonId = kDefaultHairButton;
    CopyColour(hairColorDefault, currentHairColourValues);
    CopyColour(skinColourDefault, currentSkinColourValues);
    GameEvents::NewSkinColour(skinColourDefault, kDefaultSkinButton);
    GameEvents::NewHairColour(hairColorDefault, kDefaultHairButton);
}

// Ten steps take the minimum from 2.4 to 0.4 s and the maximum from 3.2 to 1.2 s: at 0.6 the test
// still passes, at 0.4 it no longer does. The score rate has no such limit and grows by 5 at every
// step.
void GlobalData::DecreaseSpawnTimes() {
    // The test is on the minimum only; the maximum follows it down.
    if (minTimeBetweenEnemySpawns > 0.5f) {
        minTimeBetweenEnemySpawns -= 0.2f;
        maxTimeBetweenEnemySpawns -= 0.2f;
    }
    scorePerSecond += 5;
}

void GlobalData::ResetToDefaultState() {
    SetTuningDefaults();
    SetActiveCamera(0);
    // Hides the grenade indicator to match hasGrenade, which GameManager clears on the same event
    // without touching the indicator.
    if (grenadeUiTransform) grenadeUiTransform->SetLocalScale(0.0f);
}
