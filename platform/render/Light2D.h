#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

// A 2D light. The global light tints everything drawn below the interface; point lights add
// a radial glow around their object.
class Light2D : public Component {
  public:
    enum class Type { Global, Point };

    ~Light2D() override;

    Type type = Type::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    bool enabled = true;
    float innerRadius = 0.0f;  // full brightness inside, scene units
    float outerRadius = 1.0f;  // falls to nothing here

    bool IsLit() const;

  private:
    void Attached() override;
};

}  // namespace eng
