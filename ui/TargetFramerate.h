#pragma once

#include "platform/core/Behaviour.h"

// Sets the frame rate the application aims for when it wakes.
class TargetFramerate : public eng::Behaviour {
  public:
    int targetFps = 60;  // scene

  protected:
    void Awake() override;
};
