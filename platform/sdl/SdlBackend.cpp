#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include "platform/core/Scene.h"

namespace eng {

struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

SdlBackend::SdlBackend() : impl_(new Impl) {}

SdlBackend::~SdlBackend() {
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_Quit();
    delete impl_;
}

bool SdlBackend::Open(const char* title, int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    impl_->window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                     height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl_->window) {
        error_ = SDL_GetError();
        return false;
    }
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1,
                                         SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl_->renderer) {
        error_ = SDL_GetError();
        return false;
    }
    return true;
}

void SdlBackend::Run(Scene& scene) {
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    for (bool running = true; running;) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) running = false;
        const Uint64 now = SDL_GetPerformanceCounter();
        float delta = static_cast<float>((now - last) / frequency);
        last = now;
        if (delta > 0.1f) delta = 0.1f;
        scene.Step(delta);
        Draw();
    }
}

void SdlBackend::Draw() {
    // The room's night colour until the scene is drawn.
    SDL_SetRenderDrawColor(impl_->renderer, 0x1b, 0x23, 0x30, 0xff);
    SDL_RenderClear(impl_->renderer);
    SDL_RenderPresent(impl_->renderer);
}

}  // namespace eng
