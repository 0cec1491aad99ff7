#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace eng {

class Camera;
class VirtualCamera;

// Drives the real camera from the virtual cameras: picks the live one (highest priority, then
// most recently enabled), blends position and lens over `defaultBlendTime` seconds of game
// time with an ease-in-out when the live one changes, and applies its noise as a shake.
class CameraBrain : public Behaviour, public FrameSystem {
  public:
    float defaultBlendTime = 2.0f;
    // Scene units of shake per unit of amplitude gain.
    float noiseUnitsPerGain = 0.03f;
    std::vector<VirtualCamera*> cameras;  // the scene's virtual cameras

    VirtualCamera* liveCamera() const { return live_; }
    bool isBlending() const { return blendTime_ < blendDuration_; }
    void AdvanceFrame() override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    VirtualCamera* PickLive() const;
    void Apply(Vec2 position, float size);

    Camera* camera_ = nullptr;
    VirtualCamera* live_ = nullptr;
    Vec2 fromPosition_{};
    float fromSize_ = 5.0f;
    float blendTime_ = 0.0f;
    float blendDuration_ = 0.0f;
    float noiseTime_ = 0.0f;
};

}  // namespace eng
