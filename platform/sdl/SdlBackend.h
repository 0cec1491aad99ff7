#pragma once

#include <string>

namespace eng {

class Scene;

// The real backend: a landscape, resizable, high-DPI aware window with an SDL renderer.
class SdlBackend {
public:
    SdlBackend();
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Opens the window; false (with the reason in error()) when there is no display.
    bool Open(const char* title, int width, int height);
    const std::string& error() const { return error_; }

    // Runs frames until the window is closed.
    void Run(Scene& scene);

private:
    void Draw();

    struct Impl;
    Impl* impl_ = nullptr;
    std::string error_;
};

}  // namespace eng
