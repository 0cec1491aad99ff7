/*
 * Lists a mask in its scene's registry from attachment to destruction; it is active only when
 * enabled, with a sprite, on an active object.
 */
#include "platform/render/SpriteMask.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace eng {

void SpriteMask::Attached() {
    Registry<SpriteMask>::Of(scene()).Add(this);
}
SpriteMask::~SpriteMask() {
    Registry<SpriteMask>::Of(scene()).Remove(this);
}

bool SpriteMask::IsActive() const {
    return enabled && sprite && gameObject().activeInHierarchy();
}

}  // namespace eng
