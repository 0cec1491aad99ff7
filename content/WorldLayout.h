#pragma once

#include "platform/core/Math.h"

// Where things are in the room, in scene units. The gameplay camera looks at the origin and
// shows 10.8 units of height (16:9 shows 19.2 units of width; 4:3 14.4; 21:9 25.2); art is
// painted at 100 pixels per unit. y grows upwards.
namespace layout {

constexpr float kPixelsPerUnit = 100.0f;

// Cameras: the gameplay framing and the menu framing, which puts the containment chamber (its
// middle is at x 5.75, y 1.55) in the middle of the picture, a little low to leave the title
// room above it (content/HomeLayout.h lays the home screen out round it).
constexpr eng::Vec2 kGameplayCamera{0.0f, 0.0f};
constexpr float kGameplayLens = 5.4f;
constexpr eng::Vec2 kMenuCamera{5.75f, 1.95f};
constexpr float kMenuLens = 4.8f;

// The floor runs from the bottom of the view up to the foot of the back wall.
constexpr float kFloorTop = -0.6f;
// The outer wall: its foot is the catwalk, its top leaves the screen.
constexpr float kCatwalkY = 1.0f;
constexpr float kOuterWallBottom = 1.6f;
// Wall attackers walk to the player's x, like every creature, and strike the wall there: the
// crack opens above the player.
constexpr eng::Vec2 kCrackCentre{-6.2f, 2.7f};

// The player stands on the left, feet on the middle lane's depth.
constexpr eng::Vec2 kPlayerFeet{-6.6f, -2.6f};

// Lanes by depth: 0 far (highest, smallest), 1 middle, 2 near (lowest, in front).
constexpr int kLaneCount = 3;
constexpr float kLaneFeetY[kLaneCount] = {-1.0f, -2.4f, -3.8f};
constexpr float kLaneScale[kLaneCount] = {0.8f, 0.9f, 1.0f};
// Enemies appear beyond the right edge of the widest supported view (21:9 is 12.6 wide per side).
constexpr float kSpawnX = 13.5f;

// Wall attackers walk the catwalk from the right to the crack.
constexpr eng::Vec2 kUsdSpawn{13.5f, kCatwalkY};
constexpr float kUsdScale = 0.75f;

// The containment chamber with its glass, right of centre behind the lanes.
constexpr float kChamberLeft = 3.0f;
constexpr float kChamberRight = 8.5f;

}  // namespace layout
