#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../core/GameFixture.h"
#include "enemies/EnemyWanderController.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using testing_game::GameFixture;

// The menu's wanderers in the real scene, driven by the hub events that move them.
class WandererTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        eng::GameObject* group = scene.Find("Wanderers");
        ASSERT_NE(group, nullptr);
        group->GetComponentsInChildren<EnemyWanderController>(wanderers);
        ASSERT_GE(wanderers.size(), 3u);
        backend.RunFrames(1);  // their first frame places them
    }
    static eng::Vec2 At(const EnemyWanderController& w) { return w.goTransform->position(); }
    static eng::Vec2 Point(const EnemyWanderController& w, int i) {
        return w.moveTargets[i]->position();
    }
    static bool Shown(const EnemyWanderController& w) {
        for (const eng::SpriteRenderer* sprite : w.enemySprites)
            if (!sprite->enabled) return false;
        return true;
    }
    bool Idle(const EnemyWanderController& w) const {
        return w.enemyWanderAnims->GetBool(w.wanderIdleAnimString);
    }
    std::vector<EnemyWanderController*> wanderers;
};

TEST_F(WandererTest, EachStartsAtItsPointAndWalksToTheOtherThenIdles) {
    for (EnemyWanderController* w : wanderers) {
        SCOPED_TRACE(w->gameObject().name());
        // Placed on its point, then its first step of the walk in the same frame.
        EXPECT_NEAR(eng::Vec2::Distance(At(*w), Point(*w, w->targetDefault)), 0.0f,
                    w->wanderSpeed * kFrame * 1.01f);
        EXPECT_EQ(w->currentTarget, 1 - w->targetDefault);
        EXPECT_FALSE(Idle(*w));
        EXPECT_TRUE(w->enemyWanderAnims->GetBool(w->isWandererAnimString));
        // It looks the way it walks: the art faces -x, mirrored to walk right.
        EXPECT_EQ(w->facingRight(), Point(*w, w->currentTarget).x > At(*w).x);
    }
    EnemyWanderController& w = *wanderers[0];
    const eng::Vec2 goal = Point(w, w.currentTarget);
    ASSERT_TRUE(backend.RunUntil([&] { return Idle(w); }, 60 * 20));
    EXPECT_LT(eng::Vec2::Distance(At(w), goal), w.reachedTargetDist);
    // After its pause it turns back for the first point.
    ASSERT_TRUE(backend.RunUntil([&] { return !Idle(w); }, 60 * 7));
    EXPECT_EQ(w.currentTarget, w.targetDefault);
}

TEST_F(WandererTest, TheSmashSendsThemRunningHalfASecondLaterAndPlaySwitchesThemOff) {
    EnemyWanderController& w = *wanderers[0];
    ASSERT_TRUE(backend.RunUntil([&] { return Idle(w); }, 60 * 20));
    const eng::Vec2 idleAt = At(w);
    GameEvents::EnemiesCanEscape();
    backend.RunFrames(1);
    EXPECT_TRUE(w.canEscape);
    EXPECT_EQ(At(w), idleAt);  // waiting to run
    backend.RunSeconds(0.45);
    EXPECT_FALSE(w.enemyWanderAnims->GetBool(w.runAnimString));
    backend.RunSeconds(0.1);
    EXPECT_TRUE(w.enemyWanderAnims->GetBool(w.runAnimString));
    // It runs along its own height for the escape point's x and stands there once it arrives.
    const float escapeX = w.escapeTarget->position().x;
    ASSERT_TRUE(backend.RunUntil([&] { return std::abs(At(w).x - escapeX) < w.reachedTargetDist; },
                                 60 * 10));
    EXPECT_FLOAT_EQ(At(w).y, idleAt.y);
    const eng::Vec2 arrived = At(w);
    backend.RunSeconds(1.0);
    EXPECT_EQ(At(w), arrived);

    GameEvents::BeginTheGameplay();
    for (EnemyWanderController* each : wanderers) {
        SCOPED_TRACE(each->gameObject().name());
        EXPECT_FALSE(each->canEscape);
        EXPECT_FALSE(Shown(*each));
        EXPECT_FALSE(each->enemyWanderAnims->enabled());
        EXPECT_FALSE(each->enemyWanderAnims->GetBool(each->runAnimString));
        EXPECT_FALSE(Idle(*each));
    }
}

TEST_F(WandererTest, AfterTheResetTheyRoamAgainFromTheirFirstPoint) {
    // Also when play began without the smash: the walk under way is not doubled.
    backend.RunSeconds(1.0);
    GameEvents::EnemiesCanEscape();
    backend.RunSeconds(0.2);  // switched off before the run starts
    GameEvents::BeginTheGameplay();
    backend.RunSeconds(1.0);
    GameEvents::ResetTheGame();
    backend.RunFrames(1);
    for (EnemyWanderController* w : wanderers) {
        SCOPED_TRACE(w->gameObject().name());
        EXPECT_EQ(w->currentTarget, 1 - w->targetDefault);
        EXPECT_TRUE(Shown(*w));
        EXPECT_TRUE(w->enemyWanderAnims->enabled());
        EXPECT_FALSE(w->enemyWanderAnims->GetBool(w->runAnimString));
        EXPECT_TRUE(w->enemyWanderAnims->GetBool(w->isWandererAnimString));
        // Back on its point, then a step as the reset starts the walk and one in the frame.
        EXPECT_NEAR(eng::Vec2::Distance(At(*w), Point(*w, w->targetDefault)), 0.0f,
                    2.0f * w->wanderSpeed * kFrame * 1.01f);
    }
    // One walk at a time: a frame moves it by one step of its speed, no more.
    EnemyWanderController& w = *wanderers[0];
    const eng::Vec2 before = At(w);
    backend.RunFrames(1);
    EXPECT_NEAR(eng::Vec2::Distance(At(w), before), w.wanderSpeed * kFrame, 1e-4f);
}

}  // namespace
