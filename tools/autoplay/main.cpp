// autoplay: plays whole games on the headless backend with the real scene and reports them.
//
//     autoplay [--games N] [--seed S] [--policy bot|random|idle] [--dt SECONDS]
//              [--max-seconds SECONDS] [--trace FILE] [--data-dir DIR]
//              [--service MODE] [--service-latency MS] [--service-dir DIR] [--no-shop]
//              [--no-adverts] [--ads ok|never-ready|fail|error] [--ads-delay SECONDS]
//
// Standard output: one JSON line per game, then a summary line. Standard error: progress.
// Exit status 1 when a game broke one of the rules of play (the message says which), 3 when it
// cannot start, 4 when a report or the trace could not be written (a half-written trace is
// removed).
//
// With --jobs N the games are dealt in N blocks of consecutive seeds, each played by its own
// process in its own scene, exactly as `--seed (first seed of the block) --games (its size)`
// would play it (with a data or service folder of its own, job-K inside the one given); the
// lines come out in seed order. A game plays on from the state the games before it left in
// its scene, so the lines depend on the blocks: the same options and the same --jobs give the
// same lines, and the first block's lines are those of --jobs 1. The summary's balance is
// then the last block's.

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/ads/LocalAdvertOptions.h"
#include "platform/core/EventTracer.h"
#include "platform/storage/DataDirectory.h"
#include "tools/autoplay/AutoplayOptions.h"
#include "tools/autoplay/Autoplayer.h"
#include "tools/autoplay/GameReport.h"
#include "tools/common/FiniteNumber.h"

namespace {

// Members in the order written; floats in their shortest form.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;
using Clock = std::chrono::steady_clock;

constexpr int kRuleBroken = 1;
constexpr int kCannotStart = 3;
constexpr int kCannotWrite = 4;
// Progress lines on standard error no more often than this (wall seconds).
constexpr double kProgressInterval = 2.0;

const char* EndingName(GameReport::Ending ending) {
    switch (ending) {
        case GameReport::Ending::Death:
            return "death";
        case GameReport::Ending::Escape:
            return "escape";
        case GameReport::Ending::Cut:
            break;
    }
    return "cut";
}

Json ReportJson(const GameReport& report, const char* policy) {
    Json line = Json::object();
    line["seed"] = report.seed;
    line["policy"] = policy;
    line["timeSurvived"] = report.timeSurvived;
    line["score"] = report.score;
    line["kills"] = report.kills;
    line["oneShots"] = report.oneShots;
    line["closeCalls"] = report.closeCalls;
    line["accuracy"] = report.accuracy;
    line["killstreaks"] = report.killstreaks;
    line["reward"] = report.reward;
    line["balanceAtStart"] = report.balanceAtStart;
    line["failReason"] = report.failReason;
    line["ending"] = EndingName(report.ending);
    line["frames"] = report.frames;
    line["allocationsAfterWarmup"] = report.allocationsAfterWarmup;
    return line;
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The hub trace: every write is checked, and a trace that could not be written whole is
// removed (when it is a file of its own: never a device such as /dev/full).
class TraceFile {
  public:
    explicit TraceFile(std::string path) : path_(std::move(path)) {}
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;
    ~TraceFile() { Close(); }

    bool Open() {
        file_ = std::fopen(path_.c_str(), "w");
        if (file_) eng::EventTracer::Enable(file_);
        return file_ != nullptr;
    }
    // False once a write has failed.
    bool Healthy() const { return file_ && std::ferror(file_) == 0; }
    // Flushes and closes; false when anything written was lost.
    bool Close() {
        if (!file_) return closedOk_;
        eng::EventTracer::Disable();
        const bool flushed = std::fflush(file_) == 0 && std::ferror(file_) == 0;
        closedOk_ = std::fclose(file_) == 0 && flushed;
        file_ = nullptr;
        return closedOk_;
    }
    void RemoveHalfWritten() const {
        std::error_code error;
        if (std::filesystem::is_regular_file(path_, error)) std::filesystem::remove(path_, error);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::FILE* file_ = nullptr;
    bool closedOk_ = false;
};

// Standard output takes the reports: a lost line is a failed run.
bool StdoutHealthy() {
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
}

// What the summary line needs from the games.
struct Totals {
    int deaths = 0, escapes = 0, cuts = 0;
    double scoreSum = 0.0, timeSum = 0.0;
    std::int64_t frames = 0;
    // The currency: what the games paid and cost, and the balance the last one left.
    std::int64_t awarded = 0, spent = 0;
    int balance = 0;
    int boosters = 0;  // bought in the shop

    void Add(const Json& line) {
        scoreSum += line["score"].get<double>();
        timeSum += line["timeSurvived"].get<double>();
        const std::string ending = line["ending"].get<std::string>();
        deaths += ending == "death";
        escapes += ending == "escape";
        cuts += ending == "cut";
    }
};

using Emit = std::function<bool(const Json&)>;

// Plays `options.games` games in one scene; each game's line goes to `emit`, which returns
// false when it could not be written. Returns the exit status; `totals` gets the frames
// stepped and the currency.
int PlayBlock(const AutoplayOptions& options, const Emit& emit, Totals& totals) {
    Autoplayer player(options);
    GameReport report;
    int status = 0;
    for (int i = 0; i < options.games && status == 0; ++i) {
        if (!player.PlayGame(i, report)) {
            std::fflush(stdout);
            std::fprintf(stderr, "autoplay: %s\n", player.failure());
            status = kRuleBroken;
        } else if (!emit(ReportJson(report, player.policyName()))) {
            status = kCannotWrite;
        }
    }
    if (status == 0 && !player.Finish(options.games - 1)) {
        std::fprintf(stderr, "autoplay: %s\n", player.failure());
        status = kRuleBroken;
    }
    totals.frames += player.framesStepped();
    totals.awarded += player.awarded();
    totals.spent += player.spent();
    totals.boosters += player.ledger().purchases();
    totals.balance = player.balance();
    return status;
}

// One worker process of a --jobs run and what it has sent so far.
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string received;
};

// The options of block `k`: its seeds, and its own folders inside the ones given.
AutoplayOptions BlockOptions(const AutoplayOptions& options, int k, int first, int count) {
    AutoplayOptions block = options;
    block.seed = options.seed + static_cast<std::uint32_t>(first);
    block.games = count;
    const std::string own = "/job-" + std::to_string(k);
    if (!block.dataDir.empty()) block.dataDir += own;
    if (!block.service.folder.empty()) block.service.folder += own;
    return block;
}

// In a worker: plays its block and writes its lines, then one giving its frames stepped.
[[noreturn]] void RunWorker(const AutoplayOptions& block, int fd) {
    std::FILE* out = fdopen(fd, "w");
    int status = kCannotStart;
    std::error_code error;
    if (!block.dataDir.empty()) std::filesystem::create_directories(block.dataDir, error);
    if (out && !error) {
        if (!block.dataDir.empty())
            eng::DataDirectory::SetCurrent(eng::DataDirectory(block.dataDir));
        Totals totals;
        status = PlayBlock(
            block,
            [out](const Json& line) { return std::fprintf(out, "%s\n", line.dump().c_str()) > 0; },
            totals);
        Json end = Json::object();
        end["framesStepped"] = totals.frames;
        end["awarded"] = totals.awarded;
        end["spent"] = totals.spent;
        end["boostersBought"] = totals.boosters;
        end["balance"] = totals.balance;
        std::fprintf(out, "%s\n", end.dump().c_str());
        if (std::fclose(out) != 0 && status == 0) status = kCannotWrite;
    } else {
        std::fprintf(stderr, "autoplay: cannot create %s\n", block.dataDir.c_str());
    }
    _exit(status);
}

// Plays the games in `jobs` processes, blocks of consecutive seeds, and hands their lines to
// `emit` in seed order.
int PlayInWorkers(const AutoplayOptions& options, int jobs, const Emit& emit, Totals& totals) {
    std::vector<Worker> workers;
    int first = 0;
    for (int k = 0; k < jobs; ++k) {
        const int count = options.games / jobs + (k < options.games % jobs ? 1 : 0);
        if (count == 0) break;
        const AutoplayOptions block = BlockOptions(options, k, first, count);
        first += count;
        int fds[2];
        if (pipe(fds) != 0) {
            std::perror("autoplay: pipe");
            return kCannotStart;
        }
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("autoplay: fork");
            return kCannotStart;
        }
        if (pid == 0) {
            close(fds[0]);
            for (const Worker& w : workers) close(w.fd);
            RunWorker(block, fds[1]);
        }
        close(fds[1]);
        workers.push_back({pid, fds[0], {}});
    }
    // Read every pipe as it fills, so that no worker waits on a full one.
    std::vector<pollfd> open;
    for (;;) {
        open.clear();
        for (const Worker& w : workers)
            if (w.fd >= 0) open.push_back({w.fd, POLLIN, 0});
        if (open.empty()) break;
        if (poll(open.data(), open.size(), -1) < 0) continue;
        for (const pollfd& p : open) {
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            for (Worker& w : workers) {
                if (w.fd != p.fd) continue;
                char buffer[65536];
                const ssize_t n = read(w.fd, buffer, sizeof buffer);
                if (n > 0) {
                    w.received.append(buffer, static_cast<std::size_t>(n));
                } else {
                    close(w.fd);
                    w.fd = -1;
                }
            }
        }
    }
    int status = 0;
    for (Worker& w : workers) {
        int code = 0;
        waitpid(w.pid, &code, 0);
        const int exit = WIFEXITED(code) ? WEXITSTATUS(code) : kRuleBroken;
        std::size_t at = 0;
        while (status == 0 && at < w.received.size()) {
            const std::size_t end = w.received.find('\n', at);
            if (end == std::string::npos) break;
            const Json line = Json::parse(w.received.substr(at, end - at));
            at = end + 1;
            if (line.contains("framesStepped")) {
                totals.frames += line["framesStepped"].get<std::int64_t>();
                totals.awarded += line["awarded"].get<std::int64_t>();
                totals.spent += line["spent"].get<std::int64_t>();
                totals.boosters += line["boostersBought"].get<int>();
                totals.balance = line["balance"].get<int>();
            } else if (!emit(line))
                status = kCannotWrite;
        }
        // Nothing after a failed block is reported, so the lines stay in seed order.
        if (status == 0) status = exit;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    AutoplayOptions options;
    CLI::App app{"Plays whole games headless with the real scene and reports each one as JSON."};
    app.add_option("--games", options.games, "games to play")
        ->check(FiniteNumber::Of<int>() & CLI::PositiveNumber);
    app.add_option("--seed", options.seed, "seed of the first game; game i uses seed + i")
        ->check(FiniteNumber::Of<std::uint32_t>());
    app.add_option("--policy", options.policy, "how to play")
        ->check(CLI::IsMember(Autoplayer::PolicyNames()))
        ->capture_default_str();
    app.add_option("--dt", options.dt, "fixed frame step in seconds")
        ->check(FiniteNumber::Of<float>() & CLI::Range(0.001f, 0.1f))
        ->capture_default_str();
    app.add_option("--max-seconds", options.maxSeconds,
                   "cut a game after this much play (time survived)")
        ->check(FiniteNumber::Of<double>() & CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--trace", options.traceFile, "write every hub raise to FILE as JSON lines");
    app.add_option("--data-dir", options.dataDir, "where the game keeps its saved records");
    app.add_flag("!--no-shop", options.shop, "never buy boosters between games");
    app.add_flag("!--no-adverts", options.adverts, "decline every advert offered");
    options.service.AddTo(app);
    int jobs = 1;
    app.add_option("--jobs", jobs, "play in this many processes, blocks of consecutive seeds")
        ->check(FiniteNumber::Of<int>() & CLI::Range(1, 256))
        ->capture_default_str();
    eng::LocalAdvertOptions advertOptions;
    advertOptions.AddTo(app);
    CLI11_PARSE(app, argc, argv);
    if (!options.service.ChosenMode() || !advertOptions.Apply()) return kCannotStart;
    if (jobs > 1 && !options.traceFile.empty()) {
        std::fprintf(stderr, "autoplay: --trace needs --jobs 1 (one trace, one process)\n");
        return kCannotStart;
    }

    if (!options.dataDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.dataDir, error);
        if (error) {
            std::fprintf(stderr, "autoplay: cannot create %s: %s\n", options.dataDir.c_str(),
                         error.message().c_str());
            return kCannotStart;
        }
        if (jobs == 1) eng::DataDirectory::SetCurrent(eng::DataDirectory(options.dataDir));
    }
    std::unique_ptr<TraceFile> trace;
    if (!options.traceFile.empty()) {
        trace = std::make_unique<TraceFile>(options.traceFile);
        if (!trace->Open()) {
            std::fprintf(stderr, "autoplay: cannot write %s: %s\n", options.traceFile.c_str(),
                         std::strerror(errno));
            return kCannotStart;
        }
    }
    // A write that failed: the message, the half-written trace removed, a failed run.
    const auto cannotWrite = [&](const char* what) {
        std::fprintf(stderr, "autoplay: cannot write %s: %s\n", what, std::strerror(errno));
        if (trace) {
            trace->Close();
            trace->RemoveHalfWritten();
        }
        return kCannotWrite;
    };

    const auto start = Clock::now();
    auto lastProgress = start;
    int played = 0;
    Totals totals;
    const auto report = [&](const Json& line) {
        std::printf("%s\n", line.dump().c_str());
        if (!StdoutHealthy() || (trace && !trace->Healthy())) return false;
        totals.Add(line);
        ++played;
        const auto now = Clock::now();
        if (Seconds(now - lastProgress) >= kProgressInterval) {
            std::fprintf(stderr, "autoplay: %d/%d games, %.1f games/s\n", played, options.games,
                         played / Seconds(now - start));
            lastProgress = now;
        }
        return true;
    };
    const int status = jobs > 1 ? PlayInWorkers(options, jobs, report, totals)
                                : PlayBlock(options, report, totals);
    if (status == kCannotWrite)
        return cannotWrite(trace && !trace->Healthy() ? trace->path().c_str()
                                                      : "the reports to standard output");
    if (trace && !trace->Close()) return cannotWrite(trace->path().c_str());
    if (status != 0) return status;

    const double wall = Seconds(Clock::now() - start);
    Json summary = Json::object();
    summary["summary"] = true;
    summary["policy"] = options.policy;
    summary["seed"] = options.seed;
    summary["games"] = options.games;
    summary["jobs"] = jobs;
    summary["deaths"] = totals.deaths;
    summary["escapes"] = totals.escapes;
    summary["cut"] = totals.cuts;
    summary["balance"] = totals.balance;
    summary["awarded"] = totals.awarded;
    summary["spent"] = totals.spent;
    summary["meanScore"] = static_cast<float>(totals.scoreSum / options.games);
    summary["meanTimeSurvived"] = static_cast<float>(totals.timeSum / options.games);
    summary["boostersBought"] = totals.boosters;
    summary["frames"] = totals.frames;
    summary["wallSeconds"] = static_cast<float>(wall);
    summary["gamesPerSecond"] = static_cast<float>(options.games / wall);
    summary["framesPerSecond"] = static_cast<float>(totals.frames / wall);
    std::printf("%s\n", summary.dump().c_str());
    if (!StdoutHealthy()) return cannotWrite("the summary to standard output");
    return 0;
}
