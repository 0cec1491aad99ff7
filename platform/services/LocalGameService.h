#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/services/GameServicesClient.h"
#include "platform/services/ServiceRecords.h"

namespace eng {

// A game service of our own that keeps its whole state in one folder: the signed-in profile,
// the unlocked achievements with their time, the leaderboards' bests and latest reports, and
// the saved games with their metadata and payload, every file written durably. Two games whose
// data folders share one service folder behave like two devices of one player.
//
// Requests are queued and answered, in the order asked, when the scene's frame systems run
// (between frames) once the latency has passed in real time; an answer's request is carried
// out at that moment, as a server would. Deterministic on the headless backend. Failure modes
// make the service misbehave on purpose, for tests and for a person trying the game.
class LocalGameService final : public GameServicesClient, public FrameSystem {
  public:
    enum class Mode {
        Ok,
        Offline,         // sign-in fails, so does everything that needs it
        FailOpen,        // opening a saved game fails
        FailCommit,      // committing a saved game fails
        FailRead,        // reading a saved game's payload fails
        CorruptPayload,  // a read payload arrives cut short
    };
    // The names the command line uses: "ok", "offline", "fail-open", ...
    static std::optional<Mode> ParseMode(std::string_view name);
    static const char* ModeName(Mode mode);
    static std::vector<std::string> ModeNames();
    // A read payload in CorruptPayload mode keeps this many bytes of the stored one.
    static constexpr std::size_t kCorruptPayloadBytes = 32;
    // Reports kept besides each leaderboard's best.
    static constexpr std::size_t kLatestReportsKept = 60;

    // The folder is created when first written.
    explicit LocalGameService(std::string folder, Mode mode = Mode::Ok, int latencyMs = 0);
    ~LocalGameService() override;
    LocalGameService(const LocalGameService&) = delete;
    LocalGameService& operator=(const LocalGameService&) = delete;

    // Becomes the game's service, answering between the frames of this scene, until it goes
    // or Disconnect is called; it must go before the scene does. Answers still to come are
    // dropped then: their askers are gone.
    void Connect(Scene& scene);
    void Disconnect();

    const std::string& folder() const { return folder_; }
    Mode mode() const { return mode_; }
    void SetMode(Mode mode) { mode_ = mode; }
    void SetLatencyMs(int latencyMs) { latencyMs_ = latencyMs < 0 ? 0 : latencyMs; }
    // Requests not answered yet.
    int PendingCount() const { return static_cast<int>(order_.size()); }
    // The records as the service last read or wrote them.
    const ServiceRecords& records() const { return records_; }

    // Answers every request whose time has come (requests made by an answer wait for the next
    // frame).
    void AdvanceFrame() override;

    void Initialize(const GameServicesConfig& config) override;
    void SetDebugLogging(bool on) override { debugLogging_ = on; }
    void Activate() override { active_ = true; }
    void Authenticate(ServiceCallback<bool> answer) override;
    bool IsAuthenticated() const override { return authenticated_; }
    void UnlockAchievement(std::string_view id) override;
    void ReportScore(std::int64_t score, std::string_view leaderboard,
                     ServiceCallback<bool> answer) override;
    void ShowAchievementsView() override;
    void ShowLeaderboardsView() override;
    void OpenSavedGame(std::string_view name, SavedGameDataSource source,
                       SavedGameConflictStrategy strategy,
                       ServiceCallback<SavedGameStatus, const SavedGameMetadata&> answer) override;
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                      std::span<const std::uint8_t> payload,
                      ServiceCallback<SavedGameStatus, const SavedGameMetadata&> answer) override;
    void ReadBinaryData(
        const SavedGameMetadata& game,
        ServiceCallback<SavedGameStatus, std::span<const std::uint8_t>> answer) override;

  private:
    enum class Kind {
        SignIn,
        Unlock,
        Report,
        ShowAchievements,
        ShowLeaderboards,
        Open,
        Commit,
        Read
    };

    // One request waiting for its answer. Slots are kept and reused, so their texts and bytes
    // keep their capacity and a request during play allocates nothing.
    struct Request {
        Kind kind = Kind::SignIn;
        double due = 0.0;
        std::string name;  // achievement, leaderboard or saved game
        std::int64_t score = 0;
        SavedGameMetadata game;
        std::string description;
        std::int64_t playedTimeMs = 0;
        std::vector<std::uint8_t> payload;
        ServiceCallback<bool> boolAnswer;
        ServiceCallback<SavedGameStatus, const SavedGameMetadata&> gameAnswer;
        ServiceCallback<SavedGameStatus, std::span<const std::uint8_t>> readAnswer;
    };

    // When a file was last read or written by this service: a different stamp on disk means
    // another device wrote it since.
    struct FileStamp {
        std::uint64_t inode = 0;
        std::int64_t modifiedNs = 0;
        std::int64_t size = -1;  // -1: no such file
        bool operator==(const FileStamp&) const = default;
    };

    // The one saved game the service has in memory, as its file holds it.
    struct StoredGame {
        SavedGameMetadata metadata;
        std::vector<std::uint8_t> payload;
        FileStamp stamp;
        bool readable = true;
    };

    Request& Queue(Kind kind);
    void Answer(Request& request);
    void SignIn(Request& request);
    void Unlock(Request& request);
    void Report(Request& request);
    void Open(Request& request);
    void Commit(Request& request);
    void Read(Request& request);

    FileStamp StampOf(const std::string& path) const;
    bool EnsureFolder();
    bool WriteFile(const std::string& path, FileStamp& stamp);
    // When the file changed on disk since `stamp` (which then follows it): true, with `body`
    // the text after its head line (none for a missing file, or, logged, for another kind).
    bool ChangedOnDisk(const std::string& path, FileStamp& stamp, std::string_view head,
                       std::string_view& body);
    void RefreshRecords();
    bool WriteAchievements();
    bool WriteLeaderboards();
    // Brings the named saved game up to what its file holds; false when the file is unreadable.
    bool RefreshGame(std::string_view name);
    bool WriteGame();
    const std::string& GamePath(std::string_view name);
    bool SavedGamesUsable(const Request& request, SavedGameStatus& failure) const;
    void Trace(const char* what, std::string_view name, const char* outcome) const;

    std::string folder_;
    Scene* scene_ = nullptr;
    Mode mode_;
    int latencyMs_;
    bool initialized_ = false;
    bool savedGamesEnabled_ = false;
    bool debugLogging_ = false;
    bool active_ = false;
    bool authenticated_ = false;

    std::deque<Request> slots_;  // stable: an answer may queue a request while it is used
    std::vector<int> free_;
    std::vector<int> order_;  // slots waiting, in the order asked
    std::vector<int> answering_;

    ServiceRecords records_;
    std::string profilePath_, achievementsPath_, leaderboardsPath_, gamePath_;
    FileStamp achievementsStamp_, leaderboardsStamp_;
    StoredGame stored_;
    std::string buffer_;              // a file's text as it is written
    std::vector<std::uint8_t> read_;  // the records file read last
};

}  // namespace eng
