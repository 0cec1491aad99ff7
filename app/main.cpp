#include <chrono>
#include <cstdint>
#include <cstdio>

#include "content/SceneBuilder.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/sdl/SdlBackend.h"

int main() {
    eng::SdlBackend backend;
    if (!backend.Open("Containment", 1600, 900)) {
        std::fprintf(stderr, "containment: cannot open a window (%s)\n", backend.error().c_str());
        return 1;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    eng::Random::InitState(static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
    eng::Scene scene;
    content::BuildScene(scene);
    backend.Run(scene);
    return 0;
}
