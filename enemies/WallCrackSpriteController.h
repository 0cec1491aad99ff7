#pragma once

#include <vector>

#include "platform/core/Behaviour.h"

namespace eng {
class Light2D;
class SpriteMask;
class SpriteRenderer;
}  // namespace eng

// Shows the three stages of the crack in the outer wall: the crack drawing of the stage, the
// outside seen through it from stage 2, the hole's mask for escaping enemies at stage 3, and
// the light that falls in.
class WallCrackSpriteController : public eng::Behaviour {
  public:
    std::vector<eng::SpriteRenderer*> crackSprites;  // stages 1, 2, 3
    std::vector<eng::Light2D*> medCrackLight;
    eng::Light2D* fullCrackLight = nullptr;
    eng::SpriteRenderer* outsideView = nullptr;
    eng::SpriteMask* escapeSpriteMask = nullptr;

    void ChangeSprites(int i);
    void ResetToDefaultState();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};
