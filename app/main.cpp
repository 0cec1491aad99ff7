#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "content/SceneBuilder.h"
#include "platform/ads/LocalAdvertService.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/sdl/OpenAlOutput.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Canvas.h"
#include "ui/PauseGame.h"

namespace {

// A game being played pauses, with its pause menu, when the window loses focus or the app goes
// to the background; the player resumes it from the menu.
void PauseOnFocusLoss(void*, bool focused) {
    PauseGame* pause = PauseGame::_pauseGameMenu;
    if (focused || !pause || pause->pauseMenuCanvas->enabled()) return;
    pause->PauseTheGame();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Containment: hold the line."};
    std::string adsMode = "ok";
    float adsDelay = eng::LocalAdvertService::settings.readyDelay;
    app.add_option("--ads", adsMode,
                   "the test adverts: ok, never-ready (none is ever ready), fail (every advert "
                   "fails) or error (the service reports errors and shows none)")
        ->check(CLI::IsMember({"ok", "never-ready", "fail", "error"}));
    app.add_option("--ads-delay", adsDelay, "seconds until a test advert is ready")
        ->check(CLI::Range(0.0f, 3600.0f));
    CLI11_PARSE(app, argc, argv);
    eng::LocalAdvertService::settings.mode = *eng::LocalAdvertService::ParseMode(adsMode);
    eng::LocalAdvertService::settings.readyDelay = adsDelay;

    eng::SdlBackend backend;
    if (!backend.Open("Containment", 1600, 900)) {
        std::fprintf(stderr, "containment: cannot open a window (%s)\n", backend.error().c_str());
        return 1;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    eng::Random::InitState(static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
    // Sound through OpenAL Soft; with no audio device the game runs silently (one log line).
    eng::OpenAlOutput audio;
    audio.Open();
    eng::Scene scene;
    content::BuildScene(scene);
    if (audio.open() && eng::AudioSystem::current()) eng::AudioSystem::current()->SetOutput(&audio);
    backend.SetFocusCallback(&PauseOnFocusLoss, nullptr);
    backend.Run(scene);
    return 0;
}
