// Renders the real scene offscreen at chosen moments of a scripted game and writes one PNG per
// moment:  snapshot --at 3 --at 20 --at 45 --seed 7 --size 1920x1080 --out DIR
// The script builds the scene, waits for the main menu and presses Play (unless --menu), then
// runs fixed 1/60 s steps up to each moment, counted from the press (with --menu, from the
// launch). Once gameplay begins the scripted player holds fire, sweeps the aim
// up and down over the lanes and reloads every few seconds (--idle: hands off). --pause-at
// presses the pause button at that moment of a game; --page opens a page of the main menu
// (settings, colours, credits, hiscores, badges, how to play, the shop, the shop's
// confirmation, a test advert) or one of the game service's views (achievements or
// leaderboards, with --service-dir) as soon as the menu shows; --data-dir loads the saved
// records of a folder. --audio plays the sound through OpenAL and paces the steps in real
// time, so a wave-file output records the whole mix (scripts/measure-mix.sh measures it).
// The offscreen video
// driver gives GL through EGL with no display; without it the dummy driver and the software
// renderer are used.
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "content/SceneBuilder.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "economy/CurrencyManager.h"
#include "economy/StoreManager.h"
#include "platform/ads/LocalAdvertOptions.h"
#include "platform/ads/LocalAdvertService.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Image.h"
#include "platform/sdl/OpenAlOutput.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/LocalServiceOptions.h"
#include "platform/storage/DataDirectory.h"
#include "platform/ui/InputActions.h"
#include "platform/ui/Slider.h"
#include "player/AimSlider.h"
#include "services/GooglePlayAchievements.h"
#include "services/GooglePlayLeaderboards.h"
#include "tools/common/FiniteNumber.h"
#include "tools/common/PngFile.h"
#include "ui/MainMenuOptions.h"
#include "ui/PauseGame.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kMenuWaitFrames = 30 * 60;  // the launch sequence is far shorter
constexpr double kAimSweepSeconds = 4.0;  // one sweep up and down
// Fire is let go and pressed again this often, with a reload tap in between: a held fire
// ends when the clip runs out, and the reload button takes a press only when it is needed.
constexpr int kRepressEveryFrames = 30;

// Plays through the controls a person would touch: fire held, the aim moving, reloads.
class ScriptedPlayer {
  public:
    explicit ScriptedPlayer(const content::SceneRefs& refs) : refs_(refs) {}

    void BeforeFrame(std::int64_t frame) {
        const GameManager* game = GameManager::_gameManager;
        eng::InputActions* actions = refs_.inputActions;
        if (!game || !actions) return;
        if (!game->gameBeingPlayed) {
            if (firing_) actions->ActionUp("Fire");
            firing_ = false;
            return;
        }
        if (!firing_) actions->ActionDown("Fire");
        firing_ = true;

        if (refs_.aimSlider && refs_.aimSlider->aimSlider) {
            const double t = frame * kStep * 6.283185307179586 / kAimSweepSeconds;
            refs_.aimSlider->aimSlider->SetNormalizedValue(
                static_cast<float>(0.5 + 0.45 * std::sin(t)));
        }
        if (frame % kRepressEveryFrames == 0) {
            actions->ActionUp("Fire");
            actions->ActionDown("Reload");
        } else if (frame % kRepressEveryFrames == 1) {
            actions->ActionUp("Reload");
            actions->ActionDown("Fire");
        }
    }

  private:
    const content::SceneRefs& refs_;
    bool firing_ = false;
};

// "WIDTHxHEIGHT", whole numbers and nothing else.
bool ParseSize(const std::string& text, int& width, int& height) {
    const char* end = text.data() + text.size();
    const auto [afterWidth, widthError] = std::from_chars(text.data(), end, width);
    if (widthError != std::errc() || afterWidth == end || *afterWidth != 'x') return false;
    const auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, height);
    return heightError == std::errc() && afterHeight == end;
}

// Offscreen with GL where EGL is present; the dummy driver and the software renderer otherwise.
std::unique_ptr<eng::SdlBackend> OpenOffscreen(int width, int height) {
    const bool chosen = eng::SdlBackend::VideoDriverChosen();
    if (!chosen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto backend = std::make_unique<eng::SdlBackend>();
    if (backend->Open("Containment snapshot", width, height, true) || chosen) return backend;
    std::fprintf(stderr, "snapshot: offscreen driver failed (%s); trying software\n",
                 backend->error().c_str());
    backend.reset();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    backend = std::make_unique<eng::SdlBackend>();
    backend->Open("Containment snapshot", width, height, true);
    return backend;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Renders moments of a scripted game to PNG files."};
    std::vector<double> moments;
    unsigned seed = 1;
    std::string size = "1920x1080";
    std::string out = ".";
    bool menu = false;
    bool idle = false;
    app.add_option("--at", moments, "a moment to render, in seconds from the start (repeatable)")
        ->check(FiniteNumber::Of<double>());
    app.add_option("--seed", seed, "random seed")->check(FiniteNumber::Of<unsigned>());
    app.add_option("--size", size, "frame size, WIDTHxHEIGHT");
    app.add_option("--out", out, "folder for the PNG files");
    app.add_flag("--menu", menu, "stay in the menu: start no game");
    app.add_flag("--idle", idle, "start a game but touch no control");
    double pauseAt = -1.0;
    std::string page;
    app.add_option("--pause-at", pauseAt, "press pause at this moment of the game, in seconds")
        ->check(FiniteNumber::Of<double>());
    app.add_option("--page", page,
                   "open a page of the main menu: settings, colours, credits, hiscores, badges, "
                   "howto, shop, confirm (the shop asking to confirm a purchase), advert (a test "
                   "advert), or a view of the game service: achievements-view, leaderboards-view")
        ->check(
            CLI::IsMember({"settings", "colours", "credits", "hiscores", "badges", "howto", "shop",
                           "confirm", "advert", "achievements-view", "leaderboards-view"}));
    std::string dataDir;
    app.add_option("--data-dir", dataDir,
                   "load the saved records of this folder (and save into it); none by default");
    // The game service only with a folder of its own: a snapshot keeps nothing elsewhere.
    eng::LocalServiceOptions serviceOptions;
    serviceOptions.AddTo(app);
    eng::LocalAdvertOptions advertOptions;
    advertOptions.AddTo(app);
    bool audio = false;
    app.add_flag("--audio", audio, "play the sound through OpenAL, paced in real time");
    CLI11_PARSE(app, argc, argv);
    const std::optional<eng::LocalGameService::Mode> serviceMode = serviceOptions.ChosenMode();
    if (!serviceMode || !advertOptions.Apply()) return 2;
    if (!dataDir.empty()) eng::DataDirectory::SetCurrent(eng::DataDirectory(dataDir));

    int width = 0, height = 0;
    if (!ParseSize(size, width, height) || width < 16 || height < 16 || width > 8192 ||
        height > 8192) {
        std::fprintf(stderr, "snapshot: --size must be WIDTHxHEIGHT, 16 to 8192 each (got %s)\n",
                     size.c_str());
        return 2;
    }
    for (double m : moments)
        if (!(m >= 0.0 && m <= 3600.0)) {
            std::fprintf(stderr, "snapshot: --at must be 0 to 3600 seconds (got %g)\n", m);
            return 2;
        }
    if (pauseAt > 3600.0) {
        std::fprintf(stderr, "snapshot: --pause-at must be 0 to 3600 seconds (got %g)\n", pauseAt);
        return 2;
    }
    if (moments.empty()) moments = menu ? std::vector<double>{6.0} : std::vector<double>{3, 20, 45};
    std::sort(moments.begin(), moments.end());
    std::error_code made;
    std::filesystem::create_directories(out, made);
    if (made) {
        std::fprintf(stderr, "snapshot: cannot make %s: %s\n", out.c_str(), made.message().c_str());
        return 1;
    }

    std::unique_ptr<eng::SdlBackend> backend = OpenOffscreen(width, height);
    if (!backend->renderer()) {
        std::fprintf(stderr, "snapshot: no offscreen renderer (%s)\n", backend->error().c_str());
        return 1;
    }
    std::printf("snapshot: %dx%d with %s\n", width, height, backend->rendererName());

    eng::Random::InitState(seed);
    eng::OpenAlOutput sound;
    if (audio && !sound.Open()) return 1;
    eng::Scene scene;
    const content::SceneRefs refs = content::BuildScene(scene);
    if (audio && eng::AudioSystem::current()) eng::AudioSystem::current()->SetOutput(&sound);
    // With sound the steps keep pace with the clock, as the device plays in real time.
    auto next = std::chrono::steady_clock::now();
    const auto step = [&] {
        scene.Step(kStep);
        if (!audio) return;
        next += std::chrono::microseconds(static_cast<long long>(kStep * 1e6));
        std::this_thread::sleep_until(next);
    };
    std::unique_ptr<eng::LocalGameService> service;
    if (!serviceOptions.folder.empty()) {
        service = std::make_unique<eng::LocalGameService>(serviceOptions.folder, *serviceMode,
                                                          serviceOptions.latencyMs);
        service->Connect(scene);
    }
    if (!menu) {
        // Play is pressed once the home screen is up, as a player would; without a menu the
        // game is started directly.
        int waited = 0;
        const auto menuUp = [] {
            const MainMenuOptions* m = MainMenuOptions::_mainMenuOptions;
            return m && m->homeScreenActive;
        };
        for (; waited < kMenuWaitFrames && !menuUp(); ++waited) step();
        if (menuUp()) {
            MainMenuOptions::_mainMenuOptions->PlayGame();
            std::printf("snapshot: Play pressed %.2f s after the launch\n", waited * kStep);
        } else {
            std::printf("snapshot: no main menu; the game is started directly\n");
            GameEvents::StartTheGame();
        }
    }
    ScriptedPlayer player(refs);

    eng::Image frame;
    std::int64_t frames = 0;
    for (double moment : moments) {
        const auto target = static_cast<std::int64_t>(std::llround(moment / kStep));
        for (; frames < target; ++frames) {
            if (!menu && !idle) player.BeforeFrame(frames);
            if (pauseAt >= 0.0 && frames == std::llround(pauseAt / kStep) &&
                PauseGame::_pauseGameMenu)
                PauseGame::_pauseGameMenu->PauseTheGame();
            MainMenuOptions* home = MainMenuOptions::_mainMenuOptions;
            if (!page.empty() && home && home->homeScreenActive) {
                if (page == "settings") home->OpenSettings();
                if (page == "colours") home->OpenCharacterSettings();
                if (page == "credits") home->ShowCredits();
                if (page == "howto") home->ShowHowToPlay();
                if (page == "shop" || page == "confirm") {
                    if (CurrencyManager* currency = CurrencyManager::_currencyManager) {
                        currency->playerCurrentCurrency = 450;
                        currency->SetPlayerCurrency(450);
                    }
                    home->OpenShop();
                    if (page == "confirm" && refs.store) refs.store->PurchaseIapItem("extraLife");
                }
                if (page == "advert" && refs.advertService)
                    refs.advertService->Show(refs.advertService->placementId);
                if (page == "hiscores") home->ViewLeaderboards();
                if (page == "badges") home->OpenAchievements();
                if (page == "achievements-view" && GooglePlayAchievements::_gpAchievements)
                    GooglePlayAchievements::_gpAchievements->DisplayGpAchievements();
                if (page == "leaderboards-view" && GooglePlayLeaderboards::_gpLeaderboards)
                    GooglePlayLeaderboards::_gpLeaderboards->DisplayLeaderboards();
                page.clear();
            }
            step();
        }
        backend->Draw(scene);
        char name[64];
        std::snprintf(name, sizeof name, "%s-%06.2fs.png", menu ? "menu" : "game", moment);
        const std::string path = out + "/" + name;
        if (!backend->ReadPixels(frame)) {
            std::fprintf(stderr, "snapshot: cannot read the frame back (%s)\n", SDL_GetError());
            return 1;
        }
        // The writer says why on the log; nothing half-written is left behind.
        if (!PngFile::Save(frame, path)) {
            std::fprintf(stderr, "snapshot: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("snapshot: %s (game time %.2f s, frame %lld of the script)\n", path.c_str(),
                    eng::Time::time(), static_cast<long long>(frames));
    }
    return 0;
}
