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

#include <CLI/CLI.hpp>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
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
    eng::LocalAdvertOptions advertOptions;
    advertOptions.AddTo(app);
    CLI11_PARSE(app, argc, argv);
    if (!options.service.ChosenMode() || !advertOptions.Apply()) return kCannotStart;

    if (!options.dataDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.dataDir, error);
        if (error) {
            std::fprintf(stderr, "autoplay: cannot create %s: %s\n", options.dataDir.c_str(),
                         error.message().c_str());
            return kCannotStart;
        }
        eng::DataDirectory::SetCurrent(eng::DataDirectory(options.dataDir));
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

    Autoplayer player(options);

    const auto start = Clock::now();
    auto lastProgress = start;
    int deaths = 0, escapes = 0, cuts = 0;
    double scoreSum = 0.0, timeSum = 0.0;
    GameReport report;
    int status = 0;
    for (int i = 0; i < options.games; ++i) {
        if (!player.PlayGame(i, report)) {
            std::fflush(stdout);
            std::fprintf(stderr, "autoplay: %s\n", player.failure());
            status = kRuleBroken;
            break;
        }
        std::printf("%s\n", ReportJson(report, player.policyName()).dump().c_str());
        if (!StdoutHealthy()) return cannotWrite("the reports to standard output");
        if (trace && !trace->Healthy()) return cannotWrite(trace->path().c_str());
        scoreSum += report.score;
        timeSum += report.timeSurvived;
        deaths += report.ending == GameReport::Ending::Death;
        escapes += report.ending == GameReport::Ending::Escape;
        cuts += report.ending == GameReport::Ending::Cut;
        const auto now = Clock::now();
        if (Seconds(now - lastProgress) >= kProgressInterval) {
            std::fprintf(stderr, "autoplay: %d/%d games, %.1f games/s\n", i + 1, options.games,
                         (i + 1) / Seconds(now - start));
            lastProgress = now;
        }
    }
    if (status == 0 && !player.Finish(options.games - 1)) {
        std::fprintf(stderr, "autoplay: %s\n", player.failure());
        status = kRuleBroken;
    }
    if (trace && !trace->Close()) return cannotWrite(trace->path().c_str());
    if (status != 0) return status;

    const double wall = Seconds(Clock::now() - start);
    Json summary = Json::object();
    summary["summary"] = true;
    summary["policy"] = player.policyName();
    summary["seed"] = options.seed;
    summary["games"] = options.games;
    summary["deaths"] = deaths;
    summary["escapes"] = escapes;
    summary["cut"] = cuts;
    summary["balance"] = player.balance();
    summary["awarded"] = player.awarded();
    summary["spent"] = player.spent();
    summary["meanScore"] = static_cast<float>(scoreSum / options.games);
    summary["meanTimeSurvived"] = static_cast<float>(timeSum / options.games);
    summary["boostersBought"] = player.ledger().purchases();
    summary["frames"] = player.framesStepped();
    summary["wallSeconds"] = static_cast<float>(wall);
    summary["gamesPerSecond"] = static_cast<float>(options.games / wall);
    summary["framesPerSecond"] = static_cast<float>(player.framesStepped() / wall);
    std::printf("%s\n", summary.dump().c_str());
    if (!StdoutHealthy()) return cannotWrite("the summary to standard output");
    return 0;
}
