#pragma once

namespace eng {
class Scene;
}

// Builds the game's one scene: the object tree with every scene-set value.
namespace content {

// Builds the room into an empty scene and wakes it.
void BuildScene(eng::Scene& scene);

}  // namespace content
