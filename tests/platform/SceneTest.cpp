#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

std::vector<std::string> g_calls;

class Probe : public eng::Behaviour {
  public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}

  protected:
    void Awake() override { g_calls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag_ + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag_ + ".Start"); }
    void Update() override { g_calls.push_back(tag_ + ".Update"); }
    void OnDisable() override { g_calls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag_ + ".OnDestroy"); }

  private:
    std::string tag_;
};

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override { g_calls.clear(); }
    eng::Scene scene;
};

TEST_F(SceneTest, LifecycleOrder) {
    auto& a = scene.CreateObject("a");
    a.AddComponent<Probe>("a1");
    a.AddComponent<Probe>("a2");
    scene.CreateObject("b").AddComponent<Probe>("b");
    scene.Wake();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a1.Awake", "a2.Awake", "a1.OnEnable",
                                                 "a2.OnEnable", "b.Awake", "b.OnEnable"}));
    g_calls.clear();
    scene.Step(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a1.Start", "a2.Start", "b.Start", "a1.Update",
                                                 "a2.Update", "b.Update"}));
}

TEST_F(SceneTest, UpdatesRunInEnableOrder) {
    auto& first = scene.CreateObject("first").AddComponent<Probe>("first");
    scene.CreateObject("second").AddComponent<Probe>("second");
    scene.Wake();
    first.SetEnabled(false);
    first.SetEnabled(true);  // now enabled after "second"
    scene.Step(0.1f);
    g_calls.clear();
    scene.Step(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"second.Update", "first.Update"}));
}

// Starts like any behaviour but has nothing to do each frame (no Update of its own).
class StartOnly : public eng::Behaviour {
  public:
    explicit StartOnly(std::string tag) : tag_(std::move(tag)) {}

  protected:
    void Start() override { g_calls.push_back(tag_ + ".Start"); }

  private:
    std::string tag_;
};

TEST_F(SceneTest, BehavioursWithoutUpdateStillStartOnceAndLeaveTheOrderAlone) {
    auto& idle = scene.CreateObject("idle").AddComponent<StartOnly>("idle");
    scene.CreateObject("a").AddComponent<Probe>("a");
    auto& late = scene.CreateObject("late", nullptr, false);
    late.AddComponent<StartOnly>("late");
    auto& b = scene.CreateObject("b").AddComponent<Probe>("b");
    scene.Wake();
    g_calls.clear();
    scene.Step(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"idle.Start", "a.Start", "b.Start", "a.Update",
                                                 "b.Update"}));
    // Switched off and on again after its first frame it does not start again; one woken
    // later starts on its first frame; the updaters keep their enable order.
    g_calls.clear();
    idle.SetEnabled(false);
    idle.SetEnabled(true);
    b.SetEnabled(false);
    b.SetEnabled(true);
    late.SetActive(true);
    g_calls.clear();
    scene.Step(0.1f);
    scene.Step(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Start", "a.Update", "b.Update", "a.Update",
                                                 "b.Update"}));
}

TEST_F(SceneTest, InactiveObjectsWakeWhenFirstActivated) {
    auto& parent = scene.CreateObject("parent", nullptr, false);
    auto& child = scene.CreateObject("child", &parent);
    child.AddComponent<Probe>("child");
    scene.Wake();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    g_calls.clear();
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.OnDisable", "child.OnEnable"}));
}

TEST_F(SceneTest, DisabledBehaviourAwakesButIsNotEnabled) {
    auto& p = scene.CreateObject("o").AddComponent<Probe>("p");
    p.SetEnabled(false);
    scene.Wake();
    scene.Step(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake"}));
}

TEST_F(SceneTest, DestroyRunsOnDisableAndOnDestroyAtFrameEnd) {
    auto& go = scene.CreateObject("doomed");
    go.AddComponent<Probe>("d");
    scene.CreateObject("child", &go).AddComponent<Probe>("c");
    scene.Wake();
    scene.Step(0.1f);
    g_calls.clear();
    scene.Destroy(go);
    EXPECT_TRUE(go.destroyed());
    scene.Step(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"d.OnDisable", "c.OnDisable", "d.OnDestroy",
                                                 "c.OnDestroy"}));
    EXPECT_EQ(scene.Find("doomed"), nullptr);
    EXPECT_EQ(scene.Find("child"), nullptr);
}

class Manager : public eng::Behaviour {
  public:
    static inline Manager* _manager = nullptr;
    static inline int enables = 0;

  protected:
    void Awake() override { eng::ClaimSingleton(_manager, this); }
    void OnEnable() override { ++enables; }
    void OnDestroy() override { eng::ReleaseSingleton(_manager, this); }
};

TEST_F(SceneTest, SecondSingletonDestroysItsOwnObject) {
    Manager::enables = 0;
    auto& first = scene.CreateObject("first").AddComponent<Manager>();
    scene.CreateObject("second").AddComponent<Manager>();
    scene.Wake();
    EXPECT_EQ(Manager::_manager, &first);
    EXPECT_EQ(Manager::enables, 1);  // the second one never enabled
    EXPECT_EQ(scene.Find("second"), nullptr);
    EXPECT_NE(scene.Find("first"), nullptr);
}

TEST(SceneRebuildTest, SingletonSlotIsFreedWithItsScene) {
    {
        eng::Scene scene;
        scene.CreateObject("m").AddComponent<Manager>();
        scene.Wake();
        EXPECT_NE(Manager::_manager, nullptr);
    }
    EXPECT_EQ(Manager::_manager, nullptr);
}

TEST(TransformTest, HierarchyComposesPositionRotationAndScale) {
    eng::Scene scene;
    auto& parent = scene.CreateObject("parent");
    auto& child = scene.CreateObject("child", &parent);
    parent.transform().SetLocalPosition({10, 0});
    parent.transform().SetLocalRotation(90);
    parent.transform().SetLocalScale(2);
    child.transform().SetLocalPosition({1, 0});
    const eng::Vec2 p = child.transform().position();
    EXPECT_NEAR(p.x, 10.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(child.transform().lossyScale(), 2.0f);
    child.transform().SetPosition({0, 0});
    EXPECT_NEAR(child.transform().position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(child.transform().position().y, 0.0f, 1e-5f);
    // Re-parenting with keepWorld keeps the world position.
    child.transform().SetPosition({3, 4});
    child.transform().SetParent(nullptr, true);
    EXPECT_NEAR(child.transform().position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(child.transform().position().y, 4.0f, 1e-5f);
    EXPECT_TRUE(parent.transform().children().empty());
}

TEST(RandomTest, RangesAndSeeds) {
    eng::Random::InitState(42);
    const float first = eng::Random::Range(0.0f, 1.0f);
    eng::Random::InitState(42);
    EXPECT_EQ(eng::Random::Range(0.0f, 1.0f), first);
    bool sawTop = false;
    for (int i = 0; i < 10000; ++i) {
        const int v = eng::Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawTop |= v == 2;
        const float f = eng::Random::Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
    }
    EXPECT_TRUE(sawTop);
    EXPECT_EQ(eng::Random::Range(5, 5), 5);
    EXPECT_EQ(eng::Random::Range(1.0f, 1.0f), 1.0f);
}

// A step that is no real length of time (negative, infinite, not a number) advances nothing:
// the clocks stay where they were and finite.
TEST(TimeTest, AStepThatIsNoLengthOfTimeCountsAsNone) {
    const float steps[] = {std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(), -0.5f};
    for (float step : steps) {
        SCOPED_TRACE(step);
        eng::Time::Reset();
        eng::Time::Advance(0.25f);
        eng::Time::Advance(step);
        EXPECT_EQ(eng::Time::deltaTime(), 0.0f);
        EXPECT_EQ(eng::Time::unscaledDeltaTime(), 0.0f);
        EXPECT_EQ(eng::Time::time(), 0.25);
        EXPECT_EQ(eng::Time::realtimeSinceStartup(), 0.25);
    }
    eng::Time::Reset();
}

}  // namespace
