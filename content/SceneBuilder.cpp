#include "content/SceneBuilder.h"

#include "platform/core/Scene.h"

namespace content {

void BuildScene(eng::Scene& scene) {
    scene.CreateObject("Room");
    scene.Wake();
}

}  // namespace content
