#include <string>

#include "content/ControllerLibrary.h"
#include "content/SceneKit.h"
#include "content/SceneParts.h"
#include "content/art/Rig.h"
#include "enemies/EnemyWanderController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"

// The wanderers: three small creatures in the containment chamber, behind the smasher and the
// glass (sorting orders 2 to 13 of the chamber layer, four each), built from the basic enemy's
// painted parts in their own tints. They amble between two points, stand and breathe a while, and
// run out of the chamber when the glass bursts.
//
// Animation ("Wanderer"): bools "isWanderer", "wanderIdle", "endAnims", "run", float
// "walkSpeed". States: walk (default; its playback is "walkSpeed"), idle (a slow breath and a
// look around), run (a fast, high-kneed scamper), off (once "endAnims" is set; nothing moves).
namespace content {

using namespace kit;

namespace {

using eng::AnimatedProperty;
using eng::Color;
using eng::Vec2;
using namespace art::rig;

constexpr eng::Interpolation kSmooth = eng::Interpolation::Smooth;

struct WandererLook {
    const char* name;
    Color body;
    Color secondary;
    float scale;
    float feetY;      // chamber units above its foot: higher stands further back
    float points[2];  // x of the two walking points, chamber units
    int startAt;      // which point it starts from
    float speed;      // scene units a second
    int order;        // the first of its four sorting orders
};

// Each stops a unit short of its points (reachedTargetDist), so the points lie a little past
// where it turns.
constexpr WandererLook kWanderers[] = {
    {"Wanderer Magenta",
     Color::Hex(0xd65db1),
     Color::Hex(0x4cc9f0),
     0.42f,
     1.25f,
     {-3.0f, 1.4f},
     0,
     0.7f,
     2},
    {"Wanderer Cyan",
     Color::Hex(0x4cc9f0),
     Color::Hex(0xf2c14e),
     0.38f,
     1.4f,
     {-0.4f, 3.1f},
     1,
     0.55f,
     6},
    {"Wanderer Violet",
     Color::Hex(0x9d4edd),
     Color::Hex(0x7ae582),
     0.46f,
     1.1f,
     {-2.8f, 2.9f},
     1,
     0.85f,
     10},
};
// Where they run when the glass bursts: out past the chamber's left side.
constexpr float kEscapeX = -5.5f;

void BuildWandererController(eng::AnimatorController& c) {
    c.AddBool("isWanderer");
    c.AddBool("wanderIdle");
    c.AddBool("endAnims");
    c.AddBool("run");
    c.AddFloat("walkSpeed", 1.0f);
    const float y0 = kBodyHeight;

    eng::AnimationClip& walk = c.AddClip("wander walk", 0.8f, true);
    walk.AddCurve("Body", AnimatedProperty::PositionY,
                  {{0.0f, y0 - 0.05f, kSmooth},
                   {0.2f, y0 + 0.04f, kSmooth},
                   {0.4f, y0 - 0.05f, kSmooth},
                   {0.6f, y0 + 0.04f, kSmooth},
                   {0.8f, y0 - 0.05f, kSmooth}})
        .AddCurve("Body", AnimatedProperty::Rotation,
                  {{0.0f, 3.0f, kSmooth}, {0.4f, -3.0f, kSmooth}, {0.8f, 3.0f, kSmooth}})
        .AddCurve("LegBack", AnimatedProperty::Rotation,
                  {{0.0f, 18.0f, kSmooth}, {0.4f, -18.0f, kSmooth}, {0.8f, 18.0f, kSmooth}})
        .AddCurve("LegFront", AnimatedProperty::Rotation,
                  {{0.0f, -18.0f, kSmooth}, {0.4f, 18.0f, kSmooth}, {0.8f, -18.0f, kSmooth}});

    // Stands, breathes slowly and glances about: the eyes slide and the body sways.
    eng::AnimationClip& idle = c.AddClip("wander idle", 2.4f, true);
    idle.AddCurve("Body", AnimatedProperty::Scale,
                  {{0.0f, 1.0f, kSmooth}, {1.2f, 1.05f, kSmooth}, {2.4f, 1.0f, kSmooth}})
        .AddCurve("Body", AnimatedProperty::PositionY,
                  {{0.0f, y0, kSmooth}, {1.2f, y0 + 0.03f, kSmooth}, {2.4f, y0, kSmooth}})
        .AddCurve("Body/Eyes", AnimatedProperty::PositionY,
                  {{0.0f, kEyes.y, kSmooth},
                   {0.7f, kEyes.y + 0.05f, kSmooth},
                   {1.6f, kEyes.y - 0.03f, kSmooth},
                   {2.4f, kEyes.y, kSmooth}})
        .AddCurve("Body", AnimatedProperty::Rotation,
                  {{0.0f, 0.0f, kSmooth},
                   {0.8f, 5.0f, kSmooth},
                   {1.8f, -5.0f, kSmooth},
                   {2.4f, 0.0f, kSmooth}})
        .AddCurve("LegBack", AnimatedProperty::Rotation, {{0.0f, 0.0f}})
        .AddCurve("LegFront", AnimatedProperty::Rotation, {{0.0f, 0.0f}});

    // A panicked scamper: quick, bouncing, legs flung wide.
    eng::AnimationClip& run = c.AddClip("wander run", 0.32f, true);
    run.AddCurve("Body", AnimatedProperty::PositionY,
                 {{0.0f, y0 - 0.06f, kSmooth},
                  {0.08f, y0 + 0.12f, kSmooth},
                  {0.16f, y0 - 0.06f, kSmooth},
                  {0.24f, y0 + 0.12f, kSmooth},
                  {0.32f, y0 - 0.06f, kSmooth}})
        .AddCurve("Body", AnimatedProperty::Scale,
                  {{0.0f, 0.92f, kSmooth},
                   {0.08f, 1.04f, kSmooth},
                   {0.16f, 0.92f, kSmooth},
                   {0.24f, 1.04f, kSmooth},
                   {0.32f, 0.92f, kSmooth}})
        .AddCurve("LegBack", AnimatedProperty::Rotation,
                  {{0.0f, 38.0f, kSmooth}, {0.16f, -38.0f, kSmooth}, {0.32f, 38.0f, kSmooth}})
        .AddCurve("LegFront", AnimatedProperty::Rotation,
                  {{0.0f, -38.0f, kSmooth}, {0.16f, 38.0f, kSmooth}, {0.32f, -38.0f, kSmooth}});
    eng::AnimationClip& off = c.AddClip("wander off", 1.0f, false);

    c.AddState("walk", &walk).SpeedParameter("walkSpeed");
    c.AddState("idle", &idle);
    c.AddState("run", &run);
    c.AddState("off", &off);
    c.AddAnyStateTransition("off").If("endAnims");
    c.AddAnyStateTransition("run").If("run").IfNot("endAnims");
    c.AddTransition("run", "walk").IfNot("run");
    c.AddTransition("walk", "idle").If("wanderIdle");
    c.AddTransition("idle", "walk").IfNot("wanderIdle");
    c.AddTransition("off", "walk").IfNot("endAnims");
}

eng::SpriteRenderer& Part(eng::GameObject& go, std::string_view sprite, int order, Color tint) {
    return AddSprite(go, sprite, "Chamber", order, tint);
}

}  // namespace

void BuildWanderers(eng::Scene& scene, eng::GameObject& setPiece, Vec2 foot, float scale) {
    const eng::AnimatorController& controller =
        ControllerLibrary::Shared("Wanderer", BuildWandererController);
    eng::GameObject& group = AddObject(scene, "Wanderers", &setPiece, foot, scale);
    eng::GameObject& escape = AddObject(scene, "Wanderers Escape", &group, {kEscapeX, 1.2f});
    for (const WandererLook& look : kWanderers) {
        const std::string name = look.name;
        eng::GameObject& points = AddObject(scene, name + " Points", &group);
        eng::GameObject& a =
            AddObject(scene, name + " Point 0", &points, {look.points[0], look.feetY});
        eng::GameObject& b =
            AddObject(scene, name + " Point 1", &points, {look.points[1], look.feetY});

        eng::GameObject& root = AddObject(scene, name, &group, {}, look.scale);
        root.AddComponent<eng::Animator>().controller = &controller;
        const Color shade = look.body * Color{0.8f, 0.8f, 0.8f, 1.0f};
        eng::GameObject& body = AddObject(scene, "Body", &root, {0.0f, kBodyHeight});
        const int o = look.order;
        std::vector<eng::SpriteRenderer*> sprites = {
            &Part(AddObject(scene, "LegBack", &root, Vec2{0.0f, kBodyHeight} + kEnemyHipBack),
                  "enemy.leg", o, shade),
            &Part(AddObject(scene, "LegFront", &root, Vec2{0.0f, kBodyHeight} + kEnemyHipFront),
                  "enemy.leg", o, look.body),
            &Part(AddObject(scene, "Spikes", &body), "enemy.spikes", o + 1, look.secondary),
            &Part(AddObject(scene, "Shell", &body), "enemy.body", o + 2, look.body),
            &Part(AddObject(scene, "Mouth", &body, kMouth), "enemy.mouth", o + 3, Color::White()),
            &Part(AddObject(scene, "Eyes", &body, kEyes), "enemy.eyes", o + 3, look.secondary),
        };

        EnemyWanderController& wanderer = root.AddComponent<EnemyWanderController>();
        wanderer.enemySprites = std::move(sprites);
        wanderer.moveTargets = {&a.transform(), &b.transform()};
        wanderer.currentTarget = look.startAt;
        wanderer.escapeTarget = &escape.transform();
        wanderer.wanderSpeed = look.speed * scale;
        wanderer.walkAnimSpeed = look.speed / 0.7f;
        wanderer.runSpeed = 3.2f * scale;
    }
}

}  // namespace content
