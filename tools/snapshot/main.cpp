// Renders the real scene offscreen at chosen moments of a scripted game and writes one PNG per
// moment:  snapshot --at 3 --at 20 --at 45 --seed 7 --size 1920x1080 --out DIR
// The script builds the scene, starts a game at once (unless --menu) and runs fixed 1/60 s
// steps up to each moment. The offscreen video driver gives GL through EGL with no display;
// without it the dummy driver and the software renderer are used.
#include <SDL.h>
#include <SDL_image.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/SceneBuilder.h"
#include "core/GameEvents.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Image.h"
#include "platform/sdl/SdlBackend.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

bool SavePng(const eng::Image& image, const std::string& path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

// Offscreen with GL where EGL is present; the dummy driver and the software renderer otherwise.
std::unique_ptr<eng::SdlBackend> OpenOffscreen(int width, int height) {
    const bool chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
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
    app.add_option("--at", moments, "a moment to render, in seconds from the start (repeatable)");
    app.add_option("--seed", seed, "random seed");
    app.add_option("--size", size, "frame size, WIDTHxHEIGHT");
    app.add_option("--out", out, "folder for the PNG files");
    app.add_flag("--menu", menu, "stay in the menu: start no game");
    CLI11_PARSE(app, argc, argv);

    int width = 0, height = 0;
    if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2 || width < 16 || height < 16 ||
        width > 8192 || height > 8192) {
        std::fprintf(stderr, "snapshot: --size must be WIDTHxHEIGHT, 16 to 8192 each (got %s)\n",
                     size.c_str());
        return 2;
    }
    for (double m : moments)
        if (!(m >= 0.0 && m <= 3600.0)) {
            std::fprintf(stderr, "snapshot: --at must be 0 to 3600 seconds (got %g)\n", m);
            return 2;
        }
    if (moments.empty()) moments = menu ? std::vector<double>{6.0} : std::vector<double>{3, 20, 45};
    std::sort(moments.begin(), moments.end());

    std::unique_ptr<eng::SdlBackend> backend = OpenOffscreen(width, height);
    if (!backend->renderer()) {
        std::fprintf(stderr, "snapshot: no offscreen renderer (%s)\n", backend->error().c_str());
        return 1;
    }
    std::printf("snapshot: %dx%d with %s\n", width, height, backend->rendererName());

    eng::Random::InitState(seed);
    eng::Scene scene;
    content::BuildScene(scene);
    if (!menu) GameEvents::StartTheGame();

    eng::Image frame;
    std::int64_t frames = 0;
    for (double moment : moments) {
        const auto target = static_cast<std::int64_t>(std::llround(moment / kStep));
        for (; frames < target; ++frames) scene.Step(kStep);
        backend->Draw(scene);
        char name[64];
        std::snprintf(name, sizeof name, "%s-%06.2fs.png", menu ? "menu" : "game", moment);
        const std::string path = out + "/" + name;
        if (!backend->ReadPixels(frame) || !SavePng(frame, path)) {
            std::fprintf(stderr, "snapshot: cannot write %s (%s)\n", path.c_str(), SDL_GetError());
            return 1;
        }
        std::printf("snapshot: %s at %.2f s (frame %lld)\n", path.c_str(), eng::Time::time(),
                    static_cast<long long>(frames));
    }
    return 0;
}
