/*
 * Reports each flame particle collision as an enemy hit, using the damage of the weapon found in
 * Awake.
 */
#include "player/ParticleCollisionEvents.h"

#include "core/GameEvents.h"
#include "platform/core/GameObject.h"
#include "player/Weapon.h"

namespace {

constexpr int kFlameHit = 4;

}  // namespace

void ParticleCollisionEvents::Awake() {
    // The search starts at this object and stops at the first Weapon on the way up.
    for (eng::GameObject* go = &gameObject(); go && !flameThrowerWeapon; go = go->parent())
        flameThrowerWeapon = go->GetComponent<Weapon>();
}

void ParticleCollisionEvents::OnParticleCollision(eng::GameObject& other, eng::Vec2) {
    if (!flameThrowerWeapon) return;
    // The hit is reported for the topmost parent, whichever child was touched.
    eng::GameObject* victim = &other;
    while (victim->parent()) victim = victim->parent();
    // Flame hits carry no impact point: they draw no blood.
    GameEvents::HitAnEnemy(victim, flameThrowerWeapon->damage, kFlameHit, {0.0f, 0.0f});
}
