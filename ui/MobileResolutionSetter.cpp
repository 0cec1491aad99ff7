/*
 * Fits the camera lens to the screen and steps the resolution scale. Start sets both up, and
 * Update compares the screen with the last measured shape and recomputes the lens only on a
 * difference. The scale itself lives in eng::Screen; the buttons change it there and then refresh
 * the slider.
 */
#include "ui/MobileResolutionSetter.h"

#include <algorithm>
#include <cmath>

#include "audio/UiSoundsManager.h"
#include "platform/camera/Screen.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"

namespace {

// Stops float error from building up over repeated 0.05 steps.
float RoundToHundredths(float v) {
    return std::round(v * 100.0f) / 100.0f;
}

void PlaySelectSound() {
    if (UiSoundsManager::_uiSoundsManager) UiSoundsManager::_uiSoundsManager->PlaySelectSound();
}

}  // namespace

void MobileResolutionSetter::Awake() {
    eng::ClaimSingleton(_mobileResolutionSetter, this);
}

void MobileResolutionSetter::OnDestroy() {
    eng::ReleaseSingleton(_mobileResolutionSetter, this);
}

void MobileResolutionSetter::Start() {
    SetCameraLens();
    UpdateGfxSlider();
}

void MobileResolutionSetter::Update() {
    if (eng::Screen::width() != lensWidth_ || eng::Screen::height() != lensHeight_ ||
        eng::Screen::safeArea().x != lensSafeLeft_)
        SetCameraLens();
}

float MobileResolutionSetter::LensSizeFor(int width, int height, float safeLeft) const {
    if (width <= 0 || height <= 0) return lensSizeDefault;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // With lens s the view is 2s high and 2s * aspect wide, and a canvas unit is 2s / 1080 of
    // a scene unit: the controls reach s * (2 * controls / 1080) into the view from its left
    // edge at -s * aspect. They stay left of clearFromX when
    //     s * (aspect - 2 * controls / 1080) >= -clearFromX.
    const float controls =
        safeLeft * eng::Canvas::kReferenceHeight / static_cast<float>(height) + leftControlsWidth;
    // With the default values and no inset, 16:9 gives 1.778 - 0.370 = 1.407, and 7.5 / 1.407 =
    // 5.33, so the default 5.4 wins. 4:3 gives 0.963 and a lens of about 7.79.
    const float room = aspect - 2.0f * controls / eng::Canvas::kReferenceHeight;
    // Here the controls reach the middle of the view or beyond, where no lens size can satisfy the
    // condition; dividing would give an infinite or negative size.
    if (room <= 0.0f) return lensSizeDefault;
    return std::max(lensSizeDefault, -clearFromX / room);
}

void MobileResolutionSetter::SetCameraLens() {
    // Remembered even when no camera is set, so Update doesn't repeat the work each frame.
    lensWidth_ = eng::Screen::width();
    lensHeight_ = eng::Screen::height();
    lensSafeLeft_ = eng::Screen::safeArea().x;
    if (m_cam) m_cam->orthographicSize = LensSizeFor(lensWidth_, lensHeight_, lensSafeLeft_);
}

void MobileResolutionSetter::IncreaseDpi() {
    const float factor = eng::Screen::resolutionScale();
    // At the limit a press does nothing, not even play the sound.
    if (factor >= 1.0f) return;
    eng::Screen::SetResolutionScale(
        std::min(1.0f, RoundToHundredths(factor + dpiAdjustIncrements)));
    PlaySelectSound();
    UpdateGfxSlider();
}

void MobileResolutionSetter::DecreaseDpi() {
    const float factor = eng::Screen::resolutionScale();
    if (factor <= minDpi) return;
    // The last step is cut short at the limit: with the defaults, 0.52 goes to 0.5, not 0.47.
    eng::Screen::SetResolutionScale(
        std::max(minDpi, RoundToHundredths(factor - dpiAdjustIncrements)));
    PlaySelectSound();
    UpdateGfxSlider();
}

void MobileResolutionSetter::UpdateGfxSlider() {
    // Set without notifying, so showing the value doesn't set off the slider's own change
    // handling.
    if (gfxSettingSlider) gfxSettingSlider->SetValueWithoutNotify(eng::Screen::resolutionScale());
}
