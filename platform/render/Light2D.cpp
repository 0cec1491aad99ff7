#include "platform/render/Light2D.h"

#include "platform/core/GameObject.h"
#include "platform/render/Registry.h"

namespace eng {

Light2D::Light2D() { Registry<Light2D>::Add(this); }
Light2D::~Light2D() { Registry<Light2D>::Remove(this); }

bool Light2D::IsLit() const {
    return enabled && intensity > 0.0f && gameObject().activeInHierarchy();
}

}  // namespace eng
