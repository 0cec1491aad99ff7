/*
 * Drives scenes, transforms, random numbers and the clock through their public calls and checks
 * what comes out. The lifecycle tests build objects with probe behaviours, call Wake and then
 * Step, and compare the order of callbacks the probes wrote to one shared log. That log is cleared
 * between phases, so an expected list covers just the calls made since the last clear. The
 * transform tests compare world values with hand-computed numbers or with a second hierarchy built
 * afresh. The singleton slot, random generator and clock are static, so they outlive a single test
 * and need resetting or releasing.
 */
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

// Global because the probes are made inside the scene and have no link back to the test.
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

// Googletest builds a new fixture for each test, so the scene starts empty, but the global log has
// to be cleared by hand.
class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override { g_calls.clear(); }
    eng::Scene scene;
};

// Waking goes object by object: both components of "a" awake, then both are enabled, before "b" is
// touched. Starting goes the other way: all three Starts come before the first Update of the
// frame.
TEST_F(SceneTest, LifecycleOrder) {
    auto& a = scene.CreateObject("a");
    a.AddComponent<Probe>("a1");
    a.AddComponent<Probe>("a2");
    scene.CreateObject("b").AddComponent<Probe>("b");
    scene.Wake();
    // The parentheses around the vector keep the commas in its braces from being read as separate
    // macro arguments.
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
    // Enabling again appends to the update order instead of restoring the old place, so the order
    // goes from first, second to second, first.
    first.SetEnabled(true);  // now enabled after "second"
    scene.Step(0.1f);
    // The step before this uses up the Start calls; after the clear the log holds nothing but the
    // next frame's updates.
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
    // The third argument creates the object inactive, so Wake passes it over and "late.Start" is
    // missing from the first frame.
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
    // "b" was already the last updater, so going off and on puts it back behind "a" and the
    // expected order stays a, b.
    b.SetEnabled(false);
    b.SetEnabled(true);
    late.SetActive(true);
    // Drops the OnDisable and OnEnable entries that switching "b" has just logged.
    g_calls.clear();
    scene.Step(0.1f);
    // Two frames are run so that a repeated Start would show: "late.Start" may appear once, ahead
    // of the first frame's updates, and "idle.Start" not at all.
    scene.Step(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Start", "a.Update", "b.Update", "a.Update",
                                                 "b.Update"}));
}

// The child is active itself but sits under an inactive parent, which is enough to hold back its
// Awake. Activating the parent reaches down to the child; a later off and on gives OnDisable and
// OnEnable without a second Awake.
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

// Awake depends on the object being active, while OnEnable, Start and Update also need the
// behaviour to be enabled, so a frame adds nothing to the log here.
TEST_F(SceneTest, DisabledBehaviourAwakesButIsNotEnabled) {
    auto& p = scene.CreateObject("o").AddComponent<Probe>("p");
    p.SetEnabled(false);
    scene.Wake();
    scene.Step(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake"}));
}

// Destroying a parent takes its child along. All OnDisable calls come before the first OnDestroy,
// parent first in both rounds, and neither object gets another Update.
TEST_F(SceneTest, DestroyRunsOnDisableAndOnDestroyAtFrameEnd) {
    auto& go = scene.CreateObject("doomed");
    go.AddComponent<Probe>("d");
    scene.CreateObject("child", &go).AddComponent<Probe>("c");
    scene.Wake();
    scene.Step(0.1f);
    g_calls.clear();
    scene.Destroy(go);
    // The mark is set at once, while the object can still be reached; after the step the test
    // looks objects up by name and no longer uses the reference.
    EXPECT_TRUE(go.destroyed());
    scene.Step(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"d.OnDisable", "c.OnDisable", "d.OnDestroy",
                                                 "c.OnDestroy"}));
    EXPECT_EQ(scene.Find("doomed"), nullptr);
    EXPECT_EQ(scene.Find("child"), nullptr);
}

// Claims a static slot in Awake and gives it back in OnDestroy. The slot must be released when a
// scene goes, or the next test would find it taken by an object that no longer exists.
class Manager : public eng::Behaviour {
  public:
    static inline Manager* _manager = nullptr;
    // Counts over all instances and is not reset by any callback, so a test that reads it must
    // zero it first.
    static inline int enables = 0;

  protected:
    void Awake() override { eng::ClaimSingleton(_manager, this); }
    void OnEnable() override { ++enables; }
    void OnDestroy() override { eng::ReleaseSingleton(_manager, this); }
};

// Both objects wake in creation order, so "first" holds the slot when "second" tries to claim it.
// The loser's object is gone as soon as Wake returns, without a Step.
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

// Uses a plain test with an inner block instead of the fixture, because the scene has to be
// destroyed before the last check runs.
TEST(SceneRebuildTest, SingletonSlotIsFreedWithItsScene) {
    {
        eng::Scene scene;
        scene.CreateObject("m").AddComponent<Manager>();
        scene.Wake();
        // Proves the slot was really taken; otherwise the null check after the block would pass
        // without showing anything.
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
    // The child's (1, 0) is scaled by 2 to (2, 0), turned 90 degrees to (0, 2) and moved by (10,
    // 0), which gives (10, 2). The tolerance allows for the float sine and cosine not being exact.
    const eng::Vec2 p = child.transform().position();
    EXPECT_NEAR(p.x, 10.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(child.transform().lossyScale(), 2.0f);
    // A world position has to be taken back through the parent: (0, 0) less (10, 0) is (-10, 0),
    // turned by -90 degrees is (0, 10), and halved gives a local (0, 5).
    child.transform().SetPosition({0, 0});
    EXPECT_NEAR(child.transform().position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(child.transform().position().y, 0.0f, 1e-5f);
    // Re-parenting with keepWorld keeps the world position.
    child.transform().SetPosition({3, 4});
    child.transform().SetParent(nullptr, true);
    EXPECT_NEAR(child.transform().position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(child.transform().position().y, 4.0f, 1e-5f);
    // Leaving a parent must also remove the child from that parent's own list.
    EXPECT_TRUE(parent.transform().children().empty());
}

// Four objects: a root, its two children and a grandchild under the first; world values read
// (and kept) before a change must come out as a hierarchy built afresh after it gives them.
struct Family {
    eng::Scene scene;
    // Points into the scene above and is valid as long as it lives. The index is the identity used
    // by the tests: 0 root, 1 middle, 2 leaf, 3 side.
    eng::Transform* t[4];

    Family() {
        auto& root = scene.CreateObject("root");
        auto& middle = scene.CreateObject("middle", &root);
        auto& leaf = scene.CreateObject("leaf", &middle);
        auto& side = scene.CreateObject("side", &root);
        t[0] = &root.transform();
        t[1] = &middle.transform();
        t[2] = &leaf.transform();
        t[3] = &side.transform();
        // Each row holds x, y, rotation in degrees and scale, in the order of t.
        const float locals[4][4] = {
            {3, -2, 30, 1.5f}, {1, 4, -75, 0.5f}, {-2, 0.5f, 10, 2}, {0.25f, 1, 200, 1}};
        for (int i = 0; i < 4; ++i) {
            t[i]->SetLocalPosition({locals[i][0], locals[i][1]});
            t[i]->SetLocalRotation(locals[i][2]);
            t[i]->SetLocalScale(locals[i][3]);
        }
    }
    // Gives -1 for a null pointer, which is how CopyInto recognises a transform without a parent.
    int IndexOf(const eng::Transform* x) const {
        for (int i = 0; i < 4; ++i)
            if (t[i] == x) return i;
        return -1;
    }
    // The same parents and local values, with nothing composed yet.
    void CopyInto(Family& fresh) const {
        // Detaching everything first matters for a middle that has left the root: its parent index
        // is -1, so the second loop would leave it under the old parent. It also keeps a
        // half-copied hierarchy from forming a loop.
        for (int i = 0; i < 4; ++i) fresh.t[i]->SetParent(nullptr);
        for (int i = 0; i < 4; ++i) {
            const int parent = IndexOf(t[i]->parent());
            if (parent >= 0) fresh.t[i]->SetParent(fresh.t[parent]);
            // Local values are written after the parent is set, so whatever re-parenting does to
            // them is overwritten.
            fresh.t[i]->SetLocalPosition(t[i]->localPosition());
            fresh.t[i]->SetLocalRotation(t[i]->localRotation());
            fresh.t[i]->SetLocalScale(t[i]->localScale());
        }
    }
};

// Runs ten changes against four kinds of earlier read, 40 cases, each on a new family. A kept
// world value that a change fails to discard differs from the one composed in the fresh copy.
TEST(TransformTest, KeptWorldValuesFollowEveryChangeAbove) {
    using Change = void (*)(Family&);
    const struct {
        const char* what;
        Change change;
    } changes[] = {
        {"root moved",
         [](Family& f) {
             f.t[0]->SetLocalPosition({-5, 7});
         }},
        {"root turned", [](Family& f) { f.t[0]->SetLocalRotation(-140); }},
        {"root scaled", [](Family& f) { f.t[0]->SetLocalScale(3); }},
        {"middle placed in the world",
         [](Family& f) {
             f.t[1]->SetPosition({9, 9});
         }},
        {"middle turned in the world", [](Family& f) { f.t[1]->SetRotation(45); }},
        {"middle taken off the root", [](Family& f) { f.t[1]->SetParent(nullptr); }},
        {"middle off the root, staying put", [](Family& f) { f.t[1]->SetParent(nullptr, true); }},
        {"leaf moved to the side", [](Family& f) { f.t[2]->SetParent(f.t[3]); }},
        {"side put under the leaf", [](Family& f) { f.t[3]->SetParent(f.t[2], true); }},
        {"leaf moved itself",
         [](Family& f) {
             f.t[2]->SetLocalPosition({0, -1});
         }},
    };
    // What was read before the change: nothing, one kind of value of the leaf, or everything.
    enum class Read { Nothing, LeafPosition, LeafRotation, Everything };
    for (const auto& c : changes) {
        for (Read read :
             {Read::Nothing, Read::LeafPosition, Read::LeafRotation, Read::Everything}) {
            SCOPED_TRACE(testing::Message() << c.what << ", read " << static_cast<int>(read));
            Family family;
            // The result is thrown away on purpose; the read is there to make the transform
            // compose and keep its value before the change.
            if (read == Read::LeafPosition) family.t[2]->position();
            if (read == Read::LeafRotation) family.t[2]->rotation();
            if (read == Read::Everything)
                for (const eng::Transform* x : family.t) x->position(), x->lossyScale();
            c.change(family);
            Family fresh;
            family.CopyInto(fresh);
            for (int i = 0; i < 4; ++i) {
                // Compared exactly, not within a tolerance: equal local values under equal parents
                // must compose to the same floats, whatever was read before.
                EXPECT_EQ(family.t[i]->position(), fresh.t[i]->position()) << i;
                EXPECT_EQ(family.t[i]->rotation(), fresh.t[i]->rotation()) << i;
                EXPECT_EQ(family.t[i]->lossyScale(), fresh.t[i]->lossyScale()) << i;
            }
        }
    }
}

// Integer ranges leave out the upper bound while float ranges may reach it. Equal bounds are
// allowed for both and give that bound.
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
        // Watches for the largest allowed value, so that a range stopping one short, at 0 and 1,
        // would not pass.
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
    // NaN needs its own case because it compares false with everything, so a test for a negative
    // step alone lets it through.
    const float steps[] = {std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(), -0.5f};
    for (float step : steps) {
        SCOPED_TRACE(step);
        eng::Time::Reset();
        // A good step comes first so that the deltas must drop from 0.25 to zero, not merely stay
        // at zero. 0.25 is exact in binary, which allows the equality checks below.
        eng::Time::Advance(0.25f);
        eng::Time::Advance(step);
        EXPECT_EQ(eng::Time::deltaTime(), 0.0f);
        EXPECT_EQ(eng::Time::unscaledDeltaTime(), 0.0f);
        EXPECT_EQ(eng::Time::time(), 0.25);
        EXPECT_EQ(eng::Time::realtimeSinceStartup(), 0.25);
    }
    // The clock is shared by the whole process, so the time gathered here is cleared for whichever
    // test runs next.
    eng::Time::Reset();
}

}  // namespace
