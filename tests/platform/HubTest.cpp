/*
 * Checks how eng::Event passes a raise to its subscribers, how enabling, disabling and destroying
 * behaviours drives subscriptions, and what event tracing writes. Handlers append to a log or bump
 * a counter, and the tests compare that with the exact calls expected. The events stand at file
 * scope and are subscribed to by address, so a subscription outlives its test unless removed. The
 * fixture clears its two recorders from g_ping; other targets must be removed by the test or by
 * their scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/MainThread.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/testing/CountingAllocator.h"

namespace {

// Records the order in which handlers of a test event are called.
struct Recorder {
    std::vector<std::string>* log;
    std::string tag;
    void OnPing(int v) { log->push_back(tag + ":" + std::to_string(v)); }
    void OnPong(int v) { log->push_back(tag + "/pong:" + std::to_string(v)); }
};

eng::Event<int> g_ping{"Ping"};
eng::Event<int> g_inner{"Inner"};
eng::Event<> g_start{"Start"};

class HubTest : public ::testing::Test {
  protected:
    // One Unsubscribe removes one occurrence, so eight rounds clear up to eight subscriptions of
    // each recorder and handler. Targets of other types are not cleared here and make the count
    // check fail if a test leaves them on g_ping.
    void TearDown() override {
        // Leave the static test event empty for the next test.
        for (int i = 0; i < 8; ++i)
            for (Recorder* r : {&a, &b}) {
                g_ping.Unsubscribe<&Recorder::OnPing>(r);
                g_ping.Unsubscribe<&Recorder::OnPong>(r);
            }
        EXPECT_EQ(g_ping.SubscriberCount(), 0);
    }
    std::vector<std::string> log;
    Recorder a{&log, "a"};
    Recorder b{&log, "b"};
};

TEST_F(HubTest, RaiseWithNoSubscriberDoesNothing) {
    g_ping.Raise(1);
    g_start.Raise();
    EXPECT_TRUE(log.empty());
}

TEST_F(HubTest, HandlersRunInSubscriptionOrder) {
    g_ping.Subscribe<&Recorder::OnPing>(&b);
    g_ping.Subscribe<&Recorder::OnPing>(&a);
    g_ping.Raise(7);
    EXPECT_EQ(log, (std::vector<std::string>{"b:7", "a:7"}));
}

TEST_F(HubTest, HandlersAreEqualByTargetAndOperation) {
    g_ping.Subscribe<&Recorder::OnPing>(&a);
    g_ping.Subscribe<&Recorder::OnPong>(&a);
    g_ping.Subscribe<&Recorder::OnPing>(&b);
    // Not subscribed: same operation on another target, and another operation.
    g_ping.Unsubscribe<&Recorder::OnPong>(&b);
    EXPECT_EQ(g_ping.SubscriberCount(), 3);
    g_ping.Unsubscribe<&Recorder::OnPing>(&a);
    g_ping.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a/pong:1", "b:1"}));
}

TEST_F(HubTest, DoubleSubscriptionIsCalledTwiceAndOneUnsubscribeRemovesTheLast) {
    g_ping.Subscribe<&Recorder::OnPing>(&a);
    g_ping.Subscribe<&Recorder::OnPing>(&b);
    g_ping.Subscribe<&Recorder::OnPing>(&a);
    g_ping.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:1"}));
    log.clear();
    g_ping.Unsubscribe<&Recorder::OnPing>(&a);  // the last occurrence goes: a, b remain
    g_ping.Raise(2);
    // The order tells which entry went: dropping the first a would leave b, a and log b:2 before
    // a:2.
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2"}));
}

struct SelfRemover {
    std::vector<std::string>* log;
    std::string tag;
    void OnPing(int) {
        log->push_back(tag);
        // Shortens the list while a raise is walking it; the handlers after this one must still
        // run.
        g_ping.Unsubscribe<&SelfRemover::OnPing>(this);
    }
};

struct LateJoiner {
    std::vector<std::string>* log;
    Recorder* joiner;
    void OnPing(int) {
        log->push_back("joiner-adds");
        g_ping.Subscribe<&Recorder::OnPing>(joiner);
    }
};

TEST_F(HubTest, ChangesDuringARaiseOnlyAffectLaterRaises) {
    SelfRemover remover{&log, "remover"};
    LateJoiner joiner{&log, &b};
    g_ping.Subscribe<&SelfRemover::OnPing>(&remover);
    g_ping.Subscribe<&LateJoiner::OnPing>(&joiner);
    g_ping.Subscribe<&Recorder::OnPing>(&a);
    g_ping.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"remover", "joiner-adds", "a:1"}));
    log.clear();
    // Left in place, the joiner would subscribe b once more in the second raise and stay on g_ping
    // after its own death. The remover has already taken itself off.
    g_ping.Unsubscribe<&LateJoiner::OnPing>(&joiner);
    g_ping.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2"}));
}

struct NestedRaiser {
    std::vector<std::string>* log;
    void OnPing(int v) {
        log->push_back("outer-before");
        // The factor of ten tells inner values from outer ones: 3 arrives as 30, between the two
        // outer entries.
        g_inner.Raise(v * 10);
        log->push_back("outer-after");
    }
    void OnInner(int v) { log->push_back("inner:" + std::to_string(v)); }
};

TEST_F(HubTest, NestedRaiseRunsToCompletionFirst) {
    NestedRaiser n{&log};
    g_ping.Subscribe<&NestedRaiser::OnPing>(&n);
    g_ping.Subscribe<&Recorder::OnPing>(&a);
    g_inner.Subscribe<&NestedRaiser::OnInner>(&n);
    g_inner.Subscribe<&NestedRaiser::OnInner>(&n);
    g_ping.Raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"outer-before", "inner:30", "inner:30", "outer-after",
                                             "a:3"}));
    // n is local and of a type that TearDown does not remove, so both events must let go of it
    // here; g_inner needs two calls for its two subscriptions.
    g_ping.Unsubscribe<&NestedRaiser::OnPing>(&n);
    g_inner.Unsubscribe<&NestedRaiser::OnInner>(&n);
    g_inner.Unsubscribe<&NestedRaiser::OnInner>(&n);
    EXPECT_EQ(g_inner.SubscriberCount(), 0);
}

// A behaviour that listens while enabled, as every game behaviour does.
class Listener : public eng::Behaviour {
  public:
    int calls = 0;
    void Handle() { ++calls; }

  protected:
    void OnEnable() override { g_start.Subscribe<&Listener::Handle>(this); }
    void OnDisable() override { g_start.Unsubscribe<&Listener::Handle>(this); }
};

TEST(HubLifecycleTest, DisableAndEnableAgainSubscribesOnce) {
    eng::Scene scene;
    auto& go = scene.CreateObject("listener");
    auto& listener = go.AddComponent<Listener>();
    scene.Wake();
    // Two off-and-on rounds, first through the object and then through the component. Each must
    // end with one subscription; a missed removal would push calls above 1 after a single raise.
    go.SetActive(false);
    go.SetActive(true);
    listener.SetEnabled(false);
    listener.SetEnabled(true);
    g_start.Raise();
    EXPECT_EQ(listener.calls, 1);
    go.SetActive(false);
    g_start.Raise();
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(g_start.SubscriberCount(), 0);
}

TEST(HubLifecycleTest, DestroyingTheSceneUnsubscribesEverything) {
    {
        eng::Scene scene;
        scene.CreateObject("listener").AddComponent<Listener>();
        scene.Wake();
        EXPECT_EQ(g_start.SubscriberCount(), 1);
    }
    EXPECT_EQ(g_start.SubscriberCount(), 0);
}

TEST_F(HubTest, RaisingAndResubscribingAllocateNothingOnceWarm) {
    struct Counter {
        int n = 0;
        void OnPing(int) { ++n; }
    };
    // Sized once and not resized afterwards, since g_ping is given the address of each element.
    std::vector<Counter> counters(34);
    for (auto& c : counters) g_ping.Subscribe<&Counter::OnPing>(&c);
    g_ping.Raise(0);
    // Warm: the pool now holds blocks of every size this list passes through.
    g_ping.Unsubscribe<&Counter::OnPing>(&counters[5]);
    g_ping.Subscribe<&Counter::OnPing>(&counters[5]);

    // From here the list goes through sizes it has had before, 34 to 33 and back to 34, so no new
    // memory should be asked for.
    const auto mark = eng::CountingAllocator::Mark();
    for (int i = 0; i < 100; ++i) g_ping.Raise(i);
    g_ping.Unsubscribe<&Counter::OnPing>(&counters[5]);
    g_ping.Subscribe<&Counter::OnPing>(&counters[5]);
    EXPECT_EQ(eng::CountingAllocator::Since(mark), 0u);
    // One warm-up raise plus 100 in the loop.
    EXPECT_EQ(counters[0].n, 101);
    for (auto& c : counters) g_ping.Unsubscribe<&Counter::OnPing>(&c);
    EXPECT_EQ(g_ping.SubscriberCount(), 0);
}

// The hub's lists are single-threaded: checked builds stop a program that raises, subscribes
// or unsubscribes off the main thread rather than let it corrupt a list (where death tests run:
// not in the web build).
#if GTEST_HAS_DEATH_TEST
TEST(HubThreadTest, UsingAnEventOffTheMainThreadStopsTheProgram) {
    if (!eng::MainThread::kChecked) GTEST_SKIP() << "thread checks are off in this build";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Op {
        const char* what;
        void (*use)();
    };
    // Static, so that the lambda below can name it without a capture; a capturing lambda would not
    // convert to the plain function pointer in Op.
    static int target;
    const Op ops[] = {
        {"raised", [] { g_ping.Raise(1); }},
        {"subscribed", [] { g_ping.Subscribe(&target, [](void*, int) {}); }},
    };
    for (const Op& op : ops) {
        SCOPED_TRACE(op.what);
        // The statement runs in a child process, so its subscription does not reach g_ping in this
        // one. The pattern is matched against what the child writes to stderr.
        EXPECT_DEATH(
            {
                std::thread other(op.use);
                other.join();
            },
            "off the main thread");
    }
}
#endif

TEST(HubTracerTest, WritesOneJsonLinePerRaise) {
    eng::Event<> started{"Started"};
    eng::Event<std::string_view, std::string_view> ammo{"Ammo"};
    eng::Event<eng::GameObject*, int, int, eng::Vec2> hit{"Hit"};
    eng::Event<eng::Color, int> colour{"Colour"};
    char* text = nullptr;
    std::size_t size = 0;
    // text and size are valid only after the stream is flushed or closed, and the buffer must then
    // be freed by the caller.
    std::FILE* sink = open_memstream(&text, &size);
    eng::Time::Reset();
    eng::EventTracer::Enable(sink);
    started.Raise();
    ammo.Raise("12", "\"3\"");
    hit.Raise(nullptr, 65, 0, {1.5f, -2.0f});
    colour.Raise({1, 0.5f, 0, 1}, 2);
    // Tracing ends before the sink is closed, so that no later raise can write to a closed stream.
    eng::EventTracer::Disable();
    std::fclose(sink);
    const std::string out(text, size);
    std::free(text);
    // Quotes inside text are escaped, a null object becomes null, vectors and colours become
    // nested arrays, and -2.0f is written as -2.
    EXPECT_EQ(out,
              "{\"t\":0,\"event\":\"Started\",\"args\":[]}\n"
              "{\"t\":0,\"event\":\"Ammo\",\"args\":[\"12\",\"\\\"3\\\"\"]}\n"
              "{\"t\":0,\"event\":\"Hit\",\"args\":[null,65,0,[1.5,-2]]}\n"
              "{\"t\":0,\"event\":\"Colour\",\"args\":[[1,0.5,0,1],2]}\n");
}

}  // namespace
