/*
 * Casts rays through a small 2D scene and checks which collider they meet first, and where. The
 * fixture sets three colliders in a row on the x axis; its tests pick a layer mask or change an
 * object, then cast again. The last test only looks up layer names and needs no scene.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsLayers.h"

namespace {

// Seen from the origin along +x, the near faces lie at 3 - 0.1 = 2.9 (wall), 5 - 0.5 = 4.5 (legs)
// and 8 - 0.5 = 7.5 (body). The expected points and distances follow from these numbers.
struct RayFixture : ::testing::Test {
    eng::Scene scene;
    eng::GameObject& legs = scene.CreateObject("legs");
    eng::GameObject& body = scene.CreateObject("body");
    eng::GameObject& wall = scene.CreateObject("wall");
    void SetUp() override {
        eng::PhysicsLayers::Define(8, "EnemyLegs");
        eng::PhysicsLayers::Define(9, "EnemyBody");
        legs.SetLayer(8);
        body.SetLayer(9);
        legs.transform().SetPosition({5, 0});
        body.transform().SetPosition({8, 0});
        wall.transform().SetPosition({3, 0});
        legs.AddComponent<eng::BoxCollider2D>().size = {1, 1};
        body.AddComponent<eng::CircleCollider2D>().radius = 0.5f;
        wall.AddComponent<eng::BoxCollider2D>().size = {0.2f, 4};
        scene.Wake();
    }
};

TEST_F(RayFixture, FirstHitOnMaskedLayersOnly) {
    const std::uint32_t enemies = eng::PhysicsLayers::Mask(8) | eng::PhysicsLayers::Mask(9);
    auto hit = eng::Physics2D::Raycast(scene, {0, 0}, {1, 0}, 100, enemies);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject(), &legs);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
    // The wall on layer 0 is in front but not in the mask; with every layer it is hit first.
    EXPECT_EQ(eng::Physics2D::Raycast(scene, {0, 0}, {1, 0}).gameObject(), &wall);
    // Only the body layer: the circle.
    hit = eng::Physics2D::Raycast(scene, {0, 0}, {1, 0}, 100, eng::PhysicsLayers::Mask(9));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
}

TEST_F(RayFixture, DisabledAndInactiveCollidersAndRangeAreRespected) {
    const std::uint32_t mask = eng::PhysicsLayers::Mask(8) | eng::PhysicsLayers::Mask(9);
    legs.GetComponent<eng::Collider2D>()->enabled = false;
    EXPECT_EQ(eng::Physics2D::Raycast(scene, {0, 0}, {1, 0}, 100, mask).gameObject(), &body);
    body.SetActive(false);
    EXPECT_FALSE(eng::Physics2D::Raycast(scene, {0, 0}, {1, 0}, 100, mask));
    body.SetActive(true);
    // The body is active again, but its near edge at 7.5 lies beyond 7, and the legs are still
    // disabled.
    EXPECT_FALSE(eng::Physics2D::Raycast(scene, {0, 0}, {1, 0}, 7.0f, mask));  // out of reach
    EXPECT_FALSE(eng::Physics2D::Raycast(scene, {0, 0}, {-1, 0}, 100, mask));  // behind
}

TEST_F(RayFixture, RotatedBoxesAndAngledRays) {
    legs.transform().SetRotation(45.0f);
    auto hit = eng::Physics2D::Raycast(scene, {0, 0}, {1, 0}, 100, eng::PhysicsLayers::Mask(8));
    ASSERT_TRUE(hit);
    // At 45 degrees the unit square turns a corner to the ray, half a diagonal (0.7071) from its
    // centre.
    EXPECT_NEAR(hit.point.x, 5.0f - 0.70710678f, 1e-3f);
    // The top corner reaches only y = 0.7071, so a level ray at y = 2 passes over it. The next ray
    // runs from (0, 2) through the centre at (5, 0).
    EXPECT_FALSE(eng::Physics2D::Raycast(scene, {0, 2}, {1, 0}, 100, eng::PhysicsLayers::Mask(8)));
    EXPECT_TRUE(eng::Physics2D::Raycast(scene, {0, 2}, {5, -2}, 100, eng::PhysicsLayers::Mask(8)));
}

TEST(PhysicsLayersTest, UnknownNamesAreMinusOne) {
    EXPECT_EQ(eng::PhysicsLayers::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(eng::PhysicsLayers::NameToLayer("Default"), 0);
}

}  // namespace
