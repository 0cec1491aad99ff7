/*
 * Keeps each light in its scene's registry from attachment to destruction, and counts one without
 * positive intensity as unlit.
 */
#include "platform/render/Light2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace eng {

void Light2D::Attached() {
    Registry<Light2D>::Of(scene()).Add(this);
}
Light2D::~Light2D() {
    Registry<Light2D>::Of(scene()).Remove(this);
}

bool Light2D::IsLit() const {
    return enabled && intensity > 0.0f && gameObject().activeInHierarchy();
}

}  // namespace eng
