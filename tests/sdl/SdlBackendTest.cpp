#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/SdlBackend.h"

namespace {

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

// Without a display SDL would fall back to its offscreen driver: the game must not run
// unseen, but say it has no display.
TEST(SdlBackendTest, AGameWindowWithoutADisplayIsRefused) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "a display is present";
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    {
        eng::SdlBackend backend;
        EXPECT_FALSE(backend.Open("test", 320, 180));
        EXPECT_FALSE(backend.error().empty());
    }
    // Tools and tests draw offscreen on purpose.
    eng::SdlBackend hidden;
    if (!hidden.Open("test", 320, 180, true)) GTEST_SKIP() << "no offscreen renderer here";
    EXPECT_NE(hidden.renderer(), nullptr);
}

}  // namespace
