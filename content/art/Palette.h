#pragma once

#include "platform/core/Math.h"

// The game's colours. Room: steel blues, lab white, hazard yellow, alarm red, emergency amber.
// Creatures are tinted at run time; their parts are painted in the neutral greys below so the
// tint keeps its hue. Everything gets the same dark ink outline.
namespace art::palette {

using eng::Color;

constexpr Color kSteelDark = Color::Hex(0x1b2330);
constexpr Color kSteel = Color::Hex(0x2a3547);
constexpr Color kSteelLight = Color::Hex(0x3d4b63);
constexpr Color kSteelPale = Color::Hex(0x5a6b86);
constexpr Color kLabWhite = Color::Hex(0xe8edf2);
constexpr Color kHazard = Color::Hex(0xf2c14e);
constexpr Color kHazardDark = Color::Hex(0x1a1a1f);
constexpr Color kAlarm = Color::Hex(0xe63946);
constexpr Color kAmber = Color::Hex(0xf4a261);

constexpr Color kInk = Color::Hex(0x10141c);
constexpr Color kWhite = Color::White();
constexpr Color kClear = Color{1.0f, 1.0f, 1.0f, 0.0f};

// Tintable parts: near white in the light, mid grey in the shade.
constexpr Color kTintBase = Color::Hex(0xf2f2f2);

// Creature tints (the game picks them at run time; the art sheets use them for previews).
constexpr Color kToxic = Color::Hex(0x7ae582);
constexpr Color kMagenta = Color::Hex(0xd65db1);
constexpr Color kCyan = Color::Hex(0x4cc9f0);
constexpr Color kOrange = Color::Hex(0xf4a261);
constexpr Color kViolet = Color::Hex(0x9d4edd);

// The character's own colours (hair and skin are tinted at run time).
constexpr Color kSuit = Color::Hex(0x31506e);
constexpr Color kSuitDark = Color::Hex(0x22384f);
constexpr Color kVest = Color::Hex(0x3a4250);
constexpr Color kBoot = Color::Hex(0x2b2b33);
constexpr Color kGunMetal = Color::Hex(0x3b4250);
constexpr Color kGunDark = Color::Hex(0x23272f);
constexpr Color kWood = Color::Hex(0x8a5a3b);

// Outside at night.
constexpr Color kNightTop = Color::Hex(0x0b1026);
constexpr Color kNightLow = Color::Hex(0x2b2f5a);
constexpr Color kCityLight = Color::Hex(0xffd27a);

// Glass of the containment chamber.
constexpr Color kGlass = Color::Hex(0x9fd8ef);

}  // namespace art::palette
