#include "platform/sdl/SdlBackend.h"

#include <cstdlib>
#include <cstring>

#include "platform/camera/Screen.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/render/SpritePixelCache.h"
#include "platform/sdl/CanvasDrawer.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SceneDrawer.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SpriteOrder.h"
#include "platform/sdl/TextureCache.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#endif

namespace eng {
namespace {

// The renderers to try, best first; the software one always works where a window does.
constexpr const char* kRenderDrivers[] = {"opengl", "opengles2"};

// How long each frame may spend uploading the sprites that the loader has ready.
constexpr double kUploadSecondsPerFrame = 0.004;

int DriverIndex(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

}  // namespace

SdlBackend::SdlBackend() = default;

std::string SdlBackend::UserDataFolder(const char* application) {
    char* path = SDL_GetPrefPath("", application);
    if (!path) {
        Log::Error("no folder for the saved games: %s", SDL_GetError());
        return {};
    }
    std::string folder(path);
    SDL_free(path);
    return folder;
}

SdlBackend::~SdlBackend() {
    input_.reset();
    interface_.reset();
    world_.reset();
    textures_.reset();
    if (lowResolution_) SDL_DestroyTexture(lowResolution_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (scene_) scene_->SetInputSource(nullptr);
    if (sdlStarted_) SDL_Quit();
}

bool SdlBackend::CreateRenderer() {
    const Uint32 flags =
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;
    // A driver named in SDL_RENDER_DRIVER wins; otherwise GL first.
    if (std::getenv("SDL_RENDER_DRIVER")) renderer_ = SDL_CreateRenderer(window_, -1, flags);
    for (const char* name : kRenderDrivers) {
        if (renderer_) break;
        const int index = DriverIndex(name);
        if (index >= 0) renderer_ = SDL_CreateRenderer(window_, index, flags);
    }
    if (!renderer_) {
        const int index = DriverIndex("software");
        renderer_ =
            SDL_CreateRenderer(window_, index, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer_) {
        error_ = SDL_GetError();
        return false;
    }
    Log::Info("render: %s%s", rendererName(), vsync() ? " with vsync" : "");
    return true;
}

bool SdlBackend::VideoDriverChosen() {
    // SDL itself takes an empty value as no choice and picks a driver of its own.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && *driver;
}

bool SdlBackend::Open(const char* title, int width, int height, bool hidden) {
    // Each physical input arrives once: no mouse events made from touches and no touches made
    // from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Draw calls are queued and sent to the driver together, also with a renderer chosen by
    // its driver index (SDL switches batching off for those unless asked).
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // The software renderer shows its frames through the window system's own framebuffer, not
    // through a GL context of their own (which would load a whole GL driver to copy a picture).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Landscape: a phone may turn, but not to portrait.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // With no display SDL falls back to its offscreen driver: a game window nobody can see.
    // Only tools and tests (hidden windows) or an explicit SDL_VIDEODRIVER may draw there.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!hidden && !VideoDriverChosen() && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        error_ = "no display to open a window on";
        return false;
    }
    // The renderers draw in 2D: a GL window needs no depth buffer (SDL asks for one unless told).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               flags);
    if (!window_) {
        error_ = SDL_GetError();
        return false;
    }
    if (!CreateRenderer()) return false;
    textures_ = std::make_unique<TextureCache>(renderer_);
    if (pixelCache_) textures_->UsePixelCache(std::move(pixelCache_));
    if (earlySprites_) textures_->Continue(std::move(earlySprites_), *earlyScene_);
    world_ = std::make_unique<SceneDrawer>(renderer_, *textures_);
    interface_ = std::make_unique<CanvasDrawer>(renderer_, *textures_);
    pacer_ = std::make_unique<FramePacer>(vsync());
    input_ = std::make_unique<SdlInput>();
    // Smaller than this the interface stops being readable (tools and tests draw hidden
    // windows of any size). A browser page is as large as the browser makes it: a minimum
    // there would only enlarge the canvas's pixels beyond the page, and the page would show
    // the picture squashed (and the touches would land off what they see).
#ifndef __EMSCRIPTEN__
    if (!hidden) SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
#endif
    UpdateScreenSize();
    return true;
}

const char* SdlBackend::rendererName() const {
    static SDL_RendererInfo info;
    return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "none";
}

bool SdlBackend::vsync() const {
    SDL_RendererInfo info;
    return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

void SdlBackend::UpdateScreenSize() {
    int w = 0, h = 0, windowW = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_GetWindowSize(window_, &windowW, nullptr);
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0.0f)
        dpi = 96.0f;
    // The display's dots per window unit, in drawable pixels.
    if (windowW > 0) dpi *= static_cast<float>(w) / static_cast<float>(windowW);
    Screen::SetWindow(w, h, dpi);
#ifdef __EMSCRIPTEN__
    // A notched phone's browser tells the page the insets of its safe area.
    if (windowW > 0) {
        const float pixelsPerCssPixel = static_cast<float>(w) / static_cast<float>(windowW);
        Screen::SetSafeArea(WebPage::SafeArea(w, h, pixelsPerCssPixel));
    }
#endif
}

void SdlBackend::ToggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateScreenSize();
}

void SdlBackend::Focus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (!focused) input_->ReleaseEverything();
    if (focusCallback_) focusCallback_(focusContext_, focused);
}

void SdlBackend::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateScreenSize();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Focus(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Focus(true);
            break;
#ifdef __EMSCRIPTEN__
        // A page that is hidden (another tab, the phone's home screen) may keep its focus.
        case SDL_WINDOWEVENT_HIDDEN:
            Focus(false);
            break;
        case SDL_WINDOWEVENT_SHOWN:
            Focus(true);
            break;
#endif
        default:
            break;
    }
}

void SdlBackend::PollInput(Scene& scene) {
    input_->SetScene(&scene);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                if (closeCallback_ && !closeAsked_) {
                    closeAsked_ = true;
                    closeCallback_(closeContext_);
                } else {
                    quit_ = true;
                }
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(event.window);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                Focus(false);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Focus(true);
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                world_->ForgetStillLayers();
                break;
            case SDL_KEYDOWN:
                if (!event.key.repeat &&
                    (event.key.keysym.sym == SDLK_F11 ||
                     (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT)))) {
                    ToggleFullscreen();
                    break;
                }
                input_->Handle(event, window_);
                break;
            default:
                input_->Handle(event, window_);
                break;
        }
    }
}

void SdlBackend::Attach(Scene& scene) {
    if (scene_ == &scene) return;
    if (scene_) scene_->SetInputSource(nullptr);
    scene_ = &scene;
    scene.SetInputSource(this);
    // The sprites first, so that the loader's threads paint while the texts are laid out.
    textures_->Begin(scene);
    interface_->Forget();
    interface_->Prepare(scene);
    input_->SetScene(&scene);
}

void SdlBackend::Draw(Scene& scene) {
    Attach(scene);
    int w = Screen::width(), h = Screen::height();
    const float scale = Screen::resolutionScale();
    const Screen::PixelRect picture = Screen::pictureInWindow();
    int windowW = 0, windowH = 0;
    SDL_GetRendererOutputSize(renderer_, &windowW, &windowH);
    const bool framed = picture.width != windowW || picture.height != windowH;
    SDL_Texture* target = nullptr;
    if ((scale > 0.0f && scale < 0.999f) || framed) {
        const float s = scale > 0.0f && scale < 0.999f ? scale : 1.0f;
        const int lw = static_cast<int>(w * s), lh = static_cast<int>(h * s);
        int tw = 0, th = 0;
        if (lowResolution_) SDL_QueryTexture(lowResolution_, nullptr, nullptr, &tw, &th);
        if (lowResolution_ && (tw != lw || th != lh)) {
            SDL_DestroyTexture(lowResolution_);
            lowResolution_ = nullptr;
        }
        if (!lowResolution_ && lw > 0 && lh > 0)
            lowResolution_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                               SDL_TEXTUREACCESS_TARGET, lw, lh);
        if (lowResolution_) {
            target = lowResolution_;
            w = lw;
            h = lh;
        }
    }
    // Under the fader's black nothing shows: while sprites are still coming, the world is not
    // drawn (nor its sprites waited for). Once all have come it is drawn there again, so that
    // the driver has made ready all that the world's drawing needs before the fade reveals it.
    if (!textures_->loader().drained() && interface_->FindCover(scene, w, h)) {
        SDL_SetRenderTarget(renderer_, target);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    } else {
        world_->Draw(scene, target, w, h);
    }
    SDL_SetRenderTarget(renderer_, target);
    interface_->Draw(scene, h);
    if (target) {
        SDL_SetRenderTarget(renderer_, nullptr);
        // Bars around a picture kept at a supported shape.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        if (framed) SDL_RenderClear(renderer_);
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
        const SDL_Rect place{picture.x, picture.y, picture.width, picture.height};
        SDL_RenderCopy(renderer_, target, nullptr, &place);
    }
}

void SdlBackend::UsePixelCache(std::unique_ptr<SpritePixelCache> cache) {
    if (textures_)
        textures_->UsePixelCache(std::move(cache));
    else
        pixelCache_ = std::move(cache);
}

void SdlBackend::BeginSprites(Scene& scene) {
    earlySprites_ = std::make_unique<SpriteLoader>();
    if (pixelCache_) earlySprites_->UseCache(std::make_unique<SpritePixelCache>(*pixelCache_));
    const SpriteOrder order = SpriteOrder::Of(scene);
    earlySprites_->HoldPainting();
    earlySprites_->PruneWhenDone();  // every sprite of the library is in the order
    earlySprites_->Start(order.sprites, order.urgent);
    earlyScene_ = &scene;
}

SpriteLoader::Report SdlBackend::spriteReport() const {
    return textures_ ? textures_->loader().report() : SpriteLoader::Report{};
}

void SdlBackend::FinishSprites() {
    textures_->UploadAllBegun();
}

void SdlBackend::Present() {
    SDL_RenderPresent(renderer_);
    if (firstPresentTicks_ == 0) {
        firstPresentTicks_ = SDL_GetPerformanceCounter();
        firstFrameSpriteWait_ = textures_->loader().report().waitedSeconds;
        textures_->ReleasePainting();
    }
}

bool SdlBackend::ReadPixels(Image& out) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0) return false;
    if (out.width != w || out.height != h) out = Image(w, h);
    SDL_SetRenderTarget(renderer_, nullptr);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                                w * 4) == 0;
}

void SdlBackend::RunFrame(Scene& scene, float delta, bool present) {
    Attach(scene);
    scene.Step(delta);
    Draw(scene);
    if (present) Present();
    textures_->UploadReady(kUploadSecondsPerFrame);
}

void SdlBackend::Run(Scene& scene, int maxFrames) {
    Attach(scene);
    for (int frame = 0;
         !quit_ && !Application::quitRequested() && (maxFrames <= 0 || frame < maxFrames);
         ++frame) {
        RunFrame(scene, pacer_->NextStep());
        pacer_->WaitForTarget();
    }
}

}  // namespace eng
