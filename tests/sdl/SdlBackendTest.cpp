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
    ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    // An empty driver name is no choice of driver: SDL picks one of its own.
    for (const char* choice : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(choice ? "empty SDL_VIDEODRIVER" : "no SDL_VIDEODRIVER");
        ScopedEnv driver("SDL_VIDEODRIVER", choice);
        eng::SdlBackend backend;
        EXPECT_FALSE(backend.Open("test", 320, 180));
        EXPECT_FALSE(backend.error().empty());
    }
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    // Tools and tests draw offscreen on purpose.
    eng::SdlBackend hidden;
    if (!hidden.Open("test", 320, 180, true)) GTEST_SKIP() << "no offscreen renderer here";
    EXPECT_NE(hidden.renderer(), nullptr);
}

}  // namespace
