#include "content/SceneParts.h"

namespace content {

void BuildInterface(SceneRefs&) {}

}  // namespace content
