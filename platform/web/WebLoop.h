#pragma once

namespace eng {

class Scene;
class SdlBackend;

// A browser owns the loop of a page: the game runs one frame in each animation frame that the
// browser asks for (at the display's rate, none while the page is hidden) and returns to it in
// between, so that input, drawing and sound go on without a blocking loop.
class WebLoop {
  public:
    // Hands the frames of this scene to the browser. Does not return: the caller's objects live
    // on for the page's lifetime.
    [[noreturn]] static void Run(SdlBackend& backend, Scene& scene);
};

}  // namespace eng
