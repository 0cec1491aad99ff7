/*
 * Keeps a light's waking colour as hue, saturation and value, and rebuilds the colour from them
 * whenever the flash setting changes. Hue and saturation stay as they were read in Awake, and only
 * the value is scaled. The setting is also written to the global data.
 */
#include "player/FlashIntensityListener.h"

#include <algorithm>
#include <cmath>

#include "core/GameEvents.h"
#include "core/GlobalData.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light2D.h"

namespace {

void RgbToHsv(const eng::Color& c, float& h, float& s, float& v) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float range = max - min;
    v = max;
    s = max > 0.0f ? range / max : 0.0f;
    // A grey has no hue, and going on would divide by a range of zero.
    if (range <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sixths;
    if (max == c.r)
        sixths = (c.g - c.b) / range;
    else if (max == c.g)
        sixths = 2.0f + (c.b - c.r) / range;
    else
        sixths = 4.0f + (c.r - c.g) / range;
    h = sixths / 6.0f;
    // Reds that lean towards blue come out negative. For (1, 0, 0.5) sixths is -0.5 and h about
    // -0.083, which wraps to 0.917.
    if (h < 0.0f) h += 1.0f;
}

// Values above 1 are kept, so a light can be driven brighter than white.
eng::Color HsvToRgb(float h, float s, float v) {
    const float sixths = h * 6.0f;
    // The remainder folds a hue of exactly 1 back into sector 0. A hue of 1/12 gives sector 0 and
    // f 0.5, so at full saturation the result is (v, 0.5v, 0).
    const int sector = static_cast<int>(std::floor(sixths)) % 6;
    const float f = sixths - std::floor(sixths);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

}  // namespace

void FlashIntensityListener::Awake() {
    flashLighting = gameObject().GetComponent<eng::Light2D>();
    if (!flashLighting) return;
    flashColour = flashLighting->color;
    RgbToHsv(flashColour, h, s, v);
    vDefault = v;
    newV = v;
}

void FlashIntensityListener::OnEnable() {
    GameEvents::OnAlterFlash.Subscribe<&FlashIntensityListener::ChangeFlashIntensity>(this);
}

void FlashIntensityListener::OnDisable() {
    GameEvents::OnAlterFlash.Unsubscribe<&FlashIntensityListener::ChangeFlashIntensity>(this);
}

void FlashIntensityListener::ChangeFlashIntensity(float sliderValue) {
    // Scaled from the waking value and not from the current one, so moves of the slider do not add
    // up: with a default of 0.8, 0.5 gives 0.4 and a later 1 gives 0.8 again.
    newV = vDefault * sliderValue;
    if (flashLighting) {
        flashColour = HsvToRgb(h, s, newV);
        flashLighting->color = flashColour;
    }
    if (GlobalData::_globalData) GlobalData::_globalData->currentFlashIntensity = sliderValue;
}
