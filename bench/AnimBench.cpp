/*
 * Measures the cost of stepping a scene with 20 animated enemies, with 12 particle systems against
 * still enemies, or with both moving. Each benchmark builds one controller that the animators
 * share, fills a scene and hands it to RunFrames, which wakes it, warms it up and then times
 * single steps of a sixtieth of a second. The particle-only case keeps the enemies as colliders,
 * so the three results can be set side by side.
 */
#include <benchmark/benchmark.h>

#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/testing/CountingAllocator.h"

namespace {

// Takes the walk's footsteps as the enemies' audio does.
class Steps : public eng::Component, public eng::AnimationEventReceiver {
  public:
    int steps = 0;
    void OnAnimationEvent(const eng::AnimationEvent& e) override {
        if (e.Is("FootstepSound")) ++steps;
    }
};

// An enemy-sized controller: a walk that moves the body, both legs and the spikes, an attack
// with a blow event, reached through float, bool and trigger conditions.
struct EnemyController {
    eng::AnimatorController c{"enemy"};
    EnemyController() {
        c.AddFloat("moveSpeed", 1.0f);
        c.AddBool("isAttacking");
        c.AddBool("isAlive", true);
        c.AddTrigger("gotShot");
        // The first and last keys of each curve match, so the 0.8 s loop closes without a jump.
        // LegL goes from -25 to 25 while LegR goes the other way, and the events at 0 and 0.4 s
        // give two steps a loop.
        auto& walk = c.AddClip("walk", 0.8f, true);
        walk.AddCurve("Body", eng::AnimatedProperty::PositionY, {{0, 0}, {0.4f, 0.05f}, {0.8f, 0}})
            .AddCurve("Body/Spikes", eng::AnimatedProperty::Rotation,
                      {{0, -5, eng::Interpolation::Smooth}, {0.4f, 5}, {0.8f, -5}})
            .AddCurve("LegL", eng::AnimatedProperty::Rotation, {{0, -25}, {0.4f, 25}, {0.8f, -25}})
            .AddCurve("LegR", eng::AnimatedProperty::Rotation, {{0, 25}, {0.4f, -25}, {0.8f, 25}})
            .AddEvent(0.0f, "FootstepSound")
            .AddEvent(0.4f, "FootstepSound");
        auto& attack = c.AddClip("attack", 0.6f, true);
        attack.AddCurve("Body", eng::AnimatedProperty::Rotation, {{0, 0}, {0.3f, -15}, {0.6f, 0}})
            .AddEvent(0.3f, "TriggerPlayerDamage");
        auto& hit = c.AddClip("hit", 0.3f, false);
        hit.AddColorCurve("Body", {{0, {1, 0.3f, 0.3f, 1}}, {0.3f, {1, 1, 1, 1}}});
        // The clip references are still used here after later AddClip calls, so the controller has
        // to keep its clips at fixed addresses.
        c.AddState("walk", &walk).SpeedParameter("moveSpeed");
        c.AddState("attack", &attack);
        c.AddState("hit", &hit);
        c.AddAnyStateTransition("hit").If("gotShot");
        // An exit time of 1 lets the 0.3 s clip play through once before walking resumes.
        c.AddTransition("hit", "walk").ExitTime(1.0f);
        c.AddTransition("walk", "attack").If("isAttacking");
        c.AddTransition("attack", "walk").IfNot("isAttacking");
    }
};

void AddEnemies(eng::Scene& scene, const EnemyController& controller, int count) {
    for (int i = 0; i < count; ++i) {
        auto& root = scene.CreateObject("enemy");
        root.SetLayer(9);
        root.transform().SetPosition({1.0f + 0.4f * i, -2.0f + 0.2f * (i % 5)});
        root.AddComponent<eng::BoxCollider2D>().size = {0.8f, 1.2f};
        // These object names must match the paths of the clips' curves, such as Body/Spikes, which
        // start below the animator's own object.
        auto& body = scene.CreateObject("Body", &root);
        body.AddComponent<eng::SpriteRenderer>();
        scene.CreateObject("Spikes", &body).AddComponent<eng::SpriteRenderer>();
        scene.CreateObject("LegL", &root).AddComponent<eng::SpriteRenderer>();
        scene.CreateObject("LegR", &root).AddComponent<eng::SpriteRenderer>();
        auto& animator = root.AddComponent<eng::Animator>();
        animator.controller = &controller.c;
        // Speeds run from 0.9 to 1.09 for 20 enemies, so their walks drift out of step.
        animator.speed = 0.9f + 0.01f * i;
        root.AddComponent<Steps>();
    }
}

// Flame-like systems: a steady cone of particles that collide with the enemies' layer.
void AddEffects(eng::Scene& scene, int count) {
    for (int i = 0; i < count; ++i) {
        auto& go = scene.CreateObject("fx");
        go.transform().SetPosition({-6.0f, -2.0f + 0.3f * i});
        auto& p = go.AddComponent<eng::ParticleSystem>();
        p.main.startLifetime = {0.4f, 0.7f};
        p.main.startSpeed = {6.0f, 9.0f};
        p.main.startSize = {0.2f, 0.4f};
        p.main.gravity = -0.5f;
        // With lifetimes of 0.4 to 0.7 s this holds 32 to 56 particles a system before collisions
        // shorten any life.
        p.emission.rateOverTime = 80.0f;
        p.shape.type = eng::ParticleSystem::ShapeType::Cone;
        p.shape.angle = 12.0f;
        p.colorOverLifetime.enabled = true;
        p.colorOverLifetime.SetKeys(
            {{0, {1, 1, 0.6f, 1}}, {0.4f, {1, 0.5f, 0, 0.9f}}, {1, {0.2f, 0.2f, 0.2f, 0}}});
        p.sizeOverLifetime.enabled = true;
        p.sizeOverLifetime.endFactor = 2.0f;
        p.rotationOverLifetime.enabled = true;
        p.rotationOverLifetime.angularVelocity = {-120.0f, 120.0f};
        p.collision.enabled = true;
        // Bit 9 is the layer that AddEnemies sets; the two have to change together.
        p.collision.collidesWith = 1u << 9;
        p.collision.lifetimeLoss = 0.3f;
    }
}

void RunFrames(benchmark::State& state, eng::Scene& scene) {
    scene.Wake();
    for (int i = 0; i < 120; ++i) scene.Step(1.0f / 60.0f);  // particles at their steady count
    const auto mark = eng::CountingAllocator::Mark();
    for (auto _ : state) scene.Step(1.0f / 60.0f);
    // The total over all timed frames, not a figure per frame.
    state.counters["allocs"] = static_cast<double>(eng::CountingAllocator::Since(mark));
}

// One frame of play: 20 enemy animators and 12 playing particle systems.
void BM_Frame20AnimatorsAnd12ParticleSystems(benchmark::State& state) {
    // Declared before the scene, so it outlives the animators that point to it.
    EnemyController controller;
    eng::Scene scene;
    AddEnemies(scene, controller, 20);
    AddEffects(scene, 12);
    RunFrames(state, scene);
}
BENCHMARK(BM_Frame20AnimatorsAnd12ParticleSystems);

void BM_Frame20Animators(benchmark::State& state) {
    EnemyController controller;
    eng::Scene scene;
    AddEnemies(scene, controller, 20);
    RunFrames(state, scene);
}
BENCHMARK(BM_Frame20Animators);

void BM_Frame12ParticleSystemsAgainst20Colliders(benchmark::State& state) {
    EnemyController controller;
    eng::Scene scene;
    AddEnemies(scene, controller, 20);
    // Only the animators go off; the box colliders stay for the particles to hit.
    for (auto& object : scene.objects())
        if (auto* a = object->GetComponent<eng::Animator>()) a->SetEnabled(false);
    AddEffects(scene, 12);
    RunFrames(state, scene);
}
BENCHMARK(BM_Frame12ParticleSystemsAgainst20Colliders);

}  // namespace
