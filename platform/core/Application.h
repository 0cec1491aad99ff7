#pragma once

namespace eng {

// The application around the scene: whether the player may quit it from the game, and the
// request to do so, which the backend's frame loop answers by ending after the frame.
class Application {
  public:
    // Desktop builds quit from the menu; phones and browsers leave the app their own way.
    static constexpr bool CanQuit() {
#if defined(__EMSCRIPTEN__) || defined(__ANDROID__) || defined(__APPLE_IOS__)
        return false;
#else
        return true;
#endif
    }
    static void Quit() {
        quitRequested_ = true;
    }
    static bool quitRequested() {
        return quitRequested_;
    }
    // For tests and tools that run several scenes in one process.
    static void ClearQuitRequest() {
        quitRequested_ = false;
    }

  private:
    static inline bool quitRequested_ = false;
};

}  // namespace eng
