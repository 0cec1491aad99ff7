#include "content/SceneParts.h"

namespace content {

void RegisterSprites() {}

}  // namespace content
