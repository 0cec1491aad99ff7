#include "platform/render/SpriteMask.h"

#include "platform/core/GameObject.h"
#include "platform/render/Registry.h"

namespace eng {

SpriteMask::SpriteMask() { Registry<SpriteMask>::Add(this); }
SpriteMask::~SpriteMask() { Registry<SpriteMask>::Remove(this); }

bool SpriteMask::IsActive() const { return enabled && sprite && gameObject().activeInHierarchy(); }

}  // namespace eng
