#include <sys/resource.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "content/SceneBuilder.h"
#include "content/art/ArtVersion.h"
#include "platform/ads/LocalAdvertOptions.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/SpritePixelCache.h"
#include "platform/sdl/OpenAlOutput.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/LocalServiceOptions.h"
#include "platform/storage/DataDirectory.h"
#include "ui/MainMenuOptions.h"
#include "ui/PauseGame.h"
#ifdef __EMSCRIPTEN__
#include <cstdlib>

#include "app/web/WebReport.h"
#include "platform/core/EventTracer.h"
#include "platform/storage/DurableFile.h"
#include "platform/web/WebLoop.h"
#include "platform/web/WebStorage.h"
#endif

namespace {

// A game pauses, with its pause menu, when the window loses focus or the app goes to the
// background (during its opening, as soon as play begins); the player resumes it from the menu.
void PauseOnFocusLoss(void*, bool focused) {
    if (!focused && PauseGame::_pauseGameMenu) PauseGame::_pauseGameMenu->RequestPause();
}

// Closing the window leaves the way QUIT does: the menu's settings are saved first.
void SaveOnClose(void*) {
    if (MainMenuOptions::_mainMenuOptions) {
        MainMenuOptions::_mainMenuOptions->QuitGame();
    } else {
        eng::Application::Quit();
    }
}

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// After a run cut short by --frames: when each stage of the start was done (the scene, then the
// window, then the first frame), counted from the start of main, and the most memory the process
// held (a desktop run's: the browser's frame loop never ends).
[[maybe_unused]] void PrintStartupTimings(Clock::time_point start, Clock::time_point windowOpen,
                                          Clock::time_point sceneBuilt,
                                          const eng::SdlBackend& backend, int frames) {
    const double firstFrame = static_cast<double>(backend.firstPresentTicks()) * 1000.0 /
                              static_cast<double>(SDL_GetPerformanceFrequency());
    const double startTicks = static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
                                  static_cast<double>(SDL_GetPerformanceFrequency()) -
                              MillisecondsSince(start, Clock::now());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const eng::SpriteLoader::Report sprites = backend.spriteReport();
    std::printf(
        "startup: scene %.1f ms, window %.1f ms, first frame %.1f ms (waiting for sprites "
        "%.1f ms); all %d sprites %.1f ms after the scene (%d from the cache, %d painted); "
        "%d frames; peak RSS %.1f MiB\n",
        MillisecondsSince(start, sceneBuilt), MillisecondsSince(start, windowOpen),
        firstFrame - startTicks, backend.firstFrameSpriteWait() * 1000.0, sprites.sprites,
        sprites.readySeconds * 1000.0, sprites.fromCache, sprites.painted, frames,
        static_cast<double>(usage.ru_maxrss) / 1024.0);
}

// The folder for the saved games: the one given, made if missing, or the platform's own.
bool ChooseDataFolder(const std::string& given) {
    std::string folder = given;
    if (folder.empty()) {
        folder = eng::SdlBackend::UserDataFolder("containment");
        if (folder.empty()) return true;  // played without saving (logged)
    } else {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            std::fprintf(stderr, "containment: cannot make %s: %s\n", folder.c_str(),
                         error.message().c_str());
            return false;
        }
    }
    eng::DataDirectory::SetCurrent(eng::DataDirectory(folder));
    return true;
}

// Opens the audio device on a thread of its own while the caller goes on (at once, here, where
// no thread can be started); the device is open, or known to be missing, once it is joined.
std::thread OpenAudioAside(eng::OpenAlOutput& audio) {
#ifndef __EMSCRIPTEN__
    try {
        return std::thread([&audio] { audio.Open(); });
    } catch (const std::system_error&) {
        // No thread to spare.
    }
#endif
    audio.Open();
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    [[maybe_unused]] const Clock::time_point start = Clock::now();
#ifdef __GLIBC__
    // One heap for every thread: the sprites are painted on worker threads and freed here once
    // uploaded, and each worker's own heap kept those pages (about 7 MiB) for the whole game.
    mallopt(M_ARENA_MAX, 1);
    // Big blocks (pictures, music tracks being made, the software renderer's scratch surfaces)
    // in pages of their own, given back when freed: by default the threshold rises to the
    // largest block freed so far, and then such blocks come from the heap, where one that
    // outlives the blocks after it leaves a hole the heap keeps.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    CLI::App app{"Containment: hold the room against the creatures."};
    std::string dataDir;
    app.add_option("--data-dir", dataDir,
                   "where the saved games are kept (default: the platform's per-user folder)");
    int frames = 0;
    app.add_option("--frames", frames, "quit after this many frames and print the start-up timings")
        ->check(CLI::PositiveNumber);
    eng::LocalServiceOptions serviceOptions;
    serviceOptions.AddTo(app);
    eng::LocalAdvertOptions advertOptions;
    advertOptions.AddTo(app);
    CLI11_PARSE(app, argc, argv);
    const std::optional<eng::LocalGameService::Mode> serviceMode = serviceOptions.ChosenMode();
    if (!serviceMode || !advertOptions.Apply()) return 2;
    if (!ChooseDataFolder(dataDir)) return 1;
#ifdef __EMSCRIPTEN__
    // The data folder lives in the page's memory: every durable write copies it to IndexedDB.
    eng::DurableFile::SetWrittenHook(&eng::WebStorage::Written);
#endif

    const auto now = std::chrono::system_clock::now().time_since_epoch();
    eng::Random::InitState(static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
    eng::SdlBackend backend;
    eng::OpenAlOutput audio;
    // The scene first, with no window yet: its sprites can then be read or painted while the
    // window and its renderer are made, which takes the longest of the start.
    eng::Scene scene;
    [[maybe_unused]] const content::SceneRefs refs = content::BuildScene(scene);
    // The game service keeps its folder inside the data folder unless told otherwise; with
    // neither, the game plays without one (as if signed out).
    const eng::DataDirectory* data = eng::DataDirectory::current();
    std::optional<eng::LocalGameService> service;
    if (data || !serviceOptions.folder.empty()) {
        service.emplace(serviceOptions.ChosenFolder(data ? data->path() : std::string()),
                        *serviceMode, serviceOptions.latencyMs);
        service->Connect(scene);
    }
    [[maybe_unused]] const Clock::time_point sceneBuilt = Clock::now();
#ifndef __EMSCRIPTEN__
    // Painted sprites are kept in the data folder, so that the next start paints none. Not in
    // a browser: there the data folder is copied to the page's storage after every write.
    if (data)
        backend.UsePixelCache(std::make_unique<eng::SpritePixelCache>(
            data->PathOf("/cache/sprites"), art::ArtVersion()));
#endif
    backend.BeginSprites(scene);
    // Sound through OpenAL Soft; with no audio device the game runs silently (one log line).
    // The device opens while the window does.
    std::thread audioOpening = OpenAudioAside(audio);
    const bool windowOpened = backend.Open("Containment", 1600, 900);
    if (audioOpening.joinable()) audioOpening.join();
    if (!windowOpened) {
        std::fprintf(stderr, "containment: cannot open a window (%s)\n", backend.error().c_str());
        return 1;
    }
    [[maybe_unused]] const Clock::time_point windowOpen = Clock::now();
    if (audio.open() && eng::AudioSystem::current()) eng::AudioSystem::current()->SetOutput(&audio);
    backend.SetFocusCallback(&PauseOnFocusLoss, nullptr);
    backend.SetCloseCallback(&SaveOnClose, nullptr);
#ifdef __EMSCRIPTEN__
    // The page asks for the hub trace on the console (web/pre.js); the browser test reads it.
    if (std::getenv("CONTAINMENT_TRACE")) eng::EventTracer::Enable(stdout);
    WebReport::Attach(refs);
    eng::WebLoop::Run(backend, scene);
#else
    backend.Run(scene, frames);
    if (frames > 0) PrintStartupTimings(start, windowOpen, sceneBuilt, backend, frames);
#endif
    return 0;
}
