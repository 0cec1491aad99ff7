#pragma once

#include "platform/core/Behaviour.h"

namespace eng {
class Slider;
class VirtualCamera;
}  // namespace eng

// The display set-up: the gameplay camera's lens by the shape of the screen, and the
// resolution scale with its + and - buttons on the settings screen.
//
// The lens is the smallest that is at least `lensSizeDefault` and keeps everything right of
// `clearFromX` (the player's back and the lanes in front of it) clear of the thumb controls
// on the left, which take `leftControlsWidth` canvas units from the left of the safe area.
// Wide screens keep the default; narrow ones (4:3) zoom out until the aim slider no longer
// covers the player. It is worked out on the first frame and again whenever the screen or its
// safe area changes shape.
class MobileResolutionSetter : public eng::Behaviour {
  public:
    static inline MobileResolutionSetter* _mobileResolutionSetter = nullptr;

    // Scene references and values.
    eng::VirtualCamera* m_cam = nullptr;
    eng::Slider* gfxSettingSlider = nullptr;
    float defaultDpiScaling = 1.0f;
    float minDpi = 0.5f;
    float dpiAdjustIncrements = 0.05f;

    float lensSizeDefault = 5.4f;
    float clearFromX = -7.5f;          // scene units, the camera's x being 0
    float leftControlsWidth = 200.0f;  // canvas units

    // The + and - buttons of the resolution setting.
    void IncreaseDpi();
    void DecreaseDpi();
    // Shows the present resolution scale (the save manager calls it after setting one).
    void UpdateGfxSlider();
    // The lens for a screen of this shape; safeLeft is the safe area's left inset in pixels.
    float LensSizeFor(int width, int height, float safeLeft) const;

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

  private:
    void SetCameraLens();

    int lensWidth_ = 0;
    int lensHeight_ = 0;
    float lensSafeLeft_ = -1.0f;
};
