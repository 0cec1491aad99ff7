#include <string>
#include <string_view>
#include <vector>

#include "content/ControllerLibrary.h"
#include "content/SceneKit.h"
#include "content/SceneParts.h"
#include "content/WorldLayout.h"
#include "content/art/Rig.h"
#include "core/ObjectPoolManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAnims.h"
#include "enemies/EnemyAudioController.h"
#include "enemies/EnemySpawner.h"
#include "enemies/EnemyVisualRandomizer.h"
#include "enemies/SpawnBasicEnemy.h"
#include "enemies/SpawnBasicUSDEnemy.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "player/BulletTrailsController.h"
#include "player/ParticleController.h"

// The creatures: two enemy templates (basic enemies that walk the lanes at the player, and wall
// attackers that walk the catwalk to the outer wall), their animation, the pooled effects, the
// spawn lanes and the two spawners.
//
// An enemy's tree: the root (its behaviours and animator; the walk moves it, nothing animates
// it) holds "Visual", which the death, escape and wall-attack clips move as a whole. Under it
// sit "Body" (bobbed and squashed by the walk, tilted by attacks and hits) with the shell,
// spikes, eyes, mouth and a white "Flash" silhouette, and the two legs turning at the hip. The
// parts are painted at their size (scale 1) on the creature's rig: the shell, spikes, eyes and
// mouth share one canvas centred on the body; legs and the wall attacker's arm hang from their
// joint.
namespace content {
namespace {

// Sorting orders inside one enemy, back to front as painted: the back arm, legs, spikes, shell,
// mouth, eyes, the front arm, then the flash. They span less than the pool's bump step (10), so
// enemies never interleave their parts.
enum PartOrder {
    kOrderArmBack = 0,
    kOrderLegBack = 1,
    kOrderLegFront = 2,
    kOrderSpikes = 3,
    kOrderShell = 4,
    kOrderMouth = 5,
    kOrderEyes = 6,
    kOrderArmFront = 7,
    kOrderFlash = 8,
};

// The painted rig, in the creature's own units (the lane's depth scale and the random size come
// on top): a body 1.2 across whose centre stands 1.05 above the soles, hips below it on either
// side, legs 0.52 long; the wall attacker's arms hang from its shoulders.
using namespace art::rig;

// Body tints of the two kinds, from the creature tints: basic enemies toxic green, wall
// attackers orange, so the player tells the threat to the wall at a glance. Spikes and eyes take
// one of the five tints at random for each life.
constexpr eng::Color kBasicBodyTint = eng::Color::Hex(0x7ae582);
constexpr eng::Color kUsdBodyTint = eng::Color::Hex(0xf4a261);
// How much of the room's light tints a creature (1 would take it all).
constexpr float kCreatureLightInfluence = 0.45f;
// The far leg in shade.
constexpr eng::Color kShade{0.8f, 0.8f, 0.8f, 1.0f};

constexpr eng::Interpolation kSmooth = eng::Interpolation::Smooth;
constexpr eng::Interpolation kStep = eng::Interpolation::Step;

eng::GameObject& Child(eng::Scene& scene, eng::GameObject& parent, std::string name,
                       eng::Vec2 at = {}) {
    eng::GameObject& go = scene.CreateObject(std::move(name), &parent);
    go.transform().SetLocalPosition(at);
    return go;
}

// A sprite on its own object under `parent`, its pivot at `at`.
eng::SpriteRenderer& Part(eng::Scene& scene, eng::GameObject& parent, std::string name,
                          std::string_view spriteName, int order, eng::Vec2 at, eng::Color tint,
                          eng::MaskInteraction mask) {
    eng::SpriteRenderer& renderer = kit::AddSprite(Child(scene, parent, std::move(name), at),
                                                   spriteName, "Enemies", order, tint);
    renderer.maskInteraction = mask;
    // Under the red-amber emergency light full strength every tint turns the same olive; the
    // creatures keep part of their own colour so that they stay apart under both lights.
    renderer.lightInfluence = kCreatureLightInfluence;
    return renderer;
}

struct KindArt {
    std::string_view body;
    std::string_view spikes;
    std::string_view leg;
    std::string_view arm;  // empty: no arm
    eng::Color bodyTint;
};

constexpr KindArt kBasicArt{"enemy.body", "enemy.spikes", "enemy.leg", "", kBasicBodyTint};
constexpr KindArt kUsdArt{"enemyusd.body", "enemyusd.spikes", "enemyusd.leg", "enemyusd.arm",
                          kUsdBodyTint};

// One set of the visible parts under `group`; the body's collider goes on "Body" when asked.
// Returns the body object.
eng::GameObject& BuildParts(eng::Scene& scene, eng::GameObject& group, const KindArt& art,
                            eng::MaskInteraction mask, EnemyVisualRandomizer& randomizer,
                            bool withCollider) {
    eng::GameObject& body = Child(scene, group, "Body", {0.0f, kBodyHeight});
    const eng::Color white = eng::Color::White();
    randomizer.secondaryColourSprites.push_back(
        &Part(scene, body, "Spikes", art.spikes, kOrderSpikes, {}, white, mask));
    Part(scene, body, "Shell", art.body, kOrderShell, {}, art.bodyTint, mask);
    // The eyes look the way the creature walks (to the left), the mouth below them.
    randomizer.secondaryColourSprites.push_back(
        &Part(scene, body, "Eyes", "enemy.eyes", kOrderEyes, kEyes, white, mask));
    Part(scene, body, "Mouth", "enemy.mouth", kOrderMouth, kMouth, white, mask);
    // The hit flash: a white silhouette over everything, clear until a hit fades it in and out.
    Part(scene, body, "Flash", art.body, kOrderFlash, {}, eng::Color(1.0f, 1.0f, 1.0f, 0.0f), mask);
    if (!art.arm.empty()) {
        // Clubbing arms, hanging down at rest; the far one in shade.
        Part(scene, body, "ArmBack", art.arm, kOrderArmBack, kUsdShoulderBack,
             art.bodyTint * kShade, mask);
        Part(scene, body, "ArmFront", art.arm, kOrderArmFront, kUsdShoulderFront, art.bodyTint,
             mask);
    }
    if (withCollider) {
        body.SetLayer(eng::PhysicsLayers::NameToLayer("EnemyBody"));
        body.AddComponent<eng::CircleCollider2D>().radius = kBodyRadius;
    }
    // The legs stay on the ground while the body bobs: they hang from the hips, not the body.
    const eng::Vec2 centre{0.0f, kBodyHeight};
    Part(scene, group, "LegBack", art.leg, kOrderLegBack, centre + kEnemyHipBack,
         art.bodyTint * kShade, mask);
    Part(scene, group, "LegFront", art.leg, kOrderLegFront, centre + kEnemyHipFront, art.bodyTint,
         mask);
    return body;
}

// ---- animation ----------------------------------------------------------------------------
//
// Parameters: float "moveSpeed" (the walk's playback factor), trigger "gotShot", bools
// "isAttacking", "escape", "isAlive", "deathFwd", "deathBwd". States: walk (default), attack
// (basic) or wallAttack (wall attackers), hit then dazed (the 2 s stun: 0.5 s of reeling back
// and 1.5 s of dizzy swaying), escape (wall attackers), deathFwd, deathBwd.

void AddWalk(eng::AnimatorController& c, const std::string& parts, float stride) {
    // 0.6 s a cycle at playback 1, one footfall every 0.3 s: the body dips and squashes as a
    // foot lands and rises between steps; the legs swing `stride` degrees either way.
    eng::AnimationClip& walk = c.AddClip("walk", 0.6f, true);
    walk.AddCurve(parts + "/Body", eng::AnimatedProperty::PositionY,
                  {{0.0f, kBodyHeight - 0.07f, kSmooth},
                   {0.15f, kBodyHeight + 0.05f, kSmooth},
                   {0.3f, kBodyHeight - 0.07f, kSmooth},
                   {0.45f, kBodyHeight + 0.05f, kSmooth},
                   {0.6f, kBodyHeight - 0.07f, kSmooth}})
        .AddCurve(parts + "/Body", eng::AnimatedProperty::Scale,
                  {{0.0f, 0.93f, kSmooth},
                   {0.15f, 1.02f, kSmooth},
                   {0.3f, 0.93f, kSmooth},
                   {0.45f, 1.02f, kSmooth},
                   {0.6f, 0.93f, kSmooth}})
        .AddCurve(parts + "/Body", eng::AnimatedProperty::Rotation,
                  {{0.0f, 4.0f, kSmooth}, {0.3f, -4.0f, kSmooth}, {0.6f, 4.0f, kSmooth}})
        .AddCurve(parts + "/LegBack", eng::AnimatedProperty::Rotation,
                  {{0.0f, stride, kSmooth}, {0.3f, -stride, kSmooth}, {0.6f, stride, kSmooth}})
        .AddCurve(parts + "/LegFront", eng::AnimatedProperty::Rotation,
                  {{0.0f, -stride, kSmooth}, {0.3f, stride, kSmooth}, {0.6f, -stride, kSmooth}})
        .AddEvent(0.01f, "FootstepSound")
        .AddEvent(0.3f, "FootstepSound");
    c.AddState("walk", &walk).SpeedParameter("moveSpeed");
}

void AddHitAndDaze(eng::AnimatorController& c, const std::string& parts) {
    // Flashes white and reels back (away from the player, +x), then sways dizzily back to rest.
    eng::AnimationClip& hit = c.AddClip("hit", 0.5f, false);
    hit.AddCurve(parts + "/Body/Flash", eng::AnimatedProperty::ColorA,
                 {{0.0f, 0.95f}, {0.14f, 0.0f}})
        .AddCurve("Visual", eng::AnimatedProperty::PositionX,
                  {{0.0f, 0.0f}, {0.08f, 0.3f, kSmooth}, {0.5f, 0.15f}})
        .AddCurve(parts + "/Body", eng::AnimatedProperty::Rotation,
                  {{0.0f, 0.0f}, {0.08f, -25.0f, kSmooth}, {0.5f, -10.0f}});
    eng::AnimationClip& dazed = c.AddClip("dazed", 1.5f, false);
    dazed
        .AddCurve("Visual", eng::AnimatedProperty::PositionX,
                  {{0.0f, 0.15f, kSmooth}, {1.5f, 0.0f}})
        .AddCurve(parts + "/Body", eng::AnimatedProperty::Rotation,
                  {{0.0f, -10.0f, kSmooth},
                   {0.4f, 7.0f, kSmooth},
                   {0.8f, -6.0f, kSmooth},
                   {1.2f, 3.0f, kSmooth},
                   {1.5f, 0.0f}});
    c.AddState("hit", &hit);
    c.AddState("dazed", &dazed);
}

void AddDeaths(eng::AnimatorController& c, const std::string& parts, bool withArms) {
    // Falls forward onto its face (towards the player and the viewer, so it is drawn in front of
    // the character while it falls), lies still, fades and goes back to the pool.
    eng::AnimationClip& fwd = c.AddClip("deathFwd", 1.2f, false);
    fwd.AddCurve("Visual", eng::AnimatedProperty::Rotation, {{0.0f, 0.0f, kSmooth}, {0.45f, 85.0f}})
        .AddCurve("Visual", eng::AnimatedProperty::PositionX,
                  {{0.0f, 0.0f, kSmooth}, {0.45f, -0.45f}})
        .AddCurve("Visual", eng::AnimatedProperty::PositionY,
                  {{0.0f, 0.0f, kSmooth}, {0.45f, -0.35f}})
        .AddEvent(0.0f, "SetFallingEnemySpriteLayer")
        .AddEvent(1.2f, "ReturnEnemyToObjectPool");
    std::vector<std::string> fading = {parts + "/Body/Shell", parts + "/Body/Spikes",
                                       parts + "/Body/Eyes",  parts + "/Body/Mouth",
                                       parts + "/LegBack",    parts + "/LegFront"};
    if (withArms) {
        fading.push_back(parts + "/Body/ArmBack");
        fading.push_back(parts + "/Body/ArmFront");
    }
    for (const std::string& path : fading)
        fwd.AddCurve(path, eng::AnimatedProperty::ColorA, {{0.75f, 1.0f}, {1.2f, 0.0f}});

    // Thrown back by the shotgun: lifted off its feet and flung away from the player, turning
    // over, and it bursts as it lands, with a small shake of the view.
    eng::AnimationClip& bwd = c.AddClip("deathBwd", 0.7f, false);
    bwd.AddCurve("Visual", eng::AnimatedProperty::PositionX, {{0.0f, 0.0f, kSmooth}, {0.55f, 1.5f}})
        .AddCurve("Visual", eng::AnimatedProperty::PositionY,
                  {{0.0f, 0.0f, kSmooth}, {0.25f, 0.55f, kSmooth}, {0.55f, -0.1f}})
        .AddCurve("Visual", eng::AnimatedProperty::Rotation, {{0.0f, 0.0f}, {0.55f, -100.0f}})
        .AddCurve(parts + "/Body/Flash", eng::AnimatedProperty::ColorA,
                  {{0.0f, 0.9f}, {0.15f, 0.0f}})
        .AddEvent(0.55f, "AnimCameraShake")
        .AddEvent(0.55f, "TriggerDeathParticleExplosion");
    c.AddState("deathFwd", &fwd);
    c.AddState("deathBwd", &bwd);
}

// Transitions shared by both kinds, after their own states are added: deaths first (they win
// over a hit in the same frame), then the hit from any living state (a new hit restarts it).
void AddCommonTransitions(eng::AnimatorController& c, std::string_view arrived) {
    c.AddAnyStateTransition("deathFwd").If("deathFwd");
    c.AddAnyStateTransition("deathBwd").If("deathBwd");
    c.AddAnyStateTransition("hit").If("gotShot").If("isAlive").CanTransitionToSelf();
    c.AddTransition("hit", "dazed").ExitTime(1.0f);
    c.AddTransition("dazed", arrived).If("isAttacking");
    c.AddTransition("dazed", "walk").ExitTime(1.0f);
    c.AddTransition("walk", arrived).If("isAttacking");
    c.AddTransition(arrived, "walk").IfNot("isAttacking");
}

void AddParameters(eng::AnimatorController& c) {
    c.AddFloat("moveSpeed", 1.0f);
    c.AddTrigger("gotShot");
    c.AddBool("isAttacking");
    c.AddBool("escape");
    c.AddBool("isAlive");
    c.AddBool("deathFwd");
    c.AddBool("deathBwd");
}

void BuildBasicController(eng::AnimatorController& c) {
    AddParameters(c);
    AddWalk(c, "Visual", 25.0f);
    // A bite: winds up leaning back, lunges at the player (the blow lands at the lunge's
    // furthest point, 0.45 s in) and recovers; repeats while the creature stays in range.
    eng::AnimationClip& attack = c.AddClip("attack", 0.9f, true);
    attack
        .AddCurve("Visual/Body", eng::AnimatedProperty::Rotation,
                  {{0.0f, 0.0f, kSmooth},
                   {0.3f, -15.0f, kSmooth},
                   {0.45f, 22.0f, kSmooth},
                   {0.75f, 0.0f}})
        .AddCurve(
            "Visual/Body", eng::AnimatedProperty::PositionX,
            {{0.0f, 0.0f, kSmooth}, {0.3f, 0.15f, kSmooth}, {0.45f, -0.4f, kSmooth}, {0.75f, 0.0f}})
        .AddCurve("Visual/Body/Mouth", eng::AnimatedProperty::Scale,
                  {{0.0f, 1.0f, kSmooth}, {0.35f, 1.5f, kSmooth}, {0.55f, 1.0f}})
        .AddCurve("Visual/LegFront", eng::AnimatedProperty::Rotation,
                  {{0.0f, 0.0f, kSmooth}, {0.45f, -30.0f, kSmooth}, {0.9f, 0.0f}})
        .AddCurve("Visual/LegBack", eng::AnimatedProperty::Rotation,
                  {{0.0f, 0.0f, kSmooth}, {0.45f, 20.0f, kSmooth}, {0.9f, 0.0f}})
        .AddEvent(0.45f, "TriggerPlayerDamage");
    c.AddState("attack", &attack);
    AddHitAndDaze(c, "Visual");
    AddDeaths(c, "Visual", false);
    AddCommonTransitions(c, "attack");
}

const eng::AnimatorController& BasicController() {
    return ControllerLibrary::Shared("Basic Enemy", BuildBasicController);
}

void BuildUsdController(eng::AnimatorController& c) {
    const std::string parts = "Visual/Normal";
    AddParameters(c);
    AddWalk(c, parts, 20.0f);
    // Crouches, hops up at the wall swinging its arm back and then up over its head, and slams
    // its fist into the crack at the top of the hop (0.6 s in), shaking the view, and bursts. At
    // the catwalk scale the fist then reaches about 1.5 above the deck, the crack's lower half.
    eng::AnimationClip& wall = c.AddClip("wallAttack", 1.0f, true);
    wall.AddCurve(
            "Visual", eng::AnimatedProperty::PositionY,
            {{0.0f, 0.0f, kSmooth}, {0.35f, -0.12f, kSmooth}, {0.6f, 0.35f, kSmooth}, {1.0f, 0.0f}})
        .AddCurve(
            parts + "/Body", eng::AnimatedProperty::Rotation,
            {{0.0f, 0.0f, kSmooth}, {0.35f, -10.0f, kSmooth}, {0.6f, 15.0f, kSmooth}, {1.0f, 0.0f}})
        .AddCurve(parts + "/Body/ArmFront", eng::AnimatedProperty::Rotation,
                  {{0.0f, 0.0f, kSmooth},
                   {0.35f, -35.0f, kSmooth},
                   {0.6f, 200.0f, kSmooth},
                   {1.0f, 0.0f}})
        .AddCurve(parts + "/Body/ArmBack", eng::AnimatedProperty::Rotation,
                  {{0.0f, 0.0f, kSmooth},
                   {0.35f, -25.0f, kSmooth},
                   {0.6f, 185.0f, kSmooth},
                   {1.0f, 0.0f}})
        .AddEvent(0.6f, "AnimCameraShake")
        .AddEvent(0.6f, "TriggerWallCrack");
    c.AddState("wallAttack", &wall);
    // Leaps up into the hole (the crack's centre is 1.7 above the deck: 2.27 of the creature's
    // own units at its catwalk scale, so its body centre, 1.05 above its feet, rises 1.2) and is
    // drawn from then on only inside the hole's mask, shrinking as it goes out into the night;
    // it is through at 1.3 s.
    eng::AnimationClip& escape = c.AddClip("escape", 1.8f, false);
    escape
        .AddCurve(
            "Visual", eng::AnimatedProperty::PositionY,
            {{0.0f, 0.0f, kSmooth}, {0.3f, -0.15f, kSmooth}, {0.6f, 1.2f, kSmooth}, {1.6f, 1.35f}})
        .AddCurve("Visual", eng::AnimatedProperty::Scale,
                  {{0.0f, 1.0f}, {0.6f, 1.0f, kSmooth}, {1.6f, 0.3f}})
        .AddCurve("Visual/Normal", eng::AnimatedProperty::Active,
                  {{0.0f, 1.0f, kStep}, {0.5f, 0.0f}})
        .AddCurve("Visual/Masked", eng::AnimatedProperty::Active,
                  {{0.0f, 0.0f, kStep}, {0.5f, 1.0f}})
        .AddEvent(1.3f, "EnemyEscaped");
    c.AddState("escape", &escape);
    AddHitAndDaze(c, parts);
    AddDeaths(c, parts, true);
    c.AddTransition("walk", "escape").If("escape");
    c.AddTransition("dazed", "escape").If("escape");
    AddCommonTransitions(c, "wallAttack");
}

const eng::AnimatorController& UsdController() {
    return ControllerLibrary::Shared("Wall Attacker", BuildUsdController);
}

// ---- templates ----------------------------------------------------------------------------

// Root behaviours common to both kinds, in the order they subscribe to the hub: Enemy first, so
// that on every event the enemy's own state changes before its animation reacts.
Enemy& AddEnemyBehaviours(eng::GameObject& root, const eng::AnimatorController& controller,
                          EnemyVisualRandomizer*& randomizer) {
    // The animator first: it binds its curves when it wakes, before EnemyAnims switches it off.
    eng::Animator& animator = root.AddComponent<eng::Animator>();
    animator.controller = &controller;
    Enemy& enemy = root.AddComponent<Enemy>();
    root.AddComponent<EnemyAnims>();
    EnemyAudioController& audio = root.AddComponent<EnemyAudioController>();
    randomizer = &root.AddComponent<EnemyVisualRandomizer>();

    // Voice and bursts in the gameplay channel; footsteps quieter.
    audio.enemyVocalsSource = &root.AddComponent<eng::AudioSource>();
    audio.enemyFootstepSource = &root.AddComponent<eng::AudioSource>();
    audio.explosionSource = &root.AddComponent<eng::AudioSource>();
    audio.enemyVocalsSource->output = eng::MixerGroup::GameplaySounds;
    audio.enemyFootstepSource->output = eng::MixerGroup::GameplaySounds;
    audio.enemyFootstepSource->volume = 0.5f;
    audio.explosionSource->output = eng::MixerGroup::GameplaySounds;
    audio.movementSounds = {&eng::AudioLibrary::Get("sfx.enemy.breath")};
    audio.footstepSounds = {&eng::AudioLibrary::Get("sfx.enemy.step")};
    audio.hitSounds = {&eng::AudioLibrary::Get("sfx.enemy.hit")};
    audio.deathSounds = {&eng::AudioLibrary::Get("sfx.enemy.die")};
    audio.explosionSounds = {&eng::AudioLibrary::Get("sfx.enemy.burst")};
    audio.ashSounds = {&eng::AudioLibrary::Get("sfx.enemy.ash")};
    audio.attackSounds = {&eng::AudioLibrary::Get("sfx.enemy.attack")};
    return enemy;
}

// The legs' collider: from the soles up to the hips, as wide as the stance.
void AddLegsCollider(eng::Scene& scene, eng::GameObject& visual) {
    eng::GameObject& legs = Child(scene, visual, "Legs");
    legs.SetLayer(eng::PhysicsLayers::NameToLayer("EnemyLegs"));
    eng::BoxCollider2D& box = legs.AddComponent<eng::BoxCollider2D>();
    box.size = {0.75f, kBodyHeight + kEnemyHipBack.y};
    box.offset = {0.0f, box.size.y * 0.5f};
}

eng::GameObject& MakeBasicEnemy(eng::Scene& scene) {
    eng::GameObject& root = scene.CreateObject("Basic Enemy", nullptr, false);
    EnemyVisualRandomizer* randomizer = nullptr;
    Enemy& enemy = AddEnemyBehaviours(root, BasicController(), randomizer);
    // 1.3 units a second: a creature crosses from the spawn edge to the player in about 15 s at
    // the start, and in under 6 s once ten difficulty steps have added 2 units a second.
    enemy.moveSpeed = 1.3f;
    // Stops just in front of the player: half the character's width plus half its own.
    enemy.attackRangeDistance = 1.25f;
    enemy.health = 250.0f;
    eng::GameObject& visual = Child(scene, root, "Visual");
    eng::GameObject& body =
        BuildParts(scene, visual, kBasicArt, eng::MaskInteraction::None, *randomizer, true);
    AddLegsCollider(scene, visual);
    // Death effects and drops come out of the middle of the body, wherever it has fallen.
    enemy.explosionSpawnpoint = &Child(scene, body, "Explosion Spawnpoint").transform();
    return root;
}

eng::GameObject& MakeUsdEnemy(eng::Scene& scene) {
    eng::GameObject& root = scene.CreateObject("Wall Attacker", nullptr, false);
    EnemyVisualRandomizer* randomizer = nullptr;
    Enemy& enemy = AddEnemyBehaviours(root, UsdController(), randomizer);
    // Slower than the lane walkers (about 20 s from the right edge to the crack at first), so
    // they stay longer on the catwalk, where the player can shoot them down.
    enemy.moveSpeed = 1.0f;
    // Stops right under the crack, which is 0.4 right of the player's x.
    enemy.attackRangeDistance = 0.4f;
    enemy.health = 250.0f;
    eng::GameObject& visual = Child(scene, root, "Visual");
    // Two copies of the parts: the normal one, and one drawn only inside the hole's mask that
    // the escape switches to as the creature passes into the hole.
    eng::GameObject& normal = Child(scene, visual, "Normal");
    eng::GameObject& body =
        BuildParts(scene, normal, kUsdArt, eng::MaskInteraction::None, *randomizer, true);
    eng::GameObject& masked = scene.CreateObject("Masked", &visual, false);
    BuildParts(scene, masked, kUsdArt, eng::MaskInteraction::VisibleInsideMask, *randomizer, false);
    AddLegsCollider(scene, visual);
    enemy.explosionSpawnpoint = &Child(scene, body, "Explosion Spawnpoint").transform();
    return root;
}

// ---- pooled effects -----------------------------------------------------------------------
//
// One-shot bursts in world space (moving a splat to its next place leaves the last one's drops
// where they fell), drawn on "Effects" above the creatures and the character. The creatures'
// blood is a deep crimson, darker than the alarm red of the room light.

constexpr eng::Color kBloodDark = eng::Color::Hex(0x6e1026);
constexpr eng::Color kBloodBright = eng::Color::Hex(0xc22a4a);

eng::ParticleSystem& OneShotBurst(eng::GameObject& go, std::string_view sprite, int count,
                                  int order) {
    eng::ParticleSystem& ps = kit::AddBurst(go, sprite, count, 0.1f, count);
    ps.renderer.sortingOrder = order;
    go.AddComponent<ParticleController>().particles = &ps;
    return ps;
}

// A bullet hit: a dozen droplets spray out of the wound, away from the gun (to the right), and
// drop under gravity within half a second.
eng::GameObject& MakeBloodSplat(eng::Scene& scene) {
    eng::GameObject& go = scene.CreateObject("Blood Splat", nullptr, false);
    eng::ParticleSystem& ps = OneShotBurst(go, "fx.droplet", 12, 0);
    ps.main.startLifetime = {0.3f, 0.5f};
    ps.main.startSpeed = {2.0f, 4.5f};
    ps.main.startSize = {0.05f, 0.13f};
    ps.main.startColor = {kBloodDark, kBloodBright};
    ps.main.gravity = 9.0f;
    ps.shape.type = eng::ParticleSystem::ShapeType::Cone;
    ps.shape.angle = 40.0f;
    ps.shape.rotation = 10.0f;
    ps.sizeOverLifetime = {true, 1.0f, 0.4f, false};
    return go;
}

// A one-shot kill or a creature bursting against the wall: forty blobs thrown out every way at
// once, falling, shrinking and fading over most of a second.
eng::GameObject& MakeBloodExplosion(eng::Scene& scene) {
    eng::GameObject& go = scene.CreateObject("Blood Explosion", nullptr, false);
    eng::ParticleSystem& ps = OneShotBurst(go, "fx.bloodsplat", 40, 1);
    ps.main.startLifetime = {0.5f, 0.9f};
    ps.main.startSpeed = {2.0f, 6.5f};
    ps.main.startSize = {0.12f, 0.32f};
    ps.main.startRotation = {0.0f, 360.0f};
    ps.main.startColor = {kBloodDark, kBloodBright};
    ps.main.gravity = 6.0f;
    ps.shape.type = eng::ParticleSystem::ShapeType::Circle;
    ps.shape.radius = 0.3f;
    ps.sizeOverLifetime = {true, 1.0f, 0.3f, true};
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.SetKeys({{0.0f, eng::Color::White()},
                                  {0.6f, eng::Color::White()},
                                  {1.0f, eng::Color(1.0f, 1.0f, 1.0f, 0.0f)}});
    ps.rotationOverLifetime = {true, {-180.0f, 180.0f}};
    return go;
}

// Burnt by flames: the creature crumbles into grey flakes from the whole of its body, which
// sink slowly, turning, darkening and fading over one to two seconds.
eng::GameObject& MakeAsh(eng::Scene& scene) {
    eng::GameObject& go = scene.CreateObject("Ash", nullptr, false);
    eng::ParticleSystem& ps = OneShotBurst(go, "fx.ash", 36, 2);
    ps.main.startLifetime = {1.0f, 1.8f};
    ps.main.startSpeed = {0.2f, 0.9f};
    ps.main.startSize = {0.06f, 0.16f};
    ps.main.startRotation = {0.0f, 360.0f};
    ps.main.startColor = {eng::Color::Hex(0x3a3a3a), eng::Color::Hex(0x8c8c8c)};
    ps.main.gravity = 1.2f;
    ps.shape.type = eng::ParticleSystem::ShapeType::Box;
    ps.shape.boxSize = {2.0f * kBodyRadius, kBodyHeight + kBodyRadius};
    ps.shape.rotation = 90.0f;
    ps.rotationOverLifetime = {true, {-120.0f, 120.0f}};
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.SetKeys({{0.0f, eng::Color::White()},
                                  {0.5f, eng::Color(0.6f, 0.6f, 0.6f, 1.0f)},
                                  {1.0f, eng::Color(0.3f, 0.3f, 0.3f, 0.0f)}});
    return go;
}

// A tracer: a bright streak 0.9 long whose head is the bullet (the object's position) and whose
// tail fades out behind it, glowing additively; it lives 0.15 s, about the flight across the
// room at the trail speed.
eng::GameObject& MakeBulletTrail(eng::Scene& scene) {
    eng::GameObject& go = scene.CreateObject("Bullet Trail", nullptr, false);
    eng::LineRenderer& line = go.AddComponent<eng::LineRenderer>();
    line.useWorldSpace = false;
    line.SetPositionCount(2);
    line.SetPosition(0, {-0.9f, 0.0f});
    line.SetPosition(1, {0.0f, 0.0f});
    line.startWidth = 0.015f;
    line.endWidth = 0.05f;
    line.startColor = eng::Color::Hex(0xf4a261, 0.0f);
    line.endColor = eng::Color::Hex(0xfff3c4);
    line.additive = true;
    line.sortingLayerID = eng::SortingLayers::NameToID("Effects");
    line.sortingOrder = 3;
    go.AddComponent<BulletTrailsController>().trailLifespan = 0.15f;
    return go;
}

}  // namespace

void BuildEnemies(SceneRefs& refs) {
    eng::Scene& scene = *refs.scene;
    eng::GameObject& enemies = scene.CreateObject("Enemies");

    // The spawn lanes: just beyond the right edge of the widest view, on the three depths of the
    // floor; each lane's scale is its depth (the far lane smallest), inherited by the enemies
    // made on it.
    std::vector<eng::Transform*> lanes;
    for (int i = 0; i < layout::kLaneCount; ++i) {
        eng::GameObject& lane = Child(scene, enemies, "Spawn Lane " + std::to_string(i),
                                      {layout::kSpawnX, layout::kLaneFeetY[i]});
        lane.transform().SetLocalScale(layout::kLaneScale[i]);
        lanes.push_back(&lane.transform());
    }
    // Wall attackers start on the catwalk, off the right edge, smaller for being further back.
    eng::GameObject& usdSpawn = Child(scene, enemies, "USD Spawn Point", layout::kUsdSpawn);
    usdSpawn.transform().SetLocalScale(layout::kUsdScale);

    eng::GameObject& poolObject = Child(scene, enemies, "Object Pool");
    ObjectPoolManager& pool = poolObject.AddComponent<ObjectPoolManager>();
    refs.objectPool = &pool;
    pool.basicEnemiesSpawnpoint = lanes;
    pool.basicEnemyTemplate = &MakeBasicEnemy;
    // The cap reaches 10 enemies out; dying enemies stay out for a second or two more, and a
    // busy slot costs a spawn tick, so the pool keeps some spare.
    pool.numOfBasicEnemies = 14;
    pool.basicEnemiesUSDSpawnpoint = &usdSpawn.transform();
    pool.basicEnemyUSDTemplate = &MakeUsdEnemy;
    // At most two wall attackers out at once: enough to threaten the wall, few enough to deal
    // with while the lanes fill up.
    pool.numOfBasicEnemiesUSD = 2;
    pool.bloodSplatPsTemplate = &MakeBloodSplat;
    pool.bloodExplosionPsTemplate = &MakeBloodExplosion;
    pool.ashesVfxPsTemplate = &MakeAsh;
    pool.bulletTrailTemplate = &MakeBulletTrail;

    // One spawner per kind; both tick at the shared spawn pace.
    eng::GameObject& basicSpawner = Child(scene, enemies, "Enemy Spawner");
    basicSpawner.AddComponent<SpawnBasicEnemy>();
    basicSpawner.AddComponent<EnemySpawner>();
    eng::GameObject& usdSpawner = Child(scene, enemies, "USD Enemy Spawner");
    usdSpawner.AddComponent<SpawnBasicUSDEnemy>();
    usdSpawner.AddComponent<EnemySpawner>();
}

}  // namespace content
