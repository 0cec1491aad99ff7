#pragma once

#include "content/art/Paint.h"
#include "content/art/Palette.h"

namespace art {

// How Canvas::Draw paints a shape: its fill, the dark outline around it, and the soft shading
// from the light in the top left: a darker crescent inside the edges that face away from the
// light and a lighter one inside the edges that face it. Widths are in shape units.
struct Style {
    Paint fill = palette::kTintBase;
    eng::Color outline = palette::kInk;
    float outlineWidth = 0.03f;  // about 3 px at 1080p for world art
    float shadow = 0.28f;        // how much the shaded crescent darkens (0 none, 1 black)
    float shadowWidth = 0.10f;
    float highlight = 0.30f;  // how far the lit crescent goes towards white
    float highlightWidth = 0.05f;
    float opacity = 1.0f;

    Style& Fill(Paint p) {
        fill = std::move(p);
        return *this;
    }
    Style& Outline(float width) {
        outlineWidth = width;
        return *this;
    }
    Style& Shade(float amount, float width) {
        shadow = amount;
        shadowWidth = width;
        return *this;
    }
    Style& Light(float amount, float width) {
        highlight = amount;
        highlightWidth = width;
        return *this;
    }
    // The same shading at `factor` times the widths (for art painted in other units).
    Style Sized(float factor) const {
        Style s = *this;
        s.outlineWidth *= factor;
        s.shadowWidth *= factor;
        s.highlightWidth *= factor;
        return s;
    }
};

}  // namespace art
