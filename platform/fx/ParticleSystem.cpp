/*
 * Emits and simulates particles in a fixed pool, where the first count_ entries of particles_ are
 * alive and the rest are free. Awake sizes the pool and seeds the random numbers, and Play starts
 * the clock. Tick turns the frame's step into Advance, which emits before it simulates, so a new
 * particle already moves in the frame of its birth. Simulate ages, moves and colours each
 * particle, then hands its path to Collide, which tests it against the shared list that
 * GatherColliders filled for this step.
 */
#include "platform/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"

namespace eng {
namespace {

// A step across more emission cycles of a looping system bursts for the last cycles only.
constexpr long long kMaxBurstCycles = 64;
constexpr float kMinLifetime = 1e-4f;
// Emit divides by the duration to number the cycles, so it must not be zero.
constexpr float kMinDuration = 1e-3f;

float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// A collider that a system's particles may hit this frame, with a box around it for a quick
// rejection of the steps that pass far from it.
struct Candidate {
    Collider2D* collider;
    Vec2 min;
    Vec2 max;
};

// Shared by every system: filled at the start of a system's step and used only within it.
std::vector<Candidate> g_candidates;

}  // namespace

// ---- modules ----------------------------------------------------------------------------

void ParticleSystem::ColorOverLifetimeModule::SetKeys(std::initializer_list<GradientKey> gradient) {
    keyCount = 0;
    for (const GradientKey& k : gradient) {
        // The cut comes before the sort, so the keys kept are the first ones given, not the
        // earliest in time.
        if (keyCount == static_cast<int>(keys.size())) {
            Log::Warning("colour over lifetime: only %d keys are kept", keyCount);
            break;
        }
        keys[keyCount++] = k;
    }
    // Stable, so two keys at one time keep their given order and make a hard step: with green then
    // blue at 0.5, Evaluate returns green at 0.5 and blends on from blue just after it.
    std::stable_sort(keys.begin(), keys.begin() + keyCount,
                     [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

Color ParticleSystem::ColorOverLifetimeModule::Evaluate(float t) const {
    if (keyCount == 0) return Color::White();
    if (t <= keys[0].time) return keys[0].color;
    for (int i = 1; i < keyCount; ++i) {
        if (t > keys[i].time) continue;
        const float span = keys[i].time - keys[i - 1].time;
        const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
        return Color::Lerp(keys[i - 1].color, keys[i].color, f);
    }
    return keys[keyCount - 1].color;
}

// ---- lifecycle --------------------------------------------------------------------------

void ParticleSystem::Attached() {
    Registry<ParticleSystem>::Of(scene()).Add(this);
}

ParticleSystem::~ParticleSystem() {
    Registry<ParticleSystem>::Of(scene()).Remove(this);
}

void ParticleSystem::Awake() {
    // A negative number cast to size_t would ask for an enormous pool.
    if (main.maxParticles < 0) {
        Log::Warning("particles '%s': maxParticles %d taken as 0", gameObject().name().c_str(),
                     main.maxParticles);
        main.maxParticles = 0;
    }
    particles_.resize(static_cast<std::size_t>(main.maxParticles));
    rng_ = randomSeed != 0 ? randomSeed : SeedFromScene();
    ComponentSystem<ParticleSystem>::Join(*this);
    joined_ = true;
}

void ParticleSystem::OnEnable() {
    ComponentSystem<ParticleSystem>::Enable(*this);
    if (main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    ComponentSystem<ParticleSystem>::Disable(*this);
    Stop(StopBehavior::StopEmittingAndClear);
}

void ParticleSystem::OnDestroy() {
    if (joined_) ComponentSystem<ParticleSystem>::Leave(*this);
    joined_ = false;
}

// ---- control ----------------------------------------------------------------------------

void ParticleSystem::Play() {
    if (emitting_) return;
    if (joined_) ComponentSystem<ParticleSystem>::Wake(*this);
    playing_ = true;
    emitting_ = true;
    firstEmitStep_ = true;
    time_ = -static_cast<double>(std::max(0.0f, main.startDelay));
    rateAccumulator_ = 0.0f;
}

void ParticleSystem::Stop(StopBehavior behavior) {
    emitting_ = false;
    playing_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() {
    count_ = 0;
}

bool ParticleSystem::IsDrawn() const {
    return renderer.enabled && count_ > 0 && gameObject().activeInHierarchy();
}

ParticleSystem::RenderParticle ParticleSystem::GetRenderParticle(int i) const {
    const Particle& p = particles_[i];
    RenderParticle r{ToWorld(p.position), p.size, p.rotation, p.color};
    // A local particle's turn is relative to the object, so the object's own is added; size is
    // passed on unscaled.
    if (main.simulationSpace == SimulationSpace::Local) r.rotation += transform().rotation();
    return r;
}

// ---- the frame --------------------------------------------------------------------------

bool ParticleSystem::Tick() {
    // Colliders are made while the scene is built; the shared list takes their number on the
    // first frame after, so that a system that first plays during a game grows nothing.
    if (collision.enabled &&
        g_candidates.capacity() < Registry<Collider2D>::Of(scene()).all().size())
        g_candidates.reserve(Registry<Collider2D>::Of(scene()).all().size());
    const float step = main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Advance(step * main.simulationSpeed);
    // Stopped with nothing left to move: nothing to do until played again.
    return playing_ || emitting_ || count_ > 0;
}

void ParticleSystem::Advance(float delta) {
    // Written this way round to turn away NaN too. A step of 0, as with a time scale of 0, leaves
    // everything as it was.
    if (!(delta > 0.0f)) return;
    if (emitting_) Emit(delta);
    if (count_ > 0) Simulate(delta);
    if (playing_ && !emitting_ && count_ == 0) playing_ = false;
}

void ParticleSystem::Emit(float delta) {
    const double from = time_;
    time_ += delta;
    if (time_ < 0.0) return;  // still in the start delay
    const double duration = std::max(kMinDuration, main.duration);
    // Leaves out the part of the step inside the delay: from -0.1, a step of 0.25 emits for 0 to
    // 0.15. At a rate of 30 that is 4.5 particles: 4 spawn now and 0.5 is carried over.
    const double start = std::max(from, 0.0);
    const double end = main.looping ? time_ : std::min(time_, duration);
    if (emission.enabled && end >= start) {
        rateAccumulator_ +=
            static_cast<float>(std::max(0.0f, emission.rateOverTime) * (end - start));
        const float whole = std::floor(rateAccumulator_);
        rateAccumulator_ -= whole;
        // Capped before the cast, because a float too large for int has no defined conversion.
        // Particles that find the pool full are not owed later.
        EmitCount(static_cast<int>(std::min(whole, static_cast<float>(capacity()))));

        long long first = 0, last = 0;
        // Without looping, only cycle 0 counts. A looping step from 1.9 to 4.1 with a duration of
        // 2 covers cycles 0 to 2, and a burst at time 0 fires for 2.0 and 4.0.
        if (main.looping) {
            first = static_cast<long long>(std::floor(start / duration));
            last = static_cast<long long>(std::floor(end / duration));
            first = std::max(first, last - kMaxBurstCycles + 1);
        }
        for (long long cycle = first; cycle <= last; ++cycle) {
            for (const Burst& b : emission.bursts) {
                if (b.time < 0.0f || b.time >= duration) continue;
                const double at = static_cast<double>(cycle) * duration + b.time;
                // The step owns its end but not its start, so a burst on the border between two
                // steps fires once. The first step has no predecessor and takes its start as well;
                // otherwise a burst at time 0 would be missed in the first cycle.
                if (at > end || at < start || (at == start && !firstEmitStep_)) continue;
                EmitCount(b.count);
            }
        }
    }
    firstEmitStep_ = false;
    if (!main.looping && time_ >= duration) emitting_ = false;
}

void ParticleSystem::EmitCount(int count) {
    for (int i = 0; i < count && count_ < capacity(); ++i) Spawn(particles_[count_++]);
}

// The slot may still hold a dead particle's values, so they are written afresh; a field added to
// Particle has to be set here too.
void ParticleSystem::Spawn(Particle& p) {
    const Vec2 axis = Vec2{1.0f, 0.0f}.Rotated(shape.rotation);
    const Vec2 across{-axis.y, axis.x};
    Vec2 position{};
    Vec2 direction = axis;
    switch (shape.type) {
        case ShapeType::Point:
            direction = axis.Rotated(Random01() * 360.0f);
            break;
        case ShapeType::Circle: {
            direction = axis.Rotated(Random01() * 360.0f);
            // The square root spreads particles evenly over the area: a draw of 0.25 gives half
            // the radius, and the circle of half the radius holds a quarter of the area.
            position = direction * (shape.radius * std::sqrt(Random01()));
            break;
        }
        case ShapeType::Cone:
            position = across * Lerp(-shape.radius, shape.radius, Random01());
            direction = axis.Rotated(Lerp(-shape.angle, shape.angle, Random01()));
            break;
        case ShapeType::Edge:
            position = across * Lerp(-shape.radius, shape.radius, Random01());
            break;
        case ShapeType::Box:
            position = axis * ((Random01() - 0.5f) * shape.boxSize.x) +
                       across * ((Random01() - 0.5f) * shape.boxSize.y);
            break;
    }
    const float speed = Range(main.startSpeed);
    if (main.simulationSpace == SimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.TransformPoint(position);
        // Through the transform, so that turned and mirrored objects aim their shapes.
        direction = (t.TransformPoint(position + direction) - p.position).Normalized();
    } else {
        p.position = position;
    }
    p.velocity = direction * speed;
    p.startLifetime = std::max(kMinLifetime, Range(main.startLifetime));
    p.lifetime = p.startLifetime;
    p.age = 0.0f;
    p.startSize = Range(main.startSize);
    p.size = p.startSize;
    p.rotation = Range(main.startRotation);
    p.angularVelocity =
        rotationOverLifetime.enabled ? Range(rotationOverLifetime.angularVelocity) : 0.0f;
    p.startColor = Color::Lerp(main.startColor.min, main.startColor.max, Random01());
    p.color = p.startColor;
    p.lastHit = nullptr;
}

void ParticleSystem::GatherColliders() {
    const std::vector<Collider2D*>& all = Registry<Collider2D>::Of(scene()).all();
    g_candidates.clear();
    for (Collider2D* c : all) {
        if (!(collision.collidesWith & (1u << (c->layer() & 31)))) continue;
        if (&c->scene() != &scene() || !c->IsActive()) continue;
        const Transform& t = c->transform();
        const Vec2 center = t.TransformPoint(c->offset);
        const float scale = std::fabs(t.lossyScale());
        // A shape that is neither box nor circle keeps an infinite radius, so the quick test does
        // not reject it. A box uses half its diagonal, which covers any turn: 3 by 4 gives 2.5.
        float radius = std::numeric_limits<float>::infinity();
        if (const auto* box = dynamic_cast<const BoxCollider2D*>(c))
            radius = 0.5f * box->size.Length() * scale + 1e-4f;
        else if (const auto* circle = dynamic_cast<const CircleCollider2D*>(c))
            radius = circle->radius * scale + 1e-4f;
        const Candidate candidate{c, center - Vec2{radius, radius}, center + Vec2{radius, radius}};
        g_candidates.push_back(candidate);
    }
}

void ParticleSystem::Simulate(float delta) {
    const bool colliding = collision.enabled && (GatherColliders(), !g_candidates.empty());
    Vec2 gravity{0.0f, -main.gravity};
    if (main.simulationSpace == SimulationSpace::Local && main.gravity != 0.0f) {
        const Vec2 origin = transform().position();
        // The difference of two converted points drops the translation and leaves gravity turned
        // and scaled into local space.
        gravity = ToSimulation(origin + gravity) - ToSimulation(origin);
    }
    // The index advances only past survivors: Kill puts the last particle in slot i, and that one
    // has not been handled yet.
    for (int i = 0; i < count_;) {
        Particle& p = particles_[i];
        p.age += delta;
        if (p.age >= p.lifetime) {
            Kill(i);
            continue;
        }
        p.velocity += gravity * delta;
        const Vec2 from = p.position;
        p.position += p.velocity * delta;
        p.rotation += p.angularVelocity * delta;
        // Measured against startLifetime, not lifetime, which collisions shorten, so colour and
        // size do not jump after a hit.
        const float t = Clamp01(p.age / p.startLifetime);
        p.size = p.startSize;
        if (sizeOverLifetime.enabled)
            p.size *= Lerp(sizeOverLifetime.startFactor, sizeOverLifetime.endFactor,
                           sizeOverLifetime.smooth ? Smooth(t) : t);
        p.color =
            colorOverLifetime.enabled ? p.startColor * colorOverLifetime.Evaluate(t) : p.startColor;
        if (colliding && !Collide(i, ToWorld(from), ToWorld(p.position))) continue;
        ++i;
    }
}

// Finds the nearest candidate along the step and returns false when the particle at index is gone,
// so that Simulate does not skip the slot's new occupant.
bool ParticleSystem::Collide(int index, Vec2 fromWorld, Vec2 toWorld) {
    Particle& p = particles_[index];
    const Vec2 step = toWorld - fromWorld;
    const float length = step.Length();
    // Too short a step has no usable direction, so a point test replaces the ray; distance stays 0
    // and the first overlap wins.
    const bool moving = length > 1e-6f;
    const Vec2 direction = moving ? step / length : Vec2{};
    Collider2D* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    const Vec2 low{std::min(fromWorld.x, toWorld.x), std::min(fromWorld.y, toWorld.y)};
    const Vec2 high{std::max(fromWorld.x, toWorld.x), std::max(fromWorld.y, toWorld.y)};
    for (const Candidate& candidate : g_candidates) {
        if (high.x < candidate.min.x || low.x > candidate.max.x || high.y < candidate.min.y ||
            low.y > candidate.max.y)
            continue;
        Collider2D* c = candidate.collider;
        // After a hit the particle sits on the surface and could strike again at once. The same
        // collider counts again only after another one was hit.
        if (c == p.lastHit) continue;
        float distance = 0.0f;
        if (moving ? c->Raycast(fromWorld, direction, length, distance)
                   : c->OverlapPoint(toWorld)) {
            if (distance < bestDistance) {
                best = c;
                bestDistance = distance;
            }
        }
    }
    if (!best) return true;
    const Vec2 point = moving ? fromWorld + direction * bestDistance : toWorld;
    p.lastHit = best;
    p.position = ToSimulation(point);
    // The whole velocity is reversed rather than mirrored at the surface: (3, -4) with a bounce of
    // 0.5 becomes (-1.5, 2).
    p.velocity = p.velocity * -collision.bounce;
    p.lifetime -= Clamp01(collision.lifetimeLoss) * p.startLifetime;
    GameObject& other = best->gameObject();
    if (collision.onCollision) collision.onCollision(other, point);
    // By index: a receiver may add components.
    const auto& components = gameObject().components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (auto* receiver = dynamic_cast<ParticleCollisionReceiver*>(components[i].get()))
            receiver->OnParticleCollision(other, point);
    if (index >= count_) return false;  // cleared by a receiver
    if (p.age >= p.lifetime) {
        Kill(index);
        return false;
    }
    return true;
}

// Fills the gap with the last particle, which keeps the living ones packed at the front but
// changes their order.
void ParticleSystem::Kill(int index) {
    particles_[index] = particles_[--count_];
}

Vec2 ParticleSystem::ToWorld(Vec2 p) const {
    return main.simulationSpace == SimulationSpace::World ? p : transform().TransformPoint(p);
}

Vec2 ParticleSystem::ToSimulation(Vec2 world) const {
    return main.simulationSpace == SimulationSpace::World
               ? world
               : transform().InverseTransformPoint(world);
}

// ---- randomness -------------------------------------------------------------------------

std::uint32_t ParticleSystem::NextRandom() {
    // xorshift32
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return rng_;
}

float ParticleSystem::Random01() {
    // Dropping 8 bits leaves 24, which a float holds exactly; the largest, 16777215, gives 1, so
    // both ends can occur.
    return static_cast<float>(NextRandom() >> 8) * (1.0f / 16777215.0f);
}

float ParticleSystem::Range(MinMax range) {
    return Lerp(range.min, range.max, Random01());
}

std::uint32_t ParticleSystem::SeedFromScene() const {
    // FNV-1a over the names and positions (among siblings, or among the scene's objects for the
    // root) from this object up to its root.
    std::uint32_t h = 2166136261u;
    const auto mix = [&h](std::uint32_t byte) {
        h ^= byte;
        h *= 16777619u;
    };
    // Identical siblings get different input through their position, while the same scene built
    // the same way repeats its seeds.
    for (const GameObject* go = &gameObject(); go; go = go->parent()) {
        for (char ch : go->name()) mix(static_cast<unsigned char>(ch));
        int sibling = 0;
        if (const GameObject* parent = go->parent()) {
            const auto& children = parent->transform().children();
            sibling = static_cast<int>(
                std::find(children.begin(), children.end(), &go->transform()) - children.begin());
        } else {
            const auto& roots = scene().objects();
            sibling = static_cast<int>(
                std::find_if(roots.begin(), roots.end(),
                             [go](const std::unique_ptr<GameObject>& o) { return o.get() == go; }) -
                roots.begin());
        }
        mix(static_cast<std::uint32_t>(sibling) & 0xffu);
        mix((static_cast<std::uint32_t>(sibling) >> 8) & 0xffu);
    }
    // A zero state would make xorshift return 0 forever, so a zero hash is replaced.
    return h != 0 ? h : 0x9e3779b9u;
}

}  // namespace eng
