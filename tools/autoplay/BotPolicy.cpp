#include "tools/autoplay/BotPolicy.h"

#include <cmath>
#include <vector>

#include "core/GameManager.h"
#include "core/GlobalData.h"
#include "core/ObjectPoolManager.h"
#include "enemies/Enemy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "player/ChangeWeaponManager.h"
#include "player/FireButtonBehaviour.h"
#include "player/Weapon.h"
#include "tools/autoplay/PlayerHands.h"

namespace {

constexpr float kRadToDeg = 57.29578f;
// Calibration: the aim is held at each of two slider values for a few frames (so that the
// pose has settled) and the turn between them measured.
constexpr float kCalibrationLow = 0.2f;
constexpr float kCalibrationHigh = 0.8f;
constexpr int kSettleFrames = 4;
// Until calibrated (or when the aim did not move), a guess that steers the right way.
constexpr float kGuessDegreesPerUnit = 50.0f;
constexpr float kLeastDegreesPerUnit = 1.0f;
// Largest slider move in one frame.
constexpr float kMaxStep = 0.25f;
// The aim lags the widget after a throw or a reset (it goes back to its default while the
// widget stays): a widget this far from where the aim really is gets a nudge to wake it.
constexpr float kStaleAim = 0.02f;
constexpr float kNudge = 0.05f;
// Aim errors below this are left alone (degrees).
constexpr float kSteadyAim = 1.5f;
// Targets this far beyond the aim's reach still count as reachable (degrees).
constexpr float kReachSlack = 2.0f;
// Wall attackers count as this much nearer once the wall has cracked twice.
constexpr float kEscapeUrgency = 0.4f;
// A crowd worth a grenade.
constexpr int kGrenadeCrowd = 5;

float AngleOf(eng::Vec2 v) {
    return std::atan2(v.y, v.x) * kRadToDeg;
}

float Wrap(float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees < -180.0f) degrees += 360.0f;
    return degrees;
}

float Clamp(float v, float low, float high) {
    return v < low ? low : (v > high ? high : v);
}

bool Alive(const Enemy& enemy) {
    return enemy.isOutOfPool() && !enemy.isDead && !enemy.readyToRespawn;
}

float PlayerX() {
    const GlobalData* data = GlobalData::_globalData;
    return data && data->mainCharTransform ? data->mainCharTransform->position().x : 0.0f;
}

// Where to put the shot: the middle of the body, else the enemy's own position.
eng::Vec2 BodyPoint(const Enemy& enemy) {
    const GlobalData* data = GlobalData::_globalData;
    for (std::size_t i = 0; i < enemy._colliders.size(); ++i) {
        if (!data || enemy.defaultColliderLayers[i] != data->enemyBodyLayerIndex) continue;
        const eng::Collider2D& body = *enemy._colliders[i];
        return body.transform().TransformPoint(body.offset);
    }
    return enemy.goTransform->position();
}

// How far the enemy still has to go before it strikes.
float Distance(const Enemy& enemy, float playerX) {
    return std::fabs(enemy.goTransform->position().x - playerX) - enemy.attackRangeDistance;
}

template <class Visit>
void ForEachAlive(const ObjectPoolManager& pool, Visit visit) {
    for (const Enemy* enemy : pool.basicEnemies)
        if (Alive(*enemy)) visit(*enemy);
    for (const Enemy* enemy : pool.basicEnemiesUSD)
        if (Alive(*enemy)) visit(*enemy);
}

const Weapon* ActiveWeapon() {
    const ChangeWeaponManager* weapons = ChangeWeaponManager::_changeWeaponManager;
    if (!weapons) return nullptr;
    const int current = weapons->currentWeapon;
    if (current < 0 || current >= ChangeWeaponManager::kWeaponCount) return nullptr;
    const Weapon* weapon = weapons->weapons[current];
    return weapon && weapon->weaponTransform && weapon->aimTransform ? weapon : nullptr;
}

}  // namespace

void BotPolicy::BeginGame(std::uint32_t) {
    calibrationFrame_ = 0;
}

void BotPolicy::EndGame() {
    hands_.LiftAll();
}

float BotPolicy::AimAngle(const Weapon& weapon) {
    return AngleOf(weapon.aimTransform->position() - weapon.weaponTransform->position());
}

const eng::GameObject* BotPolicy::AimedAt(const Weapon& weapon) {
    const GlobalData* data = GlobalData::_globalData;
    if (!data) return nullptr;
    const eng::Vec2 muzzle = weapon.weaponTransform->position();
    const eng::RaycastHit2D hit =
        eng::Physics2D::Raycast(weapon.scene(), muzzle, weapon.aimTransform->position() - muzzle,
                                weapon.range, data->gunfireLayerMask);
    if (!hit) return nullptr;
    const int layer = hit.collider->layer();
    if (layer != data->enemyBodyLayerIndex && layer != data->enemyLegsLayerIndex) return nullptr;
    const eng::GameObject* creature = hit.gameObject();
    while (creature->parent()) creature = creature->parent();
    return creature;
}

float BotPolicy::AngleAt(float value) const {
    return calibrationAngle_ + (value - kCalibrationLow) * degreesPerUnit_;
}

bool BotPolicy::Reachable(const Weapon& weapon, eng::Vec2 target) const {
    const eng::Slider* slider = hands_.controls().aim;
    if (degreesPerUnit_ == 0.0f || !slider) return true;
    const float a = AngleAt(slider->minValue());
    const float b = AngleAt(slider->maxValue());
    const float angle = AngleOf(target - weapon.weaponTransform->position());
    return angle >= std::fmin(a, b) - kReachSlack && angle <= std::fmax(a, b) + kReachSlack;
}

const Enemy* BotPolicy::NearestThreat(const Weapon& weapon) const {
    const ObjectPoolManager* pool = ObjectPoolManager::_objectPoolManager;
    const GameManager* game = GameManager::_gameManager;
    if (!pool || !game) return nullptr;
    const float playerX = PlayerX();
    const Enemy* nearest = nullptr;
    float best = 0.0f;
    ForEachAlive(*pool, [&](const Enemy& enemy) {
        if (!Reachable(weapon, BodyPoint(enemy))) return;
        float distance = Distance(enemy, playerX);
        if (enemy.canEscapeThroughCrack && game->wallCrackStatus >= 2) distance *= kEscapeUrgency;
        if (!nearest || distance < best) {
            nearest = &enemy;
            best = distance;
        }
    });
    return nearest;
}

bool BotPolicy::GrenadePays() const {
    const ObjectPoolManager* pool = ObjectPoolManager::_objectPoolManager;
    const GameManager* game = GameManager::_gameManager;
    if (!pool || !game) return false;
    int alive = 0;
    bool lastBlow = false;
    ForEachAlive(*pool, [&](const Enemy& enemy) {
        ++alive;
        // A blow that would end the game: on the last life, or on the wall's last stage.
        if (enemy.reachedTarget)
            lastBlow |= enemy.canEscapeThroughCrack ? game->wallCrackStatus >= 2
                                                    : game->playerHealthStatus <= 1;
    });
    return lastBlow || alive >= kGrenadeCrowd;
}

void BotPolicy::Calibrate(const Weapon& weapon) {
    if (calibrationFrame_ == 0) hands_.Aim(kCalibrationLow);
    if (calibrationFrame_ == kSettleFrames) {
        calibrationAngle_ = AimAngle(weapon);
        hands_.Aim(kCalibrationHigh);
    }
    if (calibrationFrame_ == 2 * kSettleFrames) {
        const float turn = Wrap(AimAngle(weapon) - calibrationAngle_);
        const float perUnit = turn / (kCalibrationHigh - kCalibrationLow);
        // An aim that did not follow (a throw under way) is measured again next game.
        if (std::fabs(perUnit) >= kLeastDegreesPerUnit) degreesPerUnit_ = perUnit;
    }
    ++calibrationFrame_;
}

void BotPolicy::AimAt(const Weapon& weapon, eng::Vec2 target) {
    const eng::Slider* slider = hands_.controls().aim;
    if (!slider) return;
    const float low = slider->minValue();
    const float high = slider->maxValue();
    const float aim = AimAngle(weapon);
    // Where the aim really is, in slider units (the widget's own value until calibrated).
    float now = slider->value();
    if (degreesPerUnit_ != 0.0f)
        now = kCalibrationLow + (aim - calibrationAngle_) / degreesPerUnit_;
    const float perUnit = degreesPerUnit_ != 0.0f ? degreesPerUnit_ : kGuessDegreesPerUnit;
    const float error = Wrap(AngleOf(target - weapon.weaponTransform->position()) - aim);
    // Close enough: a thumb does not chase the last fraction of a degree.
    if (std::fabs(error) < kSteadyAim) return;
    float value = Clamp(now + Clamp(error / perUnit, -kMaxStep, kMaxStep), low, high);
    // A drag to where the widget already is changes nothing; move it off first.
    if (std::fabs(value - slider->value()) < 1e-4f && std::fabs(now - value) > kStaleAim)
        value = value - kNudge >= low ? value - kNudge : value + kNudge;
    hands_.Aim(value);
}

void BotPolicy::Act() {
    const PlayerHands::Controls& controls = hands_.controls();
    if (PlayerHands::Usable(controls.reload)) {
        hands_.ReleaseFire();
        hands_.Tap(controls.reload);
        return;
    }
    const Weapon* weapon = ActiveWeapon();
    if (!weapon) {
        hands_.ReleaseFire();
        return;
    }
    const Enemy* threat = NearestThreat(*weapon);
    if (PlayerHands::Usable(controls.grenade) && GrenadePays()) {
        hands_.ReleaseFire();
        hands_.Tap(controls.grenade);
        return;
    }
    const eng::GameObject* aimedAt = AimedAt(*weapon);
    if (degreesPerUnit_ == 0.0f && calibrationFrame_ <= 2 * kSettleFrames)
        Calibrate(*weapon);
    else if (threat && aimedAt != &threat->gameObject())
        AimAt(*weapon, BodyPoint(*threat));
    // The thumb stays still while the gun points at the threat (the recoil comes and goes).

    if (!aimedAt) {
        hands_.ReleaseFire();
        return;
    }
    // A held fire that stopped repeating (a reload, a weapon change) needs a new press.
    if (hands_.holdingFire() && fire_ && !fire_->isFiring) {
        hands_.ReleaseFire();
        return;
    }
    if (!hands_.holdingFire() && PlayerHands::Usable(controls.fire)) hands_.PressFire();
}
