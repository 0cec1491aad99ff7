#include "content/SceneParts.h"

namespace content {

void BuildRoom(SceneRefs&) {}

}  // namespace content
