#pragma once

#include "content/SceneRefs.h"

namespace eng {
class Scene;
}

// Builds the game's one scene: the object tree with every scene-set value.
namespace content {

// Builds the room into an empty scene, wakes it and returns the objects that tools and tests
// reach for (widgets, cameras, the character).
SceneRefs BuildScene(eng::Scene& scene);

}  // namespace content
