#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentSystem.h"
#include "platform/core/Math.h"
#include "platform/fx/ParticleCollisionReceiver.h"

namespace eng {

class Collider2D;
class GameObject;
class Sprite;

// A particle effect: emits particles from a shape, moves them with their speed and gravity,
// colours, sizes and turns them over their lifetime, and reports their collisions. Particles
// live in a fixed array made when the system wakes (`main.maxParticles`); nothing is allocated
// while it plays. Every enabled system advances once per frame after the routines, in game
// time (or real time with `main.useUnscaledTime`).
//
// Randomness comes from the system's own generator, seeded from its place in the scene (or
// from `randomSeed`), so effects never disturb the game's Random sequence and a scene built
// twice plays its effects the same way.
class ParticleSystem : public Behaviour {
  public:
    struct MinMax {
        float min = 0.0f;
        float max = 0.0f;
    };
    struct ColorRange {
        Color min = Color::White();
        Color max = Color::White();
    };
    struct Burst {
        float time = 0.0f;  // seconds into each cycle
        int count = 1;
    };
    struct GradientKey {
        float time = 0.0f;  // fraction of the lifetime
        Color color = Color::White();
    };
    enum class SimulationSpace { World, Local };
    enum class ShapeType { Point, Circle, Cone, Edge, Box };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    struct MainModule {
        float duration = 1.0f;  // seconds of one emission cycle
        bool looping = true;
        bool playOnAwake = true;  // plays whenever the system is enabled
        float startDelay = 0.0f;
        MinMax startLifetime{1.0f, 1.0f};
        MinMax startSpeed{1.0f, 1.0f};
        MinMax startSize{0.1f, 0.1f};
        MinMax startRotation{0.0f, 0.0f};  // degrees
        ColorRange startColor;             // a colour between the two
        float gravity = 0.0f;              // units/s^2 along the world's -y
        SimulationSpace simulationSpace = SimulationSpace::World;
        int maxParticles = 64;  // capacity, fixed when the system wakes
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;  // particles per second
        std::vector<Burst> bursts;   // set when the scene is built
    };
    // Shapes emit in the system's own space. The axis is the object's +x turned by `rotation`
    // degrees. Point: from the centre in every direction. Circle: from inside `radius`, outwards.
    // Cone: from a base line 2 x `radius` wide across the axis, within `angle` degrees either
    // side of it. Edge: from a line 2 x `radius` long across the axis, along it. Box: from
    // inside `boxSize`, along the axis.
    struct ShapeModule {
        ShapeType type = ShapeType::Cone;
        float radius = 0.0f;
        float angle = 25.0f;
        float rotation = 0.0f;
        Vec2 boxSize{1.0f, 1.0f};
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        std::array<GradientKey, 4> keys{};  // the first `keyCount`, in time order
        int keyCount = 0;
        void SetKeys(std::initializer_list<GradientKey> gradient);
        Color Evaluate(float t) const;
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float startFactor = 1.0f;
        float endFactor = 0.0f;
        bool smooth = false;  // eased instead of straight
    };
    struct RotationOverLifetimeModule {
        bool enabled = false;
        MinMax angularVelocity{0.0f, 0.0f};  // degrees per second
    };
    struct RendererModule {
        bool enabled = true;
        const Sprite* sprite = nullptr;
        bool additive = false;
        int sortingLayerID = 0;
        int sortingOrder = 0;
    };
    // Each particle reports each collider it touches once: the first collider on a layer of
    // `collidesWith` along its step. It loses `lifetimeLoss` of its start lifetime (1 kills
    // it) and keeps `bounce` of its speed, thrown back the way it came.
    struct CollisionModule {
        bool enabled = false;
        std::uint32_t collidesWith = 0xffffffffu;
        float lifetimeLoss = 0.0f;
        float bounce = 0.0f;
        // Called for each collision, before the receivers on the object.
        std::function<void(GameObject& other, Vec2 point)> onCollision;
    };

    // One live particle, in the simulation space.
    struct Particle {
        Vec2 position{};
        Vec2 velocity{};
        float rotation = 0.0f;
        float angularVelocity = 0.0f;
        float startSize = 0.0f;
        float size = 0.0f;
        Color startColor{};
        Color color{};
        float age = 0.0f;
        float lifetime = 1.0f;  // remaining after collisions: dies when age reaches it
        float startLifetime = 1.0f;
        const Collider2D* lastHit = nullptr;
    };
    // What a renderer draws: world position, size, rotation (degrees) and colour.
    struct RenderParticle {
        Vec2 position{};
        float size = 0.0f;
        float rotation = 0.0f;
        Color color{};
    };

    ~ParticleSystem() override;

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    RotationOverLifetimeModule rotationOverLifetime;
    RendererModule renderer;
    CollisionModule collision;
    std::uint32_t randomSeed = 0;  // 0: from the system's place in the scene

    // Starts emitting from the start of a cycle; while it is already emitting, nothing changes.
    void Play();
    // Stops emitting; the live particles live out their lifetime (or go at once).
    void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
    // Removes every live particle; emission goes on.
    void Clear();

    // Played and not stopped: emitting, or a finished cycle whose particles still live.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return count_; }
    int capacity() const { return static_cast<int>(particles_.size()); }
    const Particle& GetParticle(int i) const { return particles_[i]; }
    RenderParticle GetRenderParticle(int i) const;
    // Worth drawing: renderer on, object active, particles alive.
    bool IsDrawn() const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Attached() override;
    friend class ComponentSystem<ParticleSystem>;

    bool Tick();
    void Advance(float delta);
    void Emit(float delta);
    void EmitCount(int count);
    void Spawn(Particle& p);
    void Simulate(float delta);
    // Lists the colliders this system's particles may hit in this step.
    void GatherColliders();
    // Moves the particle to the collision point and reports it; false when it died.
    bool Collide(int index, Vec2 fromWorld, Vec2 toWorld);
    void Kill(int index);
    Vec2 ToWorld(Vec2 p) const;
    Vec2 ToSimulation(Vec2 world) const;
    std::uint32_t NextRandom();
    float Random01();
    float Range(MinMax range);
    std::uint32_t SeedFromScene() const;

    std::vector<Particle> particles_;
    int count_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool firstEmitStep_ = false;  // the next emission step includes the cycle's start
    double time_ = 0.0;           // emission time since Play, less the start delay
    float rateAccumulator_ = 0.0f;
    std::uint32_t rng_ = 0;
    bool joined_ = false;
};

}  // namespace eng
