/*
 * Queues game-service requests and carries them out against text files in one folder once their
 * latency has passed. The public calls copy their arguments into a slot from Queue; AdvanceFrame,
 * run by the connected scene, hands due slots to Answer, which picks the handler that does the
 * work and calls back. Handlers compare file stamps before using the records or the saved game
 * held in memory, so changes made by another writer are taken in first. Initialize and Activate
 * must precede the answer to a sign-in, and a saved game must be opened before it is committed or
 * read.
 */
#include "platform/services/LocalGameService.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/GameServiceViewer.h"
#include "platform/storage/DurableFile.h"

namespace eng {
namespace {

// Limits handed to DurableFile::Read: 1 MiB for a records file, 4 MiB for a saved game.
constexpr std::size_t kMaxRecordsFile = 1 << 20;
constexpr std::size_t kMaxSavedGameFile = 4 << 20;
constexpr std::size_t kMaxSavedGameName = 100;
constexpr int kInitialSlots = 32;
constexpr std::size_t kTextCapacity = 128;
constexpr std::size_t kPayloadCapacity = 16 * 1024;
// Sums of float steps fall a hair short: 50 ms at 1/60 s must be answered on the 3rd frame.
constexpr double kDueEpsilon = 1e-6;

// Head lines are compared whole when a file is read, so changing one turns away existing files:
// records are ignored and a saved game counts as damaged. The profile's head is written but not
// compared, as sign-in looks only for the file.
constexpr const char* kProfileHead = "containment-service-profile 1";
constexpr const char* kAchievementsHead = "containment-service-achievements 1";
constexpr const char* kLeaderboardsHead = "containment-service-leaderboards 1";
constexpr const char* kSavedGameHead = "containment-service-saved-game 1";

struct ModeEntry {
    LocalGameService::Mode mode;
    const char* name;
};
// Serves both directions, name to mode and mode to name. A mode left out here could not be parsed,
// and ModeName would call it "ok".
constexpr ModeEntry kModes[] = {
    {LocalGameService::Mode::Ok, "ok"},
    {LocalGameService::Mode::Offline, "offline"},
    {LocalGameService::Mode::FailOpen, "fail-open"},
    {LocalGameService::Mode::FailCommit, "fail-commit"},
    {LocalGameService::Mode::FailRead, "fail-read"},
    {LocalGameService::Mode::CorruptPayload, "corrupt-payload"},
};

std::int64_t NowUnix() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

// Saved-game names become file names: letters, digits, '_', '-' and '.', not first.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > kMaxSavedGameName || name.front() == '.') return false;
    // A slash is not in the set, so the path GamePath builds stays one file directly inside the
    // folder.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
    });
}

// Appends formatted text to out without growing it past its capacity when it fits.
void Append(std::string& out, const char* format, auto... values) {
    // snprintf returns the length the whole text would have had, so the min below keeps append
    // from reading past the 255 characters that fit. Longer text is cut there; WriteGame adds its
    // description and payload straight to the buffer, where this limit does not apply.
    char line[256];
    const int n = std::snprintf(line, sizeof line, format, values...);
    if (n > 0) out.append(line, std::min(static_cast<std::size_t>(n), sizeof line - 1));
}

// Walks a text file line by line.
class Lines {
  public:
    explicit Lines(std::string_view text) : rest_(text) {}
    // The newline is dropped, and a last line without one still counts: "a\nb" gives "a", "b",
    // then false. An empty line in the middle comes back as an empty view. The views point into
    // the original text, which must outlive them.
    bool Next(std::string_view& line) {
        if (rest_.empty()) return false;
        const auto end = rest_.find('\n');
        line = rest_.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
        return true;
    }
    // What follows the last line returned, not yet split. RefreshGame takes the raw payload from
    // here, so payload bytes that happen to be newlines do no harm.
    std::string_view rest() const { return rest_; }

  private:
    std::string_view rest_;
};

// Splits off the first space-separated word of text.
std::string_view Word(std::string_view& text) {
    // "best arena 500" returns "best" and leaves "arena 500". Without a space the whole text is
    // the word and text becomes empty; two spaces in a row yield an empty word.
    const auto space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
    return word;
}

template <class T>
bool Number(std::string_view text, T& value) {
    // The whole text must be the number: "12x", " 12", an empty text and a value too large for T
    // are all refused. After false, value may still have been set, as "12x" stores 12.
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc{} && result.ptr == end;
}

std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
    // A view, not a copy: it is valid only while the vector lives and is not resized.
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// BadInput leaves the switch to share the final return, which also gives a name to a value outside
// the enumeration.
const char* StatusName(SavedGameStatus status) {
    switch (status) {
        case SavedGameStatus::Success:
            return "success";
        case SavedGameStatus::NotAuthenticated:
            return "not signed in";
        case SavedGameStatus::NetworkError:
            return "network error";
        case SavedGameStatus::InternalError:
            return "internal error";
        case SavedGameStatus::BadInput:
            break;
    }
    return "bad input";
}

}  // namespace

// The match is exact and case-sensitive; an unknown name gives nullopt, leaving the caller to
// decide.
std::optional<LocalGameService::Mode> LocalGameService::ParseMode(std::string_view name) {
    for (const ModeEntry& entry : kModes)
        if (name == entry.name) return entry.mode;
    return std::nullopt;
}

const char* LocalGameService::ModeName(Mode mode) {
    for (const ModeEntry& entry : kModes)
        if (entry.mode == mode) return entry.name;
    return "ok";
}

std::vector<std::string> LocalGameService::ModeNames() {
    std::vector<std::string> names;
    for (const ModeEntry& entry : kModes) names.emplace_back(entry.name);
    return names;
}

// Touches nothing on disk; it builds the paths and reserves memory for later requests. A negative
// latency becomes 0. Trailing slashes are cut, so "data//" becomes "data", while a lone "/" is
// kept.
LocalGameService::LocalGameService(std::string folder, Mode mode, int latencyMs)
    : folder_(std::move(folder)), mode_(mode), latencyMs_(latencyMs < 0 ? 0 : latencyMs) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
    profilePath_ = folder_ + "/profile.txt";
    achievementsPath_ = folder_ + "/achievements.txt";
    leaderboardsPath_ = folder_ + "/leaderboards.txt";
    slots_.resize(kInitialSlots);
    // Counts down because Queue takes from the back of free_: slot 0 is then used first.
    for (int i = kInitialSlots - 1; i >= 0; --i) {
        slots_[i].name.reserve(kTextCapacity);
        slots_[i].description.reserve(kTextCapacity);
        slots_[i].game.name.reserve(kTextCapacity);
        slots_[i].game.description.reserve(kTextCapacity);
        slots_[i].payload.reserve(kPayloadCapacity);
        free_.push_back(i);
    }
    order_.reserve(kInitialSlots);
    answering_.reserve(kInitialSlots);
    records_.achievements.reserve(16);
    records_.bests.reserve(16);
    records_.latest.reserve(kLatestReportsKept + 1);
    stored_.metadata.name.reserve(kTextCapacity);
    stored_.metadata.description.reserve(kTextCapacity);
    stored_.payload.reserve(kPayloadCapacity);
    // The fixed parts GamePath adds, "/saved-" and ".game", take 12 characters, so 16 spare ones
    // cover the longest permitted name.
    gamePath_.reserve(folder_.size() + kMaxSavedGameName + 16);
    buffer_.reserve(kPayloadCapacity + 1024);
}

LocalGameService::~LocalGameService() {
    Disconnect();
}

// Disconnecting first means a move to another scene drops the requests still waiting. Requests
// queued before the first Connect are kept, because Disconnect returns at once when there is no
// scene.
void LocalGameService::Connect(Scene& scene) {
    Disconnect();
    scene_ = &scene;
    scene.AddFrameSystem(this);
    SetCurrent(this);
}

void LocalGameService::Disconnect() {
    if (!scene_) return;
    scene_->RemoveFrameSystem(this);
    scene_ = nullptr;
    // Another service may have become current since; it must not be unset here.
    if (current() == this) SetCurrent(nullptr);
    // The waiting slots return to the free list without their callbacks being called. Without this
    // they would stay taken for good.
    for (int index : order_) free_.push_back(index);
    order_.clear();
}

void LocalGameService::Initialize(const GameServicesConfig& config) {
    // SignIn tests this flag when it answers, not when it is asked, so Initialize may still come
    // between Authenticate and its answer.
    initialized_ = true;
    savedGamesEnabled_ = config.savedGamesEnabled;
}

// Takes a free slot, puts it at the end of the waiting order and returns it for the caller to
// fill. Only the kind, due time and callbacks are reset: name, payload and the rest still hold the
// previous request's values, so a caller must set every field its handler reads.
LocalGameService::Request& LocalGameService::Queue(Kind kind) {
    if (free_.empty()) {
        // More requests under way than ever before: one more slot, kept from now on.
        slots_.emplace_back();
        // The free list was empty, so the new slot is the one taken just below. Adding at the end
        // of a deque leaves references to existing slots valid, which matters when a callback
        // queues a request while its own slot is in use.
        free_.push_back(static_cast<int>(slots_.size()) - 1);
    }
    const int index = free_.back();
    free_.pop_back();
    order_.push_back(index);
    Request& request = slots_[index];
    request.kind = kind;
    // The due time is fixed here: with a latency of 50 it is 0.05 s from now, and a later
    // SetLatencyMs does not move it.
    request.due = Time::realtimeSinceStartup() + latencyMs_ / 1000.0;
    request.boolAnswer = {};
    request.gameAnswer = {};
    request.readAnswer = {};
    return request;
}

void LocalGameService::AdvanceFrame() {
    const double now = Time::realtimeSinceStartup() + kDueEpsilon;
    // Counts the due requests at the front and stops at the first that is not. If the latency is
    // lowered between two requests, the later one may be due sooner but still waits behind the
    // earlier, which keeps answers in the order asked.
    std::size_t due = 0;
    while (due < order_.size() && slots_[order_[due]].due <= now) ++due;
    if (due == 0) return;
    // The due slots are moved to a list of their own because callbacks may push onto order_, which
    // would upset a loop running over it. It also means that, even with no latency, a request made
    // by a callback is not answered in this pass.
    answering_.assign(order_.begin(), order_.begin() + static_cast<std::ptrdiff_t>(due));
    order_.erase(order_.begin(), order_.begin() + static_cast<std::ptrdiff_t>(due));
    // Slots stay taken while they are answered: a request made by an answer gets another one.
    for (int index : answering_) {
        Answer(slots_[index]);
        free_.push_back(index);
    }
}

void LocalGameService::Answer(Request& request) {
    switch (request.kind) {
        case Kind::SignIn:
            SignIn(request);
            return;
        case Kind::Unlock:
            Unlock(request);
            return;
        case Kind::Report:
            Report(request);
            return;
        case Kind::ShowAchievements:
        case Kind::ShowLeaderboards: {
            // Shown in place of records_ when nobody is signed in, so the viewer receives an empty
            // set rather than records left in memory.
            static const ServiceRecords kNone;
            if (authenticated_ && mode_ != Mode::Offline) RefreshRecords();
            // Both tests are needed: SetMode can switch to Offline after a sign-in, and
            // authenticated_ then stays true.
            const bool signedIn = authenticated_ && mode_ != Mode::Offline;
            const ServiceRecords& shown = signedIn ? records_ : kNone;
            // There may be no viewer; the request is then only logged, as these two kinds have no
            // callback to tell.
            GameServiceViewer* viewer = GameServiceViewer::current();
            if (!viewer) {
                Log::Info("game service: no view to show the %s in",
                          request.kind == Kind::ShowAchievements ? "achievements" : "leaderboards");
            } else if (request.kind == Kind::ShowAchievements) {
                viewer->ShowAchievements(shown, signedIn);
            } else {
                viewer->ShowLeaderboards(shown, signedIn);
            }
            return;
        }
        case Kind::Open:
            Open(request);
            return;
        case Kind::Commit:
            Commit(request);
            return;
        case Kind::Read:
            Read(request);
            return;
    }
}

void LocalGameService::Trace(const char* what, std::string_view name, const char* outcome) const {
    if (!debugLogging_) return;
    // A string_view need not end in a zero byte, so its length is passed with %.*s. Opening
    // "slot1" logs "game service: open slot1: success"; an empty name drops the space before it
    // too.
    Log::Debug("game service: %s%s%.*s: %s", what, name.empty() ? "" : " ",
               static_cast<int>(name.size()), name.data(), outcome);
}

// ---- sign-in ----

void LocalGameService::Authenticate(ServiceCallback<bool> answer) {
    Queue(Kind::SignIn).boolAnswer = answer;
}

// Each attempt sets authenticated_ afresh, so a failed one signs out a player who was signed in.
// Records are refreshed before the callback, which can therefore rely on records().
void LocalGameService::SignIn(Request& request) {
    bool ok = false;
    if (!initialized_ || !active_) {
        Log::Warning("game service: sign-in before the service was initialised and activated");
    } else if (mode_ == Mode::Offline) {
        Log::Info("game service: sign-in failed: the service cannot be reached");
    } else if (StampOf(profilePath_).size >= 0) {
        // The profile's presence is enough and its contents are not read. StampOf gives size -1
        // for a missing file, so even an empty file counts.
        ok = true;
    } else if (EnsureFolder()) {
        // First sign-in with this service folder: the profile is made.
        buffer_.clear();
        Append(buffer_, "%s\nplayer Player\nsince %lld\n", kProfileHead,
               static_cast<long long>(NowUnix()));
        // Needed only to call WriteFile; the profile is not kept in memory, so its stamp is not
        // kept either.
        FileStamp stamp;
        ok = WriteFile(profilePath_, stamp);
    }
    authenticated_ = ok;
    if (ok) RefreshRecords();
    Trace("sign-in", "", ok ? "signed in" : "failed");
    request.boolAnswer(ok);
}

// ---- achievements and leaderboards ----

void LocalGameService::UnlockAchievement(std::string_view id) {
    // Tested when asked, not when answered: an unlock requested right after a first Authenticate,
    // before its answer has come, is dropped.
    if (!authenticated_) {
        Trace("unlock (nobody signed in, dropped)", id, "dropped");
        return;
    }
    // The text is copied, as the caller's view may be gone by the time the request is answered.
    Queue(Kind::Unlock).name.assign(id);
}

void LocalGameService::Unlock(Request& request) {
    if (mode_ == Mode::Offline) {
        Trace("unlock", request.name, "network error");
        return;
    }
    // WriteAchievements replaces the whole file, so unlocks written by another device must be in
    // memory first or they would be lost. An achievement already there is left alone and keeps its
    // first unlock time.
    RefreshRecords();
    if (records_.FindAchievement(request.name)) return;
    ServiceRecords::Achievement unlocked;
    if (!ServiceRecords::CopyId(request.name, unlocked.id)) {
        Log::Warning("game service: no achievement can have the identifier \"%s\"",
                     request.name.c_str());
        return;
    }
    unlocked.unlockedUnix = NowUnix();
    records_.achievements.push_back(unlocked);
    const bool written = WriteAchievements();
    Trace("unlock", request.name, written ? "unlocked" : "not written");
}

void LocalGameService::ReportScore(std::int64_t score, std::string_view leaderboard,
                                   ServiceCallback<bool> answer) {
    Request& request = Queue(Kind::Report);
    request.name.assign(leaderboard);
    request.score = score;
    request.boolAnswer = answer;
}

// Every path ends in the one callback at the bottom, with true only when the leaderboards reached
// the disk.
void LocalGameService::Report(Request& request) {
    bool ok = false;
    ServiceRecords::Report report;
    if (!authenticated_ || mode_ == Mode::Offline) {
        Trace("report to", request.name, "not signed in");
    } else if (!ServiceRecords::CopyId(request.name, report.leaderboard)) {
        Log::Warning("game service: no leaderboard can have the identifier \"%s\"",
                     request.name.c_str());
    } else {
        // As in Unlock, the file is rewritten whole, so it must be taken in before anything is
        // added.
        RefreshRecords();
        report.score = request.score;
        report.atUnix = NowUnix();
        // The oldest report is at the front. With 60 kept, it goes before the new one is added, so
        // the list stays at 60.
        if (records_.latest.size() >= kLatestReportsKept)
            records_.latest.erase(records_.latest.begin());
        records_.latest.push_back(report);
        // One best is kept per leaderboard, and higher wins. With a best of 500, reports of 400
        // and 500 leave it and its time alone, while 501 replaces it.
        auto best = std::find_if(records_.bests.begin(), records_.bests.end(),
                                 [&](const ServiceRecords::Report& r) {
                                     return r.Leaderboard() == report.Leaderboard();
                                 });
        if (best == records_.bests.end())
            records_.bests.push_back(report);
        else if (report.score > best->score)
            *best = report;
        ok = WriteLeaderboards();
        Trace("report to", request.name, ok ? "reported" : "not written");
    }
    request.boolAnswer(ok);
}

void LocalGameService::ShowAchievementsView() {
    Queue(Kind::ShowAchievements);
}

void LocalGameService::ShowLeaderboardsView() {
    Queue(Kind::ShowLeaderboards);
}

// ---- saved games ----

void LocalGameService::OpenSavedGame(
    std::string_view name, SavedGameDataSource, SavedGameConflictStrategy,
    ServiceCallback<SavedGameStatus, const SavedGameMetadata&> answer) {
    // The data source and conflict strategy are ignored: Commit settles conflicts by its own rule.
    Request& request = Queue(Kind::Open);
    request.name.assign(name);
    request.gameAnswer = answer;
}

void LocalGameService::CommitUpdate(
    const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
    std::span<const std::uint8_t> payload,
    ServiceCallback<SavedGameStatus, const SavedGameMetadata&> answer) {
    // Metadata, description and payload are copied into the slot, so the caller may reuse its
    // buffers once this returns. The copied metadata carries the version seen at opening, which
    // Commit compares with the file's.
    Request& request = Queue(Kind::Commit);
    request.name.assign(game.name);
    request.game = game;
    request.description.assign(update.description);
    request.playedTimeMs = update.playedTimeMs;
    request.payload.assign(payload.begin(), payload.end());
    request.gameAnswer = answer;
}

void LocalGameService::ReadBinaryData(
    const SavedGameMetadata& game,
    ServiceCallback<SavedGameStatus, std::span<const std::uint8_t>> answer) {
    Request& request = Queue(Kind::Read);
    request.name.assign(game.name);
    request.game = game;
    request.readAnswer = answer;
}

// The order of the tests decides which failure is reported: signed out and offline at once gives
// NotAuthenticated. On true, failure is left as it was, so callers start it at Success.
bool LocalGameService::SavedGamesUsable(const Request& request, SavedGameStatus& failure) const {
    if (!authenticated_) {
        failure = SavedGameStatus::NotAuthenticated;
    } else if (mode_ == Mode::Offline) {
        failure = SavedGameStatus::NetworkError;
    } else if (!savedGamesEnabled_) {
        Log::Warning("game service: saved games were not enabled when the service started");
        failure = SavedGameStatus::BadInput;
    } else if (!IsSafeName(request.name)) {
        Log::Warning("game service: \"%s\" is no saved-game name", request.name.c_str());
        failure = SavedGameStatus::BadInput;
    } else {
        return true;
    }
    return false;
}

// The empty first branch is deliberate: SavedGamesUsable has already set the status. A name with
// no file opens successfully at version 0, and opening writes nothing.
void LocalGameService::Open(Request& request) {
    SavedGameStatus status = SavedGameStatus::Success;
    if (!SavedGamesUsable(request, status)) {
    } else if (mode_ == Mode::FailOpen) {
        status = SavedGameStatus::NetworkError;
    } else if (!RefreshGame(request.name)) {
        status = SavedGameStatus::InternalError;
    } else {
        request.game = stored_.metadata;
        // Set on the caller's copy; Commit and Read refuse metadata without it.
        request.game.isOpen = true;
    }
    // Clears whatever an earlier request left in this slot, so a failed open hands back blank
    // metadata.
    if (status != SavedGameStatus::Success) request.game = SavedGameMetadata{};
    Trace("open", request.name, StatusName(status));
    request.gameAnswer(status, request.game);
}

void LocalGameService::Commit(Request& request) {
    SavedGameStatus status = SavedGameStatus::Success;
    if (!SavedGamesUsable(request, status)) {
    } else if (mode_ == Mode::FailCommit) {
        status = SavedGameStatus::NetworkError;
    } else if (!request.game.isOpen) {
        Log::Warning("game service: commit to %s, which was not opened", request.name.c_str());
        status = SavedGameStatus::BadInput;
    } else if (!RefreshGame(request.name)) {
        // An unreadable copy is never written over: it may still be recovered.
        status = SavedGameStatus::InternalError;
    } else if (stored_.metadata.version != request.game.version &&
               stored_.metadata.playedTimeMs > request.playedTimeMs) {
        // Another device has written since this one opened, and has played longer: its
        // copy stays.
        Log::Info(
            "game service: %s: kept the other device's copy (played %lld ms, this one "
            "%lld ms)",
            request.name.c_str(), static_cast<long long>(stored_.metadata.playedTimeMs),
            static_cast<long long>(request.playedTimeMs));
    } else {
        // Reached when the versions match, or when they differ but this device has played at least
        // as long. Say the game was opened at version 3 and the file is now at version 4 with 9000
        // ms: committing 8000 ms keeps the file, committing 9000 ms replaces it.
        SavedGameMetadata& stored = stored_.metadata;
        stored.name = request.name;
        stored.description = request.description;
        stored.playedTimeMs = request.playedTimeMs;
        stored.lastModifiedUnix = NowUnix();
        // Counts on from the version in the file, not the one opened: in that example the new
        // version is 5, so other holders of version 3 or 4 see a difference.
        stored.version += 1;
        stored_.payload.assign(request.payload.begin(), request.payload.end());
        if (!WriteGame()) {
            // Memory already holds the update that failed to reach the disk. StampOf gives -1 or a
            // real size, so -2 matches no file and the next RefreshGame discards the update.
            stored_.stamp = FileStamp{.inode = 0, .modifiedNs = 0, .size = -2};  // read again
            status = SavedGameStatus::InternalError;
        }
    }
    if (status == SavedGameStatus::Success) {
        // Also reached when the other device's copy was kept: the caller gets Success with that
        // copy's metadata, and has to compare it with its own to notice.
        request.game = stored_.metadata;
        request.game.isOpen = true;
    }
    Trace("commit", request.name, StatusName(status));
    request.gameAnswer(status, request.game);
}

// On failure the callback gets an empty span. On success the span points into stored_.payload,
// which the next refresh or commit may change, so a callback must copy what it wants to keep.
void LocalGameService::Read(Request& request) {
    SavedGameStatus status = SavedGameStatus::Success;
    std::span<const std::uint8_t> bytes;
    if (!SavedGamesUsable(request, status)) {
    } else if (mode_ == Mode::FailRead) {
        status = SavedGameStatus::NetworkError;
    } else if (!request.game.isOpen) {
        Log::Warning("game service: read of %s, which was not opened", request.name.c_str());
        status = SavedGameStatus::BadInput;
    } else if (!RefreshGame(request.name)) {
        status = SavedGameStatus::InternalError;
    } else {
        bytes = stored_.payload;
        // Cuts to at most 32 bytes and still reports Success: a payload of 100 bytes arrives as
        // 32, one of 20 arrives whole.
        if (mode_ == Mode::CorruptPayload)
            bytes = bytes.first(std::min(bytes.size(), kCorruptPayloadBytes));
    }
    Trace("read", request.name, StatusName(status));
    request.readAnswer(status, bytes);
}

// ---- files ----

LocalGameService::FileStamp LocalGameService::StampOf(const std::string& path) const {
    // Any failure of stat, not just a missing file, gives the default stamp with size -1.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return FileStamp{};
    // Seconds and nanoseconds are joined into one number: 2 s and 5 ns become 2000000005. The
    // inode helps tell apart a file replaced by another of the same size and time.
    return FileStamp{.inode = static_cast<std::uint64_t>(info.st_ino),
                     .modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 +
                                   info.st_mtim.tv_nsec,
                     .size = static_cast<std::int64_t>(info.st_size)};
}

bool LocalGameService::EnsureFolder() {
    // Most calls find it made: a stat allocates nothing, unlike the path walk below.
    struct stat info {};
    if (::stat(folder_.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
    // With an error_code the call reports trouble here instead of throwing. Missing parent folders
    // are made as well.
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        Log::Error("game service: cannot create its folder %s: %s", folder_.c_str(),
                   error.message().c_str());
        return false;
    }
    return true;
}

// Writes whatever buffer_ holds, so callers must clear and fill it first.
bool LocalGameService::WriteFile(const std::string& path, FileStamp& stamp) {
    if (!DurableFile::Write(
            path, {reinterpret_cast<const std::uint8_t*>(buffer_.data()), buffer_.size()})) {
        return false;
    }
    // Taken after the write, so the service does not mistake its own write for another device's.
    // When the write fails the old stamp stays.
    stamp = StampOf(path);
    return true;
}

bool LocalGameService::ChangedOnDisk(const std::string& path, FileStamp& stamp,
                                     std::string_view head, std::string_view& body) {
    const FileStamp now = StampOf(path);
    // A file that has never existed matches the default stamp, so nothing is read and the records
    // stay empty.
    if (now == stamp) return false;
    // Followed before the file is read, so a file of the wrong kind is logged once per change, not
    // at each refresh.
    stamp = now;
    body = {};
    if (now.size < 0) return true;
    std::optional<std::vector<std::uint8_t>> bytes = DurableFile::Read(path, kMaxRecordsFile);
    if (!bytes) return true;
    // body will point into read_, which the next call replaces. RefreshRecords therefore finishes
    // with the achievements before it asks for the leaderboards.
    read_ = std::move(*bytes);
    Lines lines(AsText(read_));
    std::string_view first;
    if (!lines.Next(first) || first != head) {
        Log::Error("game service: %s is not a file of this service; its records are ignored",
                   path.c_str());
        return true;
    }
    body = lines.rest();
    return true;
}

void LocalGameService::RefreshRecords() {
    // Another device may have written since: read again what changed on disk.
    std::string_view body, line;
    if (ChangedOnDisk(achievementsPath_, achievementsStamp_, kAchievementsHead, body)) {
        records_.achievements.clear();
        for (Lines lines(body); lines.Next(line);) {
            ServiceRecords::Achievement a;
            // "door_open 120" gives the identifier "door_open" and leaves "120" as the time. Of
            // two lines with the same identifier the first counts and the second is reported as
            // damaged; an empty line is passed over silently.
            const std::string_view id = Word(line);
            if (ServiceRecords::CopyId(id, a.id) && Number(line, a.unlockedUnix) &&
                !records_.FindAchievement(id)) {
                records_.achievements.push_back(a);
            } else if (!id.empty()) {
                Log::Warning("game service: a damaged line in %s is skipped",
                             achievementsPath_.c_str());
            }
        }
    }
    if (ChangedOnDisk(leaderboardsPath_, leaderboardsStamp_, kLeaderboardsHead, body)) {
        records_.bests.clear();
        records_.latest.clear();
        for (Lines lines(body); lines.Next(line);) {
            const std::string_view kind = Word(line);
            ServiceRecords::Report r;
            // && runs left to right, and each Word call takes the next piece off the line, so the
            // order here is the file's: "best arena 500 17" gives score 500 and time 17.
            const bool parsed = ServiceRecords::CopyId(Word(line), r.leaderboard) &&
                                Number(Word(line), r.score) && Number(line, r.atUnix);
            if (parsed && kind == "best" && !records_.FindBest(r.Leaderboard())) {
                records_.bests.push_back(r);
            } else if (parsed && kind == "report") {
                // A file with more than 60 reports keeps its last 60, as they are stored oldest
                // first.
                if (records_.latest.size() >= kLatestReportsKept)
                    records_.latest.erase(records_.latest.begin());
                records_.latest.push_back(r);
            } else if (!kind.empty()) {
                Log::Warning("game service: a damaged line in %s is skipped",
                             leaderboardsPath_.c_str());
            }
        }
    }
}

// Rewrites the file from records_, so RefreshRecords has to run beforehand. The line layout must
// match what it parses.
bool LocalGameService::WriteAchievements() {
    if (!EnsureFolder()) return false;
    buffer_.clear();
    Append(buffer_, "%s\n", kAchievementsHead);
    for (const ServiceRecords::Achievement& a : records_.achievements)
        Append(buffer_, "%s %lld\n", a.id, static_cast<long long>(a.unlockedUnix));
    return WriteFile(achievementsPath_, achievementsStamp_);
}

// The words "best" and "report" tell RefreshRecords which list a line belongs to. The latest
// reports go out oldest first, so dropping from the front still drops the oldest after a reload.
bool LocalGameService::WriteLeaderboards() {
    if (!EnsureFolder()) return false;
    buffer_.clear();
    Append(buffer_, "%s\n", kLeaderboardsHead);
    for (const ServiceRecords::Report& r : records_.bests)
        Append(buffer_, "best %s %lld %lld\n", r.leaderboard, static_cast<long long>(r.score),
               static_cast<long long>(r.atUnix));
    for (const ServiceRecords::Report& r : records_.latest)
        Append(buffer_, "report %s %lld %lld\n", r.leaderboard, static_cast<long long>(r.score),
               static_cast<long long>(r.atUnix));
    return WriteFile(leaderboardsPath_, leaderboardsStamp_);
}

// "slot1" gives "/saved-slot1.game" after the folder. The result is a shared member that the next
// call overwrites. The name must have passed SavedGamesUsable, which Open, Commit and Read call
// first.
const std::string& LocalGameService::GamePath(std::string_view name) {
    gamePath_.assign(folder_);
    gamePath_.append("/saved-");
    gamePath_.append(name);
    gamePath_.append(".game");
    return gamePath_;
}

bool LocalGameService::RefreshGame(std::string_view name) {
    // Only one saved game is held, so another name throws out the previous one. The size of -2
    // differs even from a missing file's -1, so the fields below are reset for a new game too.
    if (stored_.metadata.name != name) {
        stored_.metadata = SavedGameMetadata{};
        stored_.metadata.name.assign(name);
        stored_.stamp = FileStamp{.inode = 0, .modifiedNs = 0, .size = -2};
    }
    const std::string& path = GamePath(name);
    const FileStamp stamp = StampOf(path);
    // An unchanged file gets the same verdict as before: a damaged one fails again without being
    // read or logged a second time.
    if (stamp == stored_.stamp) return stored_.readable;
    stored_.stamp = stamp;
    stored_.metadata.description.clear();
    stored_.metadata.playedTimeMs = 0;
    stored_.metadata.lastModifiedUnix = 0;
    stored_.metadata.version = 0;
    stored_.payload.clear();
    stored_.readable = true;
    if (stamp.size < 0) return true;  // never written: a new, empty saved game

    const std::optional<std::vector<std::uint8_t>> bytes =
        DurableFile::Read(path, kMaxSavedGameFile);
    // Stays false unless the whole file parses, since a file damaged halfway may already have
    // filled some of the metadata.
    stored_.readable = false;
    if (!bytes) return false;
    Lines lines(AsText(*bytes));
    std::string_view head, version, played, modified, description, payload;
    std::size_t payloadSize = 0;
    SavedGameMetadata& m = stored_.metadata;
    // Takes the lines in the order WriteGame writes them, checking each label and then its value.
    // The payload size must equal the bytes left: "payload 5" followed by 4 or 6 bytes is damaged,
    // which catches a file cut short.
    if (lines.Next(head) && head == kSavedGameHead && lines.Next(version) &&
        Word(version) == "version" && Number(version, m.version) && lines.Next(played) &&
        Word(played) == "played-ms" && Number(played, m.playedTimeMs) && lines.Next(modified) &&
        Word(modified) == "modified" && Number(modified, m.lastModifiedUnix) &&
        lines.Next(description) && Word(description) == "description" && lines.Next(payload) &&
        Word(payload) == "payload" && Number(payload, payloadSize) &&
        lines.rest().size() == payloadSize) {
        // Word has taken off the label, so the rest of the line, spaces included, is the
        // description; it may be empty.
        m.description.assign(description);
        // The bytes belong to a local vector that goes when this returns, so the payload is
        // copied.
        const auto* start = reinterpret_cast<const std::uint8_t*>(lines.rest().data());
        stored_.payload.assign(start, start + payloadSize);
        stored_.readable = true;
        return true;
    }
    Log::Error(
        "game service: the saved game %s is damaged; it is kept as it is and not "
        "written over",
        path.c_str());
    return false;
}

// Writes stored_ as labelled lines followed by the raw payload. RefreshGame must be changed along
// with any change to the labels or their order.
bool LocalGameService::WriteGame() {
    if (!EnsureFolder()) return false;
    const SavedGameMetadata& m = stored_.metadata;
    buffer_.clear();
    Append(buffer_, "%s\nversion %llu\nplayed-ms %lld\nmodified %lld\ndescription ", kSavedGameHead,
           static_cast<unsigned long long>(m.version), static_cast<long long>(m.playedTimeMs),
           static_cast<long long>(m.lastModifiedUnix));
    // One line: a line break in a description would end it early.
    for (char c : m.description) buffer_.push_back(c == '\n' || c == '\r' ? ' ' : c);
    // The first newline ends the description line. The size comes before the bytes so that
    // RefreshGame can check that none are missing.
    Append(buffer_, "\npayload %zu\n", stored_.payload.size());
    buffer_.append(reinterpret_cast<const char*>(stored_.payload.data()), stored_.payload.size());
    // Updates stored_.stamp, so the next RefreshGame of this game uses memory unless the file
    // changes again.
    return WriteFile(GamePath(m.name), stored_.stamp);
}

}  // namespace eng
