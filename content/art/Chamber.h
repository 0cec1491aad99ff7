#pragma once

#include "platform/core/Math.h"

// The containment chamber's art, in its own units: its sprites ("room.chamber", "room.glass",
// "room.glass.broken") pivot at its bottom centre and are kWidth wide at scale 1.
namespace art::chamber {

using eng::Vec2;

constexpr float kWidth = 5.7f;
// The glass opening in the frame: a rounded box.
constexpr Vec2 kOpeningCentre{0.0f, 2.35f};
constexpr Vec2 kOpeningHalf{2.32f, 1.58f};
constexpr float kOpeningRadius = 0.18f;
// Where the smasher's blows land on the glass; the cracks are painted around it.
constexpr Vec2 kImpact{0.45f, 2.3f};

}  // namespace art::chamber
