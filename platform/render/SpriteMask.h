#pragma once

#include "platform/core/Component.h"

namespace eng {

class Sprite;

// A sprite-shaped mask: renderers whose maskInteraction asks for it are drawn only inside
// (or only outside) the enabled masks.
class SpriteMask : public Component {
  public:
    ~SpriteMask() override;

    const Sprite* sprite = nullptr;
    bool enabled = true;
    // Pixels of the mask sprite with at least this alpha count as inside.
    float alphaCutoff = 0.2f;

    bool IsActive() const;

  private:
    void Attached() override;
};

}  // namespace eng
