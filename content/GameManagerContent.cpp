#include "content/SceneParts.h"

namespace content {

void BuildGameManager(SceneRefs&) {}

}  // namespace content
