#pragma once

#include "tools/autoplay/PlayPolicy.h"

// Touches nothing: the game runs until the enemies end it, or until it is cut.
class IdlePolicy : public PlayPolicy {
  public:
    const char* name() const override { return "idle"; }
    void Act() override {}
};
