#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Scene.h"
#include "platform/render/SpriteLoader.h"

namespace eng {

class CanvasDrawer;
class FramePacer;
class SceneDrawer;
class SdlInput;
class SpritePixelCache;
class TextureCache;
struct Image;

// The real backend: a landscape, resizable, high-DPI aware window with an SDL renderer (GL
// when there is one, else software). A frame polls the window's events, steps the scene with
// the measured real step, draws the world and the interface and presents, paced to the target
// frame rate. Tools and tests drive it frame by frame with a fixed step, offscreen.
class SdlBackend : private InputSource {
  public:
    // The window's smallest size, in window units (a desktop window's; a browser page has none).
    static constexpr int kMinimumWidth = 800;
    static constexpr int kMinimumHeight = 480;
    // Called with false when the window loses focus or the app goes to the background, with
    // true when it comes back.
    using FocusCallback = void (*)(void* context, bool focused);
    // Called when the player closes the window (the system's close button, a quit from the
    // desktop), the first time only: the game then quits itself when it is ready. A second close
    // quits at once, and so does the first when no callback is set.
    using CloseCallback = void (*)(void* context);

    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Opens the window (hidden for tools); false, with the reason in error(), when there is no
    // display or no renderer. A visible window needs a real display unless SDL_VIDEODRIVER names
    // the offscreen or dummy driver.
    bool Open(const char* title, int width, int height, bool hidden = false);
    const std::string& error() const { return error_; }
    // SDL_VIDEODRIVER names a driver (set and not empty).
    static bool VideoDriverChosen();

    // Runs paced frames until the window is closed, or after `maxFrames` frames when above 0.
    void Run(Scene& scene, int maxFrames = 0);
    // One frame with this step: events, the scene's step, drawing, and the present unless
    // `present` is false (the frame then stays readable with ReadPixels).
    void RunFrame(Scene& scene, float delta, bool present = true);
    // Draws the scene as it is now into the back buffer.
    void Draw(Scene& scene);
    void Present();
    // The back buffer as drawn (before Present), RGBA.
    bool ReadPixels(Image& out);

    void SetFocusCallback(FocusCallback callback, void* context) {
        focusCallback_ = callback;
        focusContext_ = context;
    }
    void SetCloseCallback(CloseCallback callback, void* context) {
        closeCallback_ = callback;
        closeContext_ = context;
    }
    // The window was closed and the frame loop ends.
    bool closed() const { return quit_; }
    void ToggleFullscreen();

    // The platform's per-user folder for this application's files (on Linux
    // "~/.local/share/<application>/"), made if missing; empty, with the reason logged, when
    // there is none.
    static std::string UserDataFolder(const char* application);

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    const char* rendererName() const;
    bool vsync() const;
    // The performance counter (SDL_GetPerformanceCounter) when the first frame was presented,
    // and the seconds that the main thread had spent until then waiting for sprites (or
    // painting them itself); 0 until then.
    std::uint64_t firstPresentTicks() const { return firstPresentTicks_; }
    double firstFrameSpriteWait() const { return firstFrameSpriteWait_; }
    // Where painted sprites are kept between runs; set before BeginSprites, or before the
    // first frame.
    void UsePixelCache(std::unique_ptr<SpritePixelCache> cache);
    // Sets the sprites of this scene going in the background (read from the pixel cache or
    // painted, in its SpriteOrder) before the window is open: opening it takes long enough
    // for what the first frame shows to be ready by then. Only the urgent ones are painted
    // until the first frame is presented (more painters would slow the window's opening and
    // the driver's first frame down); the others are read from the cache meanwhile. Before
    // Open; the scene is the one the first frame draws. Without it, the first frame sets the
    // sprites going.
    void BeginSprites(Scene& scene);
    // How the sprites came: from the cache or painted, and when all were ready.
    SpriteLoader::Report spriteReport() const;
    // Waits for every sprite still coming and uploads it, for tests and benchmarks that count
    // a frame's time or allocations (a game uploads them between its first frames).
    void FinishSprites();
    SceneDrawer& world() { return *world_; }
    SdlInput& input() { return *input_; }
    CanvasDrawer& interface() { return *interface_; }

  private:
    void PollInput(Scene& scene) override;
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void UpdateScreenSize();
    void Focus(bool focused);
    void Attach(Scene& scene);
    bool CreateRenderer();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* lowResolution_ = nullptr;  // the frame when the resolution scale is below 1
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SpritePixelCache> pixelCache_;  // until the texture cache is made
    std::unique_ptr<SpriteLoader> earlySprites_;    // BeginSprites' loader, until then too
    Scene* earlyScene_ = nullptr;
    std::unique_ptr<SceneDrawer> world_;
    std::unique_ptr<CanvasDrawer> interface_;
    std::unique_ptr<FramePacer> pacer_;
    std::unique_ptr<SdlInput> input_;
    Scene* scene_ = nullptr;
    FocusCallback focusCallback_ = nullptr;
    void* focusContext_ = nullptr;
    bool focused_ = true;
    CloseCallback closeCallback_ = nullptr;
    void* closeContext_ = nullptr;
    bool closeAsked_ = false;
    bool quit_ = false;
    bool sdlStarted_ = false;
    double firstFrameSpriteWait_ = 0.0;
    std::uint64_t firstPresentTicks_ = 0;
    std::string error_;
};

}  // namespace eng
