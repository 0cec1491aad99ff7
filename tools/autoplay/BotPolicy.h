#pragma once

#include "platform/core/Math.h"
#include "tools/autoplay/PlayPolicy.h"

namespace eng {
class GameObject;
}
class Enemy;
class FireButtonBehaviour;
class PlayerHands;
class Weapon;

// Plays to win: aims at the nearest threat and holds fire while the gun points at a creature,
// reloads when the game asks, and throws the grenade when it pays (a crowd, a blow that would
// end the game). It reads the screen (where things are, what the controls show, what the gun
// points at) and acts only through the fingers.
class BotPolicy : public PlayPolicy {
  public:
    // `fire`: the fire button's behaviour, whose repeat shows whether a held fire still fires.
    BotPolicy(PlayerHands& hands, const FireButtonBehaviour* fire) : hands_(hands), fire_(fire) {}

    const char* name() const override { return "bot"; }
    void BeginGame(std::uint32_t seed) override;
    void Act() override;
    void EndGame() override;

  private:
    // The enemy that will hurt soonest among those the gun can reach: the nearest to its target,
    // wall attackers first once the wall is nearly broken. nullptr when none is out.
    const Enemy* NearestThreat(const Weapon& weapon) const;
    // Whether the aim can turn far enough to point at `target`.
    bool Reachable(const Weapon& weapon, eng::Vec2 target) const;
    // The aim's angle at a slider value, as calibrated.
    float AngleAt(float value) const;
    // A crowd, or a creature at its target about to end the game.
    bool GrenadePays() const;
    // The first frames of the first game: how far the aim turns per unit of the slider.
    void Calibrate(const Weapon& weapon);
    // Drags the aim towards `target`.
    void AimAt(const Weapon& weapon, eng::Vec2 target);
    // The living creature a shot now would hit, or nullptr.
    static const eng::GameObject* AimedAt(const Weapon& weapon);
    static float AimAngle(const Weapon& weapon);

    PlayerHands& hands_;
    const FireButtonBehaviour* fire_;
    // The aim's angle at the low calibration value, and the degrees it turns per unit of the
    // slider (0 until calibrated).
    float calibrationAngle_ = 0.0f;
    float degreesPerUnit_ = 0.0f;
    int calibrationFrame_ = 0;
};
