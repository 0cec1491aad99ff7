#include "platform/web/WebLoop.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlBackend.h"

namespace eng {
namespace {

struct Frames {
    SdlBackend* backend;
    Scene* scene;
    FramePacer pacer{true};  // the browser's animation frames are the display's
    bool first = true;
};

void Frame(void* context) {
    Frames& frames = *static_cast<Frames*>(context);
    frames.backend->RunFrame(*frames.scene, frames.pacer.NextStep());
    if (frames.first) {
        frames.first = false;
        Log::Info("web: first frame drawn %.0f ms after the page began", emscripten_get_now());
    }
}

}  // namespace

void WebLoop::Run(SdlBackend& backend, Scene& scene) {
    static Frames frames{&backend, &scene};
    // 0 frames a second: the browser's own pace; true: main's stack is kept as it is.
    emscripten_set_main_loop_arg(&Frame, &frames, 0, true);
    std::abort();  // not reached
}

}  // namespace eng
