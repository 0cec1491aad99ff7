#include "content/SceneParts.h"

namespace content {

void BuildManagers(SceneRefs&) {}

}  // namespace content
