/*
 * Checks eng::ParticleSystem by running it frame by frame in a headless scene and comparing
 * counts, motion, colours and collision reports with values worked out by hand. The fixture's
 * system starts silent: a test sets its rate, bursts and shape, Start wakes the scene and plays
 * it, and Run advances it by frames of 0.125 s. CollisionFixture adds two boxes in the particles'
 * path. Tests that need several set-ups build their own scene and backend for each, and the
 * closing ones cover random numbers, registration and allocation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/testing/CountingAllocator.h"

namespace {

using PS = eng::ParticleSystem;

// A scene with one particle system that does not play until the test has set it up.
struct ParticleFixture : ::testing::Test {
    eng::Scene scene;
    // An eighth of a second is exact in binary, so times such as 0.5 s fall exactly on a frame and
    // the counts do not hang on rounding.
    eng::HeadlessBackend backend{scene, 0.125f};
    eng::GameObject& emitter = scene.CreateObject("emitter");
    PS& ps = emitter.AddComponent<PS>();

    // With no rate, no speed and a ten-second life, a test sees just the particles it asks for.
    // playOnAwake is off so that waking the scene does not start the system before Play.
    ParticleFixture() {
        ps.main.playOnAwake = false;
        ps.main.startLifetime = {10.0f, 10.0f};
        ps.main.startSpeed = {0.0f, 0.0f};
        ps.emission.rateOverTime = 0.0f;
    }
    void TearDown() override { eng::Time::SetTimeScale(1.0f); }
    void Start() {
        scene.Wake();
        ps.Play();
    }
    void Run(int frames) { backend.RunFrames(frames); }
};

TEST_F(ParticleFixture, RateEmitsPerSecond) {
    ps.emission.rateOverTime = 8.0f;  // one per frame of 0.125 s
    Start();
    Run(8);
    EXPECT_EQ(ps.particleCount(), 8);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_TRUE(ps.isEmitting());
}

TEST_F(ParticleFixture, BurstsFireOncePerCycle) {
    struct Case {
        bool looping;
        int afterFirstFrame, afterHalf, afterOneCycle, afterTwoSeconds;
    };
    // With a cycle of 1 s the looping counts are 5 at 0 s, +3 at 0.5 s = 8, +5 at 1 s = 13, then
    // +3 at 1.5 s and +5 at 2 s = 21. A burst due exactly at the end of a frame falls in that
    // frame. Without looping the end of the cycle fires nothing more, so 8 stays.
    for (const Case c : {Case{true, 5, 8, 13, 21}, Case{false, 5, 8, 8, 8}}) {
        SCOPED_TRACE(c.looping ? "looping" : "once");
        eng::Scene s;
        eng::HeadlessBackend b{s, 0.125f};
        PS& p = s.CreateObject("burst").AddComponent<PS>();
        p.main.startLifetime = {10.0f, 10.0f};
        p.main.looping = c.looping;
        p.emission.rateOverTime = 0.0f;
        p.emission.bursts = {{0.0f, 5}, {0.5f, 3}};
        s.Wake();  // plays on awake
        b.RunFrames(1);
        EXPECT_EQ(p.particleCount(), c.afterFirstFrame);
        b.RunFrames(3);  // 0.5 s
        EXPECT_EQ(p.particleCount(), c.afterHalf);
        b.RunFrames(4);  // 1 s
        EXPECT_EQ(p.particleCount(), c.afterOneCycle);
        b.RunFrames(8);
        EXPECT_EQ(p.particleCount(), c.afterTwoSeconds);
        EXPECT_EQ(p.isEmitting(), c.looping);
    }
}

TEST_F(ParticleFixture, ParticlesDieAtTheEndOfTheirLifetimeAndTheSystemFinishes) {
    ps.main.looping = false;
    // Emission ends with the duration at 0.25 s, the particles at 0.5 s. In between, the system
    // counts as playing but not as emitting.
    ps.main.duration = 0.25f;
    ps.main.startLifetime = {0.5f, 0.5f};
    ps.emission.bursts = {{0.0f, 4}};
    Start();
    Run(3);  // 0.375 s
    EXPECT_EQ(ps.particleCount(), 4);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());  // its particles still live
    // The fourth frame brings the age to exactly 0.5 s: a particle dies on reaching its lifetime,
    // not only on passing it.
    Run(1);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();  // a finished system plays again
    Run(1);
    EXPECT_EQ(ps.particleCount(), 4);
}

TEST_F(ParticleFixture, PlayWhileEmittingChangesNothing) {
    ps.emission.bursts = {{0.0f, 3}};
    Start();
    Run(2);
    // Were this to restart the cycle, the burst would fire again and the count would be 6.
    ps.Play();
    Run(2);
    EXPECT_EQ(ps.particleCount(), 3);
}

TEST_F(ParticleFixture, CapacityCapsTheCount) {
    ps.main.maxParticles = 16;
    ps.emission.rateOverTime = 1000.0f;
    ps.emission.bursts = {{0.0f, 100}};
    Start();
    Run(4);
    EXPECT_EQ(ps.capacity(), 16);
    EXPECT_EQ(ps.particleCount(), 16);
}

TEST_F(ParticleFixture, StopLetsParticlesLiveOutClearRemovesThem) {
    ps.main.startLifetime = {1.0f, 1.0f};
    ps.emission.rateOverTime = 8.0f;
    Start();
    Run(4);
    ps.Stop();
    EXPECT_FALSE(ps.isEmitting());
    // After Stop the system no longer counts as playing although four particles still live, unlike
    // one whose cycle has ended by itself.
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 4);
    Run(4);  // the first ones have died, none came
    EXPECT_EQ(ps.particleCount(), 3);
    Run(4);
    EXPECT_EQ(ps.particleCount(), 0);

    ps.Play();
    Run(4);
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    Run(2);
    EXPECT_EQ(ps.particleCount(), 2);  // still emitting
    ps.Stop(PS::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleFixture, GravityAndSpeedMoveParticles) {
    ps.main.gravity = 2.0f;
    ps.main.startSpeed = {4.0f, 4.0f};
    ps.shape.type = PS::ShapeType::Edge;  // straight along the object's +x
    ps.emission.bursts = {{0.0f, 1}};
    emitter.transform().SetPosition({1.0f, 1.0f});
    Start();
    Run(4);
    ASSERT_EQ(ps.particleCount(), 1);
    const PS::RenderParticle p = ps.GetRenderParticle(0);
    // Four steps of 0.125 s: v -= g dt, then x += v dt.
    EXPECT_NEAR(p.position.x, 1.0f + 4.0f * 0.5f, 1e-5f);
    // The speed grows before each move, so y falls by g dt^2 times 1 + 2 + 3 + 4 = 10: 2 x
    // 0.015625 x 10 = 0.3125, ending at 0.6875. Moving first would sum 0 + 1 + 2 + 3 = 6 and end
    // at 0.8125.
    EXPECT_NEAR(p.position.y, 1.0f - 2.0f * 0.125f * 0.125f * 10.0f, 1e-5f);
    EXPECT_NEAR(ps.GetParticle(0).velocity.y, -1.0f, 1e-5f);
}

TEST_F(ParticleFixture, LocalSpaceParticlesFollowTheirObject) {
    ps.main.simulationSpace = PS::SimulationSpace::Local;
    ps.shape.type = PS::ShapeType::Edge;
    ps.main.startSpeed = {1.0f, 1.0f};
    ps.emission.bursts = {{0.0f, 1}};
    Start();
    Run(2);
    // No frame runs after this move, so the object's present transform must be applied when the
    // particle is read. After 0.25 s at speed 1 it sits at local (0.25, 0); a quarter turn makes
    // that (0, 0.25), and the object's height of 3 gives 3.25.
    emitter.transform().SetPosition({0.0f, 3.0f});
    emitter.transform().SetRotation(90.0f);
    const PS::RenderParticle p = ps.GetRenderParticle(0);
    EXPECT_NEAR(p.position.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.position.y, 3.25f, 1e-5f);
}

TEST_F(ParticleFixture, ColourAndSizeChangeOverLifetime) {
    ps.main.startLifetime = {1.0f, 1.0f};
    ps.main.startSize = {2.0f, 2.0f};
    ps.main.startColor = {{1, 1, 1, 1}, {1, 1, 1, 1}};
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.SetKeys({{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 0, 0, 0}}});
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.startFactor = 1.0f;
    ps.sizeOverLifetime.endFactor = 0.0f;
    ps.emission.bursts = {{0.0f, 1}};
    Start();
    Run(4);  // age 0.5
    // Halfway through a life of 1 s each value is halfway between its ends: size 2 x 0.5 = 1,
    // green and alpha 0.5, while red is 1 in both keys.
    const PS::RenderParticle p = ps.GetRenderParticle(0);
    EXPECT_FLOAT_EQ(p.size, 1.0f);
    EXPECT_FLOAT_EQ(p.color.g, 0.5f);
    EXPECT_FLOAT_EQ(p.color.a, 0.5f);
    EXPECT_FLOAT_EQ(p.color.r, 1.0f);
}

TEST_F(ParticleFixture, ShapesEmitWhereTheySay) {
    struct Case {
        PS::ShapeType type;
        const char* what;
    };
    for (const Case c : {Case{PS::ShapeType::Point, "point"}, Case{PS::ShapeType::Circle, "circle"},
                         Case{PS::ShapeType::Cone, "cone"}, Case{PS::ShapeType::Edge, "edge"},
                         Case{PS::ShapeType::Box, "box"}}) {
        SCOPED_TRACE(c.what);
        eng::Scene s;
        eng::HeadlessBackend b{s, 0.125f};
        auto& go = s.CreateObject("shape");
        go.transform().SetRotation(90.0f);  // the axis points up
        PS& p = go.AddComponent<PS>();
        p.main.startLifetime = {10.0f, 10.0f};
        p.main.startSpeed = {1.0f, 1.0f};
        p.emission.rateOverTime = 0.0f;
        p.emission.bursts = {{0.0f, 64}};
        p.shape.type = c.type;
        p.shape.radius = 0.5f;
        p.shape.angle = 20.0f;
        p.shape.boxSize = {2.0f, 1.0f};
        s.Wake();
        b.RunFrames(1);
        ASSERT_EQ(p.particleCount(), 64);
        float minAngle = 360.0f, maxAngle = -360.0f;
        for (int i = 0; i < 64; ++i) {
            const PS::Particle& q = p.GetParticle(i);
            // A particle has already moved for one whole frame, so stepping back by 0.125 s gives
            // the point where it was born.
            const eng::Vec2 born = q.position - q.velocity * 0.125f;
            const float angle = std::atan2(q.velocity.y, q.velocity.x) * 57.29578f;
            minAngle = std::min(minAngle, angle);
            maxAngle = std::max(maxAngle, angle);
            EXPECT_NEAR(q.velocity.Length(), 1.0f, 1e-4f);
            switch (c.type) {
                case PS::ShapeType::Point:
                    EXPECT_NEAR(born.Length(), 0.0f, 1e-4f);
                    break;
                case PS::ShapeType::Circle:
                    EXPECT_LE(born.Length(), 0.5f + 1e-4f);
                    // Very close to the centre, the direction from it is too sensitive to rounding
                    // to compare with the velocity.
                    if (born.Length() > 0.05f) {
                        EXPECT_GT(born.Normalized().Dot(q.velocity), 0.999f);
                    }
                    break;
                case PS::ShapeType::Cone:
                    // Birth points spread across the axis, here along x, and the velocity leans by
                    // up to the 20 degrees of shape.angle to either side.
                    EXPECT_NEAR(born.y, 0.0f, 1e-4f);
                    EXPECT_LE(std::fabs(born.x), 0.5f + 1e-4f);
                    EXPECT_LE(std::fabs(angle - 90.0f), 20.0f + 1e-3f);
                    break;
                case PS::ShapeType::Edge:
                    EXPECT_NEAR(born.y, 0.0f, 1e-4f);
                    EXPECT_NEAR(angle, 90.0f, 1e-3f);
                    break;
                case PS::ShapeType::Box:
                    // boxSize.x runs along the emission axis, which now points up: 2 gives y
                    // within 1, and the other side of 1 gives x within 0.5.
                    EXPECT_LE(std::fabs(born.y), 1.0f + 1e-4f);  // 2 along the axis
                    EXPECT_LE(std::fabs(born.x), 0.5f + 1e-4f);
                    EXPECT_NEAR(angle, 90.0f, 1e-3f);
                    break;
            }
        }
        // The bounds above would also hold if all 64 particles flew the same way, so the spread is
        // checked too: over 300 of 360 degrees here, and over 30 of the cone's 40.
        if (c.type == PS::ShapeType::Point || c.type == PS::ShapeType::Circle) {
            EXPECT_GT(maxAngle - minAngle, 300.0f);  // all around
        }
        if (c.type == PS::ShapeType::Cone) {
            EXPECT_GT(maxAngle - minAngle, 30.0f);
        }
    }
}

// Two boxes in the particles' path: the nearer one on a layer the particles ignore.
struct CollisionFixture : ParticleFixture {
    eng::GameObject& legs = scene.CreateObject("legs");
    eng::GameObject& body = scene.CreateObject("enemy");
    std::vector<eng::GameObject*> hitObjects;
    std::vector<eng::Vec2> hitPoints;

    // The particles fly along +x at 8 units a second, 1 unit a frame. legs spans x 0.75 to 1.25
    // and body 1.75 to 2.25, so they reach legs in the first frame and body in the second.
    CollisionFixture() {
        legs.SetLayer(8);
        legs.transform().SetPosition({1.0f, 0.0f});
        legs.AddComponent<eng::BoxCollider2D>().size = {0.5f, 2.0f};
        body.SetLayer(9);
        body.transform().SetPosition({2.0f, 0.0f});
        body.AddComponent<eng::BoxCollider2D>().size = {0.5f, 2.0f};
        ps.main.startSpeed = {8.0f, 8.0f};
        ps.main.startLifetime = {2.0f, 2.0f};
        ps.shape.type = PS::ShapeType::Edge;
        ps.emission.bursts = {{0.0f, 5}};
        ps.collision.enabled = true;
        // A bit mask of layers: with bit 9 alone set, body is tested while the particles pass
        // through legs on layer 8.
        ps.collision.collidesWith = 1u << 9;
        ps.collision.onCollision = [this](eng::GameObject& other, eng::Vec2 point) {
            hitObjects.push_back(&other);
            hitPoints.push_back(point);
        };
    }
};

// Hears the collisions as the flames' damage behaviour does.
class FlameHits : public eng::Behaviour, public eng::ParticleCollisionReceiver {
  public:
    int hits = 0;
    void OnParticleCollision(eng::GameObject&, eng::Vec2) override { ++hits; }
};

TEST_F(CollisionFixture, ReportsParticlesTouchingCollidersOnMaskedLayersOnly) {
    // Nothing ties the receiver to the system but the object they share. Each collision goes both
    // to it and to onCollision, hence 5 in each.
    FlameHits& receiver = emitter.AddComponent<FlameHits>();
    ps.collision.lifetimeLoss = 1.0f;
    Start();
    Run(3);  // 3 units in 0.375 s: past both boxes
    ASSERT_EQ(hitObjects.size(), 5u);
    for (std::size_t i = 0; i < hitObjects.size(); ++i) {
        EXPECT_EQ(hitObjects[i], &body);
        // The near face of body, 2 - 0.25. The frame's step ends at 2, so the report gives the
        // point where the path enters the box, not where the step ended.
        EXPECT_NEAR(hitPoints[i].x, 1.75f, 1e-4f);
        EXPECT_NEAR(hitPoints[i].y, 0.0f, 1e-4f);
    }
    EXPECT_EQ(receiver.hits, 5);
    EXPECT_EQ(ps.particleCount(), 0);  // a full lifetime loss kills them
}

TEST_F(CollisionFixture, LifetimeLossShortensLifeAndEachColliderCountsOncePerParticle) {
    struct Case {
        float loss;
        int aliveAfterOneSecond;
        int aliveAfterOneAndAHalf;
    };
    // The loss is a fraction of the 2 s lifetime, taken at the hit. 0.6 costs 1.2 s and ends life
    // at 0.8 s; 0.3 costs 0.6 s and ends it at 1.4 s, between the two checks at 1 s and 1.5 s.
    for (const Case c : {Case{0.0f, 5, 5}, Case{0.6f, 0, 0}, Case{0.3f, 5, 0}}) {
        SCOPED_TRACE(c.loss);
        eng::Scene s;
        eng::HeadlessBackend b{s, 0.125f};
        auto& wall = s.CreateObject("wall");
        wall.SetLayer(9);
        wall.transform().SetPosition({1.0f, 0.0f});
        wall.AddComponent<eng::BoxCollider2D>().size = {0.5f, 2.0f};
        PS& p = s.CreateObject("flames").AddComponent<PS>();
        p.main.startSpeed = {8.0f, 8.0f};
        p.main.startLifetime = {2.0f, 2.0f};
        // A looping system would fire a second burst at 1 s, just when the count is checked.
        p.main.looping = false;
        p.shape.type = PS::ShapeType::Edge;
        p.emission.rateOverTime = 0.0f;
        p.emission.bursts = {{0.0f, 5}};
        p.collision.enabled = true;
        p.collision.collidesWith = 1u << 9;
        p.collision.lifetimeLoss = c.loss;
        int hits = 0;
        p.collision.onCollision = [&hits](eng::GameObject&, eng::Vec2) { ++hits; };
        s.Wake();
        b.RunFrames(8);  // hit after 0.125 s, then resting against the wall
        EXPECT_EQ(p.particleCount(), c.aliveAfterOneSecond);
        b.RunFrames(4);
        EXPECT_EQ(p.particleCount(), c.aliveAfterOneAndAHalf);
        // One hit per particle, although they stay in contact with the wall for many frames.
        EXPECT_EQ(hits, 5);
    }
}

TEST(ParticleOrderTest, ASystemPlayedAgainKeepsItsPlaceAmongTheOthers) {
    // Three emitters shoot one particle each at the same box every half second; the middle one
    // fires once and is played again after it has finished. Hits come in the systems' order.
    eng::Scene scene;
    eng::HeadlessBackend backend{scene, 0.125f};
    eng::GameObject& wall = scene.CreateObject("wall");
    wall.transform().SetPosition({0.5f, 0.0f});
    wall.AddComponent<eng::BoxCollider2D>().size = {0.25f, 4.0f};
    std::vector<int> hits;
    PS* systems[3];
    // A shot moves 0.5 a frame and the box begins at 0.375, so each one hits in its first frame
    // and dies there.
    for (int i = 0; i < 3; ++i) {
        PS& ps = scene.CreateObject("emitter").AddComponent<PS>();
        ps.main.looping = i != 1;
        ps.main.duration = 0.5f;
        ps.main.startSpeed = {4.0f, 4.0f};
        ps.main.startLifetime = {0.25f, 0.25f};
        ps.shape.type = PS::ShapeType::Edge;
        ps.emission.rateOverTime = 0.0f;
        ps.emission.bursts = {{0.0f, 1}};
        ps.collision.enabled = true;
        ps.collision.lifetimeLoss = 1.0f;
        ps.collision.onCollision = [&hits, i](eng::GameObject&, eng::Vec2) { hits.push_back(i); };
        systems[i] = &ps;
    }
    scene.Wake();
    // These frames end at 1.375 s. The next ends at 1.5 s, where the outer two fire again, so all
    // three systems hit within the same frame.
    backend.RunFrames(11);  // the middle one has long finished
    ASSERT_FALSE(systems[1]->isPlaying());
    hits.clear();
    systems[1]->Play();
    backend.RunFrames(1);  // the others' burst at 1.5 s, its first
    // A replay that moved the system to the end of the update order would give 0, 2, 1.
    EXPECT_EQ(hits, (std::vector<int>{0, 1, 2}));
}

TEST_F(CollisionFixture, InactiveCollidersAreNotHit) {
    body.SetActive(false);
    Start();
    Run(4);
    EXPECT_TRUE(hitObjects.empty());
    // With body inactive and legs masked out the particles fly on, and 0.5 s into a life of 2 s
    // all five are left.
    EXPECT_EQ(ps.particleCount(), 5);
}

// Flames first thrown long after the scene was built (a weapon picked up in a later game).
TEST_F(CollisionFixture, AFirstPlayDuringPlayAllocatesNothing) {
    // More colliders than any other test makes, so that the systems' shared list of colliders
    // to test has to grow for them.
    for (int i = 0; i < 1000; ++i) {
        eng::GameObject& bystander = scene.CreateObject("bystander");
        // Layer 9 is in the system's mask, so these colliders count as candidates, but they stand
        // far off the path along y = 0 and add no hits.
        bystander.SetLayer(9);
        bystander.transform().SetPosition({100.0f + static_cast<float>(i), 50.0f});
        bystander.AddComponent<eng::BoxCollider2D>();
    }
    int hits = 0;
    // Replaces the fixture's handler, whose vectors would allocate as they grow.
    ps.collision.onCollision = [&hits](eng::GameObject&, eng::Vec2) { ++hits; };
    // Wake alone, not Start: the scene must already be running while the system has yet to play.
    scene.Wake();
    Run(2);
    const auto mark = eng::CountingAllocator::Mark();
    ps.Play();
    Run(4);
    EXPECT_EQ(eng::CountingAllocator::Since(mark), 0u);
    EXPECT_EQ(hits, 5);
}

TEST_F(ParticleFixture, GameTimeFreezesAtTimeScaleZeroUnscaledDoesNot) {
    ps.emission.rateOverTime = 8.0f;
    eng::GameObject& menuObject = scene.CreateObject("menu");
    // playOnAwake is left alone here, so the Wake inside Start plays this system without a Play
    // call.
    PS& menu = menuObject.AddComponent<PS>();
    menu.main.useUnscaledTime = true;
    menu.main.startLifetime = {10.0f, 10.0f};
    menu.emission.rateOverTime = 8.0f;
    Start();
    Run(2);
    eng::Time::SetTimeScale(0.0f);
    Run(4);
    // Game time stops after two frames, so ps keeps 2 particles, the oldest aged 0.25 s; the menu
    // goes on through all six frames and has 6.
    EXPECT_EQ(ps.particleCount(), 2);
    EXPECT_FLOAT_EQ(ps.GetParticle(0).age, 0.25f);
    EXPECT_EQ(menu.particleCount(), 6);
}

TEST_F(ParticleFixture, DeactivationClearsAndActivationPlaysOnAwake) {
    ps.main.playOnAwake = true;
    ps.emission.rateOverTime = 8.0f;
    Start();
    Run(3);
    emitter.SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    Run(3);
    emitter.SetActive(true);
    EXPECT_TRUE(ps.isEmitting());
    Run(2);
    EXPECT_EQ(ps.particleCount(), 2);
}

TEST(ParticleRandomTest, EffectsLeaveTheGameRandomSequenceAloneAndRepeat) {
    // Runs one scene from a fixed seed, collects the particles' x positions and returns the next
    // value of the game's random sequence.
    const auto build = [](std::vector<float>& xs, bool withParticles) {
        eng::Scene scene;
        eng::HeadlessBackend backend{scene};
        PS& p = scene.CreateObject("sparks").AddComponent<PS>();
        p.main.startSpeed = {1.0f, 3.0f};
        p.main.startLifetime = {5.0f, 5.0f};
        p.shape.type = PS::ShapeType::Cone;
        p.emission.rateOverTime = withParticles ? 120.0f : 0.0f;
        eng::Random::InitState(1234);
        scene.Wake();
        backend.RunFrames(30);
        for (int i = 0; i < p.particleCount(); ++i) xs.push_back(p.GetParticle(i).position.x);
        return eng::Random::value();
    };
    std::vector<float> first, second, none;
    const float a = build(first, true);
    const float b = build(second, true);
    const float c = build(none, false);
    // The run without particles ends at the same place in the sequence, so emission drew nothing
    // from it.
    EXPECT_EQ(a, c);
    EXPECT_EQ(a, b);
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

TEST(ParticleRegistryTest, SystemsAreListedForTheRenderer) {
    eng::Scene scene;
    PS& p = scene.CreateObject("fx").AddComponent<PS>();
    // The scene is not woken: adding the component is enough to be listed.
    const auto& all = eng::Registry<PS>::Of(scene).all();
    EXPECT_NE(std::find(all.begin(), all.end(), &p), all.end());
}

// A receiver on the animated objects that does not allocate.
class Footsteps : public eng::Component, public eng::AnimationEventReceiver {
  public:
    int steps = 0;
    void OnAnimationEvent(const eng::AnimationEvent& e) override {
        if (e.Is("FootstepSound")) ++steps;
    }
};

TEST(EffectsAllocationTest, TwentyAnimatorsAndTwelveParticleSystemsAllocateNothingPerFrame) {
    // Declared before the scene so that it outlives the animators, which point to it.
    eng::AnimatorController controller("walker");
    controller.AddFloat("moveSpeed", 1.0f);
    controller.AddTrigger("gotShot");
    auto& walk = controller.AddClip("walk", 0.5f, true);
    // Curves name the object they drive, so each walker below needs a child called Leg.
    walk.AddCurve("Leg", eng::AnimatedProperty::Rotation, {{0, -20}, {0.25f, 20}, {0.5f, -20}})
        .AddEvent(0.25f, "FootstepSound");
    auto& hit = controller.AddClip("hit", 0.25f, false);
    hit.AddColorCurve("Leg", {{0, {1, 0, 0, 1}}, {0.25f, {1, 1, 1, 1}}});
    controller.AddState("walk", &walk).SpeedParameter("moveSpeed");
    controller.AddState("hit", &hit);
    controller.AddAnyStateTransition("hit").If("gotShot");
    controller.AddTransition("hit", "walk").ExitTime(1.0f);

    eng::Scene scene;
    eng::HeadlessBackend backend{scene};
    std::vector<eng::Animator*> animators;
    std::vector<PS*> systems;
    for (int i = 0; i < 20; ++i) {
        auto& root = scene.CreateObject("walker");
        root.SetLayer(9);
        root.transform().SetPosition({1.0f + 0.2f * i, 0.0f});
        root.AddComponent<eng::CircleCollider2D>().radius = 0.3f;
        auto& leg = scene.CreateObject("Leg", &root);
        leg.AddComponent<eng::SpriteRenderer>();
        auto& a = root.AddComponent<eng::Animator>();
        a.controller = &controller;
        root.AddComponent<Footsteps>();
        animators.push_back(&a);
    }
    int flameHits = 0;
    for (int i = 0; i < 12; ++i) {
        PS& p = scene.CreateObject("fx").AddComponent<PS>();
        p.main.startSpeed = {2.0f, 6.0f};
        p.main.startLifetime = {0.3f, 0.8f};
        p.main.gravity = 1.0f;
        p.emission.rateOverTime = 40.0f;
        p.emission.bursts = {{0.0f, 10}};
        p.colorOverLifetime.enabled = true;
        p.colorOverLifetime.SetKeys(
            {{0, {1, 1, 0, 1}}, {0.5f, {1, 0.3f, 0, 0.8f}}, {1, {0, 0, 0, 0}}});
        p.sizeOverLifetime.enabled = true;
        p.rotationOverLifetime.enabled = true;
        p.rotationOverLifetime.angularVelocity = {-90.0f, 90.0f};
        p.collision.enabled = i % 2 == 0;
        p.collision.collidesWith = 1u << 9;
        p.collision.lifetimeLoss = 0.5f;
        p.collision.onCollision = [&flameHits](eng::GameObject&, eng::Vec2) { ++flameHits; };
        systems.push_back(&p);
    }
    scene.Wake();
    // Plays one frame after making its scheduled changes. Speeds run from 0.5 to 2 in steps of
    // 0.25, and each walker is shot every 45 frames, on a different frame from its neighbours.
    const auto play = [&](int frame) {
        for (int i = 0; i < 20; ++i) {
            animators[i]->SetFloat("moveSpeed", 0.5f + static_cast<float>((frame + i) % 7) * 0.25f);
            if ((frame + i) % 45 == 0) animators[i]->SetTrigger("gotShot");
        }
        // Each change is undone later for the same index: system 50 % 12 = 2 stops at frame 50 and
        // plays at 75, walker 70 % 20 = 10 goes at frame 70 and returns at 105.
        if (frame % 50 == 0) systems[frame % 12]->Stop();
        if (frame % 50 == 25) systems[(frame - 25) % 12]->Play();
        if (frame % 70 == 0) animators[frame % 20]->gameObject().SetActive(false);
        if (frame % 70 == 35) animators[(frame - 35) % 20]->gameObject().SetActive(true);
        backend.RunFrames(1);
    };
    // Warm-up: these 120 frames hold at least one of each kind of change, so buffers that grow on
    // first use have grown before the mark.
    for (int frame = 0; frame < 120; ++frame) play(frame);
    const auto mark = eng::CountingAllocator::Mark();
    for (int frame = 120; frame < 720; ++frame) play(frame);
    EXPECT_EQ(eng::CountingAllocator::Since(mark), 0u);
    // Shows that the run did include collisions, without which their cost would go unmeasured.
    EXPECT_GT(flameHits, 0);
}

}  // namespace
