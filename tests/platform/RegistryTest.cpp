#include <gtest/gtest.h>

#include <memory>

#include "platform/camera/Camera.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace {

// Two scenes alive at once (a test beside the game, a tool's second scene) each see only their
// own components: a ray in one never hits the other's colliders, each has its own main camera,
// and a scene that goes takes its components out of the lists with it.
TEST(RegistryTest, TwoScenesNeverShareTheirComponents) {
    eng::Scene first;
    auto second = std::make_unique<eng::Scene>();
    eng::GameObject& far = first.CreateObject("far");
    far.transform().SetPosition({6, 0});
    eng::Collider2D& farBox = far.AddComponent<eng::BoxCollider2D>();
    eng::GameObject& near = second->CreateObject("near");
    near.transform().SetPosition({2, 0});
    near.AddComponent<eng::BoxCollider2D>();
    eng::Camera& firstEye = first.CreateObject("eye").AddComponent<eng::Camera>();
    eng::Camera& secondEye = second->CreateObject("eye").AddComponent<eng::Camera>();
    first.Wake();
    second->Wake();

    EXPECT_EQ(eng::Physics2D::Raycast(first, {0, 0}, {1, 0}).gameObject(), &far);
    EXPECT_EQ(eng::Physics2D::Raycast(*second, {0, 0}, {1, 0}).gameObject(), &near);
    EXPECT_EQ(eng::Camera::main(first), &firstEye);
    EXPECT_EQ(eng::Camera::main(*second), &secondEye);
    ASSERT_EQ(eng::Registry<eng::Collider2D>::Of(first).all().size(), 1u);
    EXPECT_EQ(eng::Registry<eng::Collider2D>::Of(first).all().front(), &farBox);

    second.reset();
    EXPECT_EQ(eng::Physics2D::Raycast(first, {0, 0}, {1, 0}).gameObject(), &far);
    eng::GameObject& later = first.CreateObject("later");
    later.AddComponent<eng::BoxCollider2D>();
    EXPECT_EQ(eng::Registry<eng::Collider2D>::Of(first).all().size(), 2u);
    first.Destroy(later);
    first.Step(0.02f);
    EXPECT_EQ(eng::Registry<eng::Collider2D>::Of(first).all().size(), 1u);
}

}  // namespace
