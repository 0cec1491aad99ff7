#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"

namespace eng {
class ParticleSystem;
}

// The effects that burst from the character when it is killed.
class PlayerDeathVisuals : public eng::Behaviour {
  public:
    std::vector<eng::ParticleSystem*> playerDeadVfx;  // scene, played together

    void PlayDeathVfx(std::string_view animString, bool state);
    void ResetVfx();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};
