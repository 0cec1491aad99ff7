#pragma once

#include "platform/core/Behaviour.h"

namespace eng {

// A framing for the real camera: its object's position and a lens size. The camera brain
// follows the most recently enabled virtual camera, blending when it changes, and adds the
// live camera's noise (`amplitudeGain` 0 is still; the shake sets it).
class VirtualCamera : public Behaviour {
  public:
    float orthographicSize = 5.0f;
    int priority = 10;
    float amplitudeGain = 0.0f;
    float frequencyGain = 1.0f;

    // Order in which virtual cameras were last enabled; the highest live one wins.
    unsigned activationStamp() const { return stamp_; }

  protected:
    void OnEnable() override;

  private:
    unsigned stamp_ = 0;
};

}  // namespace eng
