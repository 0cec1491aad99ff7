#include "content/SceneParts.h"

namespace content {

void BuildPlayer(SceneRefs&) {}

}  // namespace content
