/*
 * Plays one or more devices against a game service that keeps its records in a local folder. A
 * request goes to the service, a later frame run by the headless backend delivers the answer, and
 * a callback stores it in an Answers record that the test then checks. Devices given the same
 * folder share one player's data, which is how sync and conflicts are tested. Sign-in comes before
 * the requests that need a player, and an open comes before a commit or read, because both pass on
 * the metadata that the last open left behind.
 */
#include "platform/services/LocalGameService.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/GameServiceViewer.h"
#include "tests/platform/storage/TempDirectory.h"

namespace {

using eng::LocalGameService;
using eng::SavedGameStatus;
using Mode = LocalGameService::Mode;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    // Iterators do not convert to bytes, so the braces pick the vector's range constructor; an
    // empty text gives an empty vector.
    return {text.begin(), text.end()};
}

// What a caller heard from the service, in the order heard.
struct Answers {
    // These lists grow by one entry per answer, so their size also shows a missing or repeated
    // answer.
    std::vector<bool> signIns, reports;
    std::vector<SavedGameStatus> opens, commits, reads;
    // Each open's answer replaces opened, even when the open failed; Device hands it back to the
    // service for commits and reads.
    eng::SavedGameMetadata opened, committed;
    std::vector<std::uint8_t> read;
    bool insideCall = false;  // set around each request: an answer must never come inside it

    // The callback carries a raw pointer to this object, so the object must stay in place until
    // its last answer has come.
    eng::ServiceCallback<bool> SignIn() {
        return {this, [](void* s, bool ok) { Self(s).Heard(Self(s).signIns, ok); }};
    }
    eng::ServiceCallback<bool> Report() {
        return {this, [](void* s, bool ok) { Self(s).Heard(Self(s).reports, ok); }};
    }
    eng::ServiceCallback<SavedGameStatus, const eng::SavedGameMetadata&> Open() {
        return {this, [](void* s, SavedGameStatus status, const eng::SavedGameMetadata& m) {
                    Self(s).Heard(Self(s).opens, status);
                    Self(s).opened = m;
                }};
    }
    eng::ServiceCallback<SavedGameStatus, const eng::SavedGameMetadata&> Commit() {
        return {this, [](void* s, SavedGameStatus status, const eng::SavedGameMetadata& m) {
                    Self(s).Heard(Self(s).commits, status);
                    Self(s).committed = m;
                }};
    }
    eng::ServiceCallback<SavedGameStatus, std::span<const std::uint8_t>> Read() {
        // The span does not own its bytes, so they are copied out before the callback returns. An
        // answer without bytes leaves read empty.
        return {this, [](void* s, SavedGameStatus status, std::span<const std::uint8_t> bytes) {
                    Self(s).Heard(Self(s).reads, status);
                    Self(s).read.assign(bytes.begin(), bytes.end());
                }};
    }

  private:
    static Answers& Self(void* s) { return *static_cast<Answers*>(s); }
    template <class T>
    void Heard(std::vector<T>& list, T value) {
        // A non-fatal check, so an answer that comes too early is still recorded and the test can
        // go on to its own checks.
        EXPECT_FALSE(insideCall) << "an answer came inside the call that asked";
        list.push_back(value);
    }
};

// One device: a scene whose frames deliver the service's answers.
class Device {
  public:
    // The members are built in their declared order, scene first, because the backend takes the
    // scene. The service joins the frame loop and is then initialized and activated, so a test
    // starts with a running service but nobody signed in.
    explicit Device(const std::string& folder, Mode mode = Mode::Ok, int latencyMs = 0)
        : service(folder, mode, latencyMs), backend(scene) {
        scene.AddFrameSystem(&service);
        service.Initialize({.savedGamesEnabled = true});
        service.Activate();
    }
    // The service is destroyed before the scene, so it must leave the scene's list first or the
    // scene would keep a pointer to a dead object.
    ~Device() { scene.RemoveFrameSystem(&service); }

    void Frame() { backend.RunFrames(1); }
    // Runs a single frame, which is enough only for a short latency. If no answer has come by
    // then, the empty list makes this false rather than reading a missing entry.
    bool SignIn() {
        service.Authenticate(answers.SignIn());
        Frame();
        return !answers.signIns.empty() && answers.signIns.back();
    }
    // Returns the newest status after one frame. It needs a latency that lets the answer arrive in
    // that frame, since back() on an empty list is undefined. The flag is up only during the
    // request itself, so an answer delivered by Frame() is accepted.
    SavedGameStatus Open(const std::string& name = "gp_saveData") {
        answers.insideCall = true;
        service.OpenSavedGame(name, eng::SavedGameDataSource::ReadCacheOrNetwork,
                              eng::SavedGameConflictStrategy::UseLongestPlaytime, answers.Open());
        answers.insideCall = false;
        Frame();
        return answers.opens.back();
    }
    // Commits on top of the version held in answers.opened. The result goes to answers.committed
    // and leaves opened alone, so a second commit without a new open starts from the old version.
    SavedGameStatus Commit(const std::string& payload, std::int64_t playedMs) {
        answers.insideCall = true;
        service.CommitUpdate(answers.opened,
                             {.description = "Saved game at noon", .playedTimeMs = playedMs},
                             Bytes(payload), answers.Commit());
        answers.insideCall = false;
        Frame();
        return answers.commits.back();
    }
    SavedGameStatus Read() {
        answers.insideCall = true;
        service.ReadBinaryData(answers.opened, answers.Read());
        answers.insideCall = false;
        Frame();
        return answers.reads.back();
    }
    // Opens again first, so the read goes by the folder's current metadata, including what another
    // device committed since.
    std::string ReadText() {
        EXPECT_EQ(Open(), SavedGameStatus::Success);
        EXPECT_EQ(Read(), SavedGameStatus::Success);
        return {answers.read.begin(), answers.read.end()};
    }

    eng::Scene scene;
    LocalGameService service;
    eng::HeadlessBackend backend;
    Answers answers;
};

// Each test gets its own fixture and so its own empty folder. The log is silenced because many
// tests provoke failures on purpose, and is set back to Info for the tests that follow.
class LocalGameServiceTest : public ::testing::Test {
  protected:
    void SetUp() override { eng::Log::SetLevel(eng::Log::Level::Silent); }
    void TearDown() override { eng::Log::SetLevel(eng::Log::Level::Info); }
    TempDirectory dir;
};

TEST_F(LocalGameServiceTest, ModesParseFromTheirCommandLineNames) {
    for (const std::string& name : LocalGameService::ModeNames()) {
        const auto mode = LocalGameService::ParseMode(name);
        // Fatal, because the next line dereferences the result.
        ASSERT_TRUE(mode) << name;
        EXPECT_EQ(LocalGameService::ModeName(*mode), name);
    }
    EXPECT_FALSE(LocalGameService::ParseMode("OK"));
    EXPECT_FALSE(LocalGameService::ParseMode(""));
}

TEST_F(LocalGameServiceTest, AnAnswerComesOnceBetweenFramesAfterTheLatency) {
    struct Row {
        int latencyMs;
        int framesBeforeAnswer;  // at 1/60 s a frame
    };
    // A frame lasts about 16.7 ms, so 50 ms is reached by the third frame and 1000 ms by the
    // sixtieth. With no latency the answer still waits for the first frame instead of coming
    // inside the call.
    for (const Row row : {Row{0, 1}, Row{50, 3}, Row{1000, 60}}) {
        Device device(dir.path(), Mode::Ok, row.latencyMs);
        device.answers.insideCall = true;
        device.service.Authenticate(device.answers.SignIn());
        device.answers.insideCall = false;
        int frames = 0;
        // The limit of 200 frames ends the loop when no answer ever comes; the count check below
        // then fails instead of the test hanging.
        while (device.answers.signIns.empty() && frames < 200) {
            device.Frame();
            ++frames;
        }
        EXPECT_EQ(frames, row.framesBeforeAnswer) << row.latencyMs << " ms";
        // These further frames would bring out a second delivery of the same answer.
        device.backend.RunFrames(100);
        EXPECT_EQ(device.answers.signIns.size(), 1u) << row.latencyMs << " ms";
        EXPECT_EQ(device.service.PendingCount(), 0);
    }
}

TEST_F(LocalGameServiceTest, AnswersComeInTheOrderAskedAndARequestMadeByAnAnswerWaitsAFrame) {
    Device device(dir.path());
    ASSERT_TRUE(device.SignIn());
    // The lambdas capture nothing, so they reach the device and the shared list through a pointer
    // to this struct.
    struct Chain {
        Device* device;
        std::vector<std::string> heard;
    } chain{&device, {}};
    const auto open = eng::ServiceCallback<SavedGameStatus, const eng::SavedGameMetadata&>(
        &chain, [](void* c, SavedGameStatus, const eng::SavedGameMetadata& m) {
            Chain& self = *static_cast<Chain*>(c);
            self.heard.push_back("open " + m.name);
            // Asked from inside an answer: answered on the next frame, not in this pass.
            self.device->service.ReportScore(
                7, "board",
                {c, [](void* c2, bool) { static_cast<Chain*>(c2)->heard.push_back("report"); }});
        });
    device.service.OpenSavedGame("first", {}, {}, open);
    device.service.OpenSavedGame("second", {}, {}, open);
    // Both opens are answered in this frame, and each answer queues a report while the service is
    // still delivering. The two reports must neither disturb the second open nor be answered
    // before the next frame.
    device.Frame();
    EXPECT_EQ(chain.heard, (std::vector<std::string>{"open first", "open second"}));
    device.Frame();
    EXPECT_EQ(chain.heard,
              (std::vector<std::string>{"open first", "open second", "report", "report"}));
}

TEST_F(LocalGameServiceTest, SignInNeedsTheServiceStartedAndReachable) {
    {
        Device offline(dir.path(), Mode::Offline);
        EXPECT_FALSE(offline.SignIn());
        EXPECT_FALSE(offline.service.IsAuthenticated());
        EXPECT_TRUE(dir.Entries().empty()) << "an offline service wrote to its folder";
    }
    {
        // Built by hand because Device starts its service in the constructor. A service that was
        // never started must still answer, with false, rather than leave the caller waiting.
        eng::Scene scene;
        LocalGameService unstarted(dir.path());
        scene.AddFrameSystem(&unstarted);
        Answers answers;
        unstarted.Authenticate(answers.SignIn());
        eng::HeadlessBackend(scene).RunFrames(1);
        EXPECT_EQ(answers.signIns, std::vector<bool>{false});
        scene.RemoveFrameSystem(&unstarted);
    }
    Device device(dir.path());
    EXPECT_TRUE(device.SignIn());
    EXPECT_TRUE(device.service.IsAuthenticated());
    // The whole listing is compared, so this also shows that the two failed attempts above left
    // nothing in the shared folder.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"profile.txt"});
}

TEST_F(LocalGameServiceTest, AchievementsAreUnlockedOnceWithTheirTimeAndOnlyWhenSignedIn) {
    {
        Device device(dir.path());
        device.service.UnlockAchievement("achievement_kills");  // nobody signed in: dropped
        device.Frame();
        ASSERT_TRUE(device.SignIn());
        // One more frame, so that an unlock held back until sign-in would have had time to appear.
        device.Frame();
        EXPECT_TRUE(device.service.records().achievements.empty());

        device.service.UnlockAchievement("achievement_score");
        device.service.UnlockAchievement("achievement_score");
        device.Frame();
        ASSERT_EQ(device.service.records().achievements.size(), 1u);
        // The lower bound rules out a time left at zero or counted from the start of the process.
        EXPECT_GT(device.service.records().achievements[0].unlockedUnix, 1700000000);
    }
    // Another device of the same player sees it.
    Device other(dir.path());
    ASSERT_TRUE(other.SignIn());
    ASSERT_NE(other.service.records().FindAchievement("achievement_score"), nullptr);
    EXPECT_EQ(other.service.records().FindAchievement("achievement_kills"), nullptr);
}

TEST_F(LocalGameServiceTest, LeaderboardsKeepEachBestAndTheLatestReportsAcrossDevices) {
    {
        Device device(dir.path());
        ASSERT_TRUE(device.SignIn());
        // The best score comes in the middle, so keeping either the first or the last report would
        // give a wrong best.
        for (std::int64_t score : {30, 90, 60})
            device.service.ReportScore(score, "score", device.answers.Report());
        device.service.ReportScore(4, "kills", device.answers.Report());
        device.Frame();
        EXPECT_EQ(device.answers.reports, (std::vector<bool>{true, true, true, true}));
    }
    Device other(dir.path());
    ASSERT_TRUE(other.SignIn());
    other.service.ReportScore(70, "score", other.answers.Report());
    other.Frame();
    const eng::ServiceRecords& records = other.service.records();
    ASSERT_NE(records.FindBest("score"), nullptr);
    EXPECT_EQ(records.FindBest("score")->score, 90);
    EXPECT_EQ(records.FindBest("kills")->score, 4);
    // Three score reports and one kills report from the first device, plus the 70 just sent, make
    // five. The newest stands at the back, and being below 90 it leaves the best alone.
    ASSERT_EQ(records.latest.size(), 5u);
    EXPECT_EQ(records.latest.back().score, 70);

    // Past the number kept, the oldest reports go and the bests stay.
    for (std::size_t i = 0; i < LocalGameService::kLatestReportsKept; ++i)
        other.service.ReportScore(1, "kills", other.answers.Report());
    other.Frame();
    EXPECT_EQ(records.latest.size(), LocalGameService::kLatestReportsKept);
    EXPECT_EQ(records.FindBest("score")->score, 90);
}

TEST_F(LocalGameServiceTest, ReportsAreRefusedWhileNobodyIsSignedIn) {
    Device device(dir.path());
    // A refused report is answered with false, and nothing reaches the folder.
    device.service.ReportScore(10, "score", device.answers.Report());
    device.Frame();
    EXPECT_EQ(device.answers.reports, std::vector<bool>{false});
    EXPECT_TRUE(dir.Entries().empty());
}

TEST_F(LocalGameServiceTest, ASavedGameOpensEmptyThenReadsBackWhatWasCommitted) {
    {
        Device device(dir.path());
        ASSERT_TRUE(device.SignIn());
        ASSERT_EQ(device.Open(), SavedGameStatus::Success);
        // Opening a name that was never committed succeeds with version 0 and no bytes; the first
        // commit then makes it version 1.
        EXPECT_EQ(device.answers.opened.version, 0u);
        EXPECT_TRUE(device.answers.opened.isOpen);
        ASSERT_EQ(device.Read(), SavedGameStatus::Success);
        EXPECT_TRUE(device.answers.read.empty());

        ASSERT_EQ(device.Commit("record one", 1500), SavedGameStatus::Success);
        EXPECT_EQ(device.answers.committed.version, 1u);
        EXPECT_EQ(device.answers.committed.playedTimeMs, 1500);
        EXPECT_EQ(device.answers.committed.description, "Saved game at noon");
    }
    Device other(dir.path());
    ASSERT_TRUE(other.SignIn());
    EXPECT_EQ(other.ReadText(), "record one");
    EXPECT_EQ(other.answers.opened.playedTimeMs, 1500);
    EXPECT_EQ(other.answers.opened.description, "Saved game at noon");
}

TEST_F(LocalGameServiceTest, ACommitOverAnotherDevicesNewerCopyKeepsTheLongerPlayedTime) {
    struct Row {
        const char* name;
        std::int64_t firstMs, secondMs;
        const char* kept;
    };
    const Row rows[] = {
        {"the later commit played longer", 1000, 2000, "second"},
        {"the earlier commit played longer", 2000, 1000, "first"},
    };
    for (const Row& row : rows) {
        // A new folder for each row, so that both devices start from version 0 again.
        TempDirectory folder;
        Device first(folder.path()), second(folder.path());
        ASSERT_TRUE(first.SignIn());
        ASSERT_TRUE(second.SignIn());
        ASSERT_EQ(first.Open(), SavedGameStatus::Success);
        ASSERT_EQ(second.Open(), SavedGameStatus::Success);  // both opened version 0
        ASSERT_EQ(first.Commit("first", row.firstMs), SavedGameStatus::Success);
        // This commit is based on version 0 although the first device has already committed over
        // it. It reports success in both rows, and the metadata it returns describes the copy that
        // was kept: with 2000 ms against 1000 ms the first payload stays, and the second device
        // hears 2000.
        ASSERT_EQ(second.Commit("second", row.secondMs), SavedGameStatus::Success);
        EXPECT_EQ(second.answers.committed.playedTimeMs, std::max(row.firstMs, row.secondMs))
            << row.name;
        EXPECT_EQ(first.ReadText(), row.kept) << row.name;
    }
}

TEST_F(LocalGameServiceTest, FailureModesFailTheirOwnStepOnly) {
    struct Row {
        Mode mode;
        SavedGameStatus open, commit, read;
        std::string readBack;  // what a read gives after a commit of "abcdef..."
    };
    // Longer than kCorruptPayloadBytes, so that a cut payload differs from a whole one.
    const std::string payload(100, 'x');
    // A failed commit must leave the earlier "before" in place, while a failed read gives no
    // bytes. A corrupt payload still reports success at each step, so the caller can notice it
    // only from the contents.
    const Row rows[] = {
        {Mode::Ok, SavedGameStatus::Success, SavedGameStatus::Success, SavedGameStatus::Success,
         payload},
        {Mode::FailOpen, SavedGameStatus::NetworkError, SavedGameStatus::Success,
         SavedGameStatus::Success, payload},
        {Mode::FailCommit, SavedGameStatus::Success, SavedGameStatus::NetworkError,
         SavedGameStatus::Success, "before"},
        {Mode::FailRead, SavedGameStatus::Success, SavedGameStatus::Success,
         SavedGameStatus::NetworkError, ""},
        {Mode::CorruptPayload, SavedGameStatus::Success, SavedGameStatus::Success,
         SavedGameStatus::Success, payload.substr(0, LocalGameService::kCorruptPayloadBytes)},
        {Mode::Offline, SavedGameStatus::NetworkError, SavedGameStatus::NetworkError,
         SavedGameStatus::NetworkError, ""},
    };
    for (const Row& row : rows) {
        TempDirectory folder;
        Device device(folder.path());
        // Sign-in and the first commit run in Ok mode, since an offline service would refuse the
        // sign-in; the mode changes only once there is something to keep.
        ASSERT_TRUE(device.SignIn());
        ASSERT_EQ(device.Open(), SavedGameStatus::Success);
        ASSERT_EQ(device.Commit("before", 10), SavedGameStatus::Success);
        ASSERT_EQ(device.Open(), SavedGameStatus::Success);
        // Kept aside because the open below overwrites answers.opened even when it fails.
        const eng::SavedGameMetadata opened = device.answers.opened;

        device.service.SetMode(row.mode);
        const char* name = LocalGameService::ModeName(row.mode);
        EXPECT_EQ(device.Open(), row.open) << name;
        device.answers.opened = opened;  // go on as if the open had worked
        EXPECT_EQ(device.Commit(payload, 20), row.commit) << name;
        // Still uses the metadata from before the payload was committed, yet must give the newest
        // contents.
        EXPECT_EQ(device.Read(), row.read) << name;
        EXPECT_EQ(std::string(device.answers.read.begin(), device.answers.read.end()), row.readBack)
            << name;
    }
}

TEST_F(LocalGameServiceTest, ADamagedSavedGameFailsToOpenAndIsNeverWrittenOver) {
    Device device(dir.path());
    ASSERT_TRUE(device.SignIn());
    ASSERT_EQ(device.Open(), SavedGameStatus::Success);
    ASSERT_EQ(device.Commit("good record", 10), SavedGameStatus::Success);
    const eng::SavedGameMetadata opened = device.answers.opened;

    // The service's file for a saved game is named after the saved game, with a prefix and an
    // extension around it.
    const std::string file = dir / "saved-gp_saveData.game";
    std::vector<std::uint8_t> damaged = TempDirectory::Contents(file);
    damaged.resize(damaged.size() - 3);  // cut short
    TempDirectory::Put(file, damaged);

    // An error and not an empty game: opening as version 0 would invite the caller to save over a
    // record that might still be rescued.
    EXPECT_EQ(device.Open(), SavedGameStatus::InternalError);
    // Plays a caller that opened the game before the damage, so the commit itself has to notice
    // the damaged file and refuse.
    device.answers.opened = opened;
    EXPECT_EQ(device.Commit("new record", 20), SavedGameStatus::InternalError);
    EXPECT_EQ(TempDirectory::Contents(file), damaged);
}

TEST_F(LocalGameServiceTest, SavedGameNamesThatAreNoPlainFileNameAreRefused) {
    Device device(dir.path());
    ASSERT_TRUE(device.SignIn());
    // The name becomes part of a file name, so "../outside" or "a/b" could lead out of the folder
    // or into another one.
    for (const char* name : {"", "../outside", "a/b", ".hidden", "spaced name"})
        EXPECT_EQ(device.Open(name), SavedGameStatus::BadInput) << name;
    // The same service still takes a plain name after the refusals.
    EXPECT_EQ(device.Open("gp_saveData"), SavedGameStatus::Success);
}

TEST_F(LocalGameServiceTest, TheViewsGetTheRecordsOrHearThatNobodyIsSignedIn) {
    // Notes each call as text with the number of records and the sign-in state, so one comparison
    // checks the order, contents and state together.
    struct Viewer : eng::GameServiceViewer {
        std::vector<std::string> shown;
        void ShowAchievements(const eng::ServiceRecords& r, bool signedIn) override {
            shown.push_back("achievements " + std::to_string(r.achievements.size()) +
                            (signedIn ? " in" : " out"));
        }
        void ShowLeaderboards(const eng::ServiceRecords& r, bool signedIn) override {
            shown.push_back("leaderboards " + std::to_string(r.bests.size()) +
                            (signedIn ? " in" : " out"));
        }
    } viewer;
    eng::GameServiceViewer::SetCurrent(&viewer);
    Device device(dir.path());
    device.service.ShowAchievementsView();
    device.Frame();
    ASSERT_TRUE(device.SignIn());
    device.service.UnlockAchievement("a");
    // Sent without a callback: the report must be recorded even when nobody listens for the
    // answer.
    device.service.ReportScore(5, "b", {});
    // Asked for before the next frame runs, yet the views must count the unlock and the report
    // made just above.
    device.service.ShowAchievementsView();
    device.service.ShowLeaderboardsView();
    device.Frame();
    // The current viewer is shared by the whole process and points at a local object, so it is
    // cleared before that object goes.
    eng::GameServiceViewer::SetCurrent(nullptr);
    EXPECT_EQ(viewer.shown, (std::vector<std::string>{"achievements 0 out", "achievements 1 in",
                                                      "leaderboards 1 in"}));
}

}  // namespace
