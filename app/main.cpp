#include <cstdio>

#include "content/SceneBuilder.h"
#include "platform/core/Scene.h"
#include "platform/sdl/SdlBackend.h"

int main() {
    eng::SdlBackend backend;
    if (!backend.Open("Containment", 1600, 900)) {
        std::fprintf(stderr, "containment: cannot open a window (%s)\n", backend.error().c_str());
        return 1;
    }
    eng::Scene scene;
    content::BuildScene(scene);
    backend.Run(scene);
    return 0;
}
