#include "content/SceneParts.h"

namespace content {

void BuildEnemies(SceneRefs&) {}

}  // namespace content
