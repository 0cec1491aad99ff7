#pragma once

#include <functional>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace eng {
class Button;
class Canvas;
class GameObject;
class Scene;
class UiImage;
}  // namespace eng

// The interface's building blocks: its colours, anchors, text styles, images, canvases, veils,
// pages and labelled buttons, with the hover feedback of the menus. Every screen is built from
// these, so two screens never drift apart in a default.
namespace content::kit {

// Interface colours: steel blues, lab white, hazard yellow, alarm red, emergency amber.
constexpr eng::Color kLabWhite = eng::Color::Hex(0xe8edf2);
constexpr eng::Color kSteelLight = eng::Color::Hex(0xaebbd0);
constexpr eng::Color kSteel = eng::Color::Hex(0x3d4b63);
constexpr eng::Color kNight = eng::Color::Hex(0x1b2330);
constexpr eng::Color kHazard = eng::Color::Hex(0xf2c14e);
constexpr eng::Color kAlarm = eng::Color::Hex(0xe63946);
constexpr eng::Color kAmber = eng::Color::Hex(0xf4a261);

// Anchors in the parent's rect (0 left or bottom, 1 right or top).
constexpr eng::Vec2 kCentre{0.5f, 0.5f};
constexpr eng::Vec2 kTop{0.5f, 1.0f};
constexpr eng::Vec2 kBottom{0.5f, 0.0f};
constexpr eng::Vec2 kLeft{0.0f, 0.5f};
constexpr eng::Vec2 kTopLeft{0.0f, 1.0f};
constexpr eng::Vec2 kTopRight{1.0f, 1.0f};
constexpr eng::Vec2 kBottomLeft{0.0f, 0.0f};
constexpr eng::Vec2 kBottomRight{1.0f, 0.0f};

// How a text looks: canvas units, face, colour, alignment and the drop shadow.
struct TextStyle {
    float size = 36.0f;
    eng::Text::Face face = eng::Text::Face::Bold;
    eng::Color colour = kLabWhite;
    eng::Text::Align align = eng::Text::Align::Center;
    bool shadow = true;
};

// A text on `object` itself (a button's label shares its button's rect).
eng::Text& AddText(eng::GameObject& object, std::string_view text, const TextStyle& style);
// A text on a new child of `parent`, anchored there.
eng::Text& AddText(eng::Scene& scene, eng::GameObject& parent, const char* name,
                   std::string_view text, const TextStyle& style, eng::Vec2 anchor,
                   eng::Vec2 position, eng::Vec2 size);

// An image on a new child of `parent`; with no sprite it is a plain coloured rect.
eng::UiImage& AddImage(eng::Scene& scene, eng::GameObject& parent, const char* name,
                       const char* sprite, eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size);

eng::Canvas& AddCanvas(eng::GameObject& object, int sortOrder, bool enabled);

// A full-screen dark veil under a centred panel; it also keeps taps off whatever is behind.
void AddBackdrop(eng::Scene& scene, eng::GameObject& canvas, float alpha);

// A page: its own canvas at `sortOrder`, hidden, with a veil and a centred panel.
struct Page {
    eng::Canvas* canvas;
    eng::GameObject* panel;
};
Page AddPage(eng::Scene& scene, const char* name, int sortOrder, eng::Vec2 panelSize);

// A painted button ("ui.button" in `tint`) with its label on the same object, so that hiding
// the label's object hides the whole button.
struct LabelledButton {
    eng::Button* button;
    eng::Text* label;
};
LabelledButton AddButton(eng::Scene& scene, eng::GameObject& parent, const char* name,
                         std::string_view label, eng::Color tint, const TextStyle& style,
                         eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size,
                         std::function<void()> onClick);

// Hover feedback: a light label lights up, a dark one (on a hazard-yellow button) keeps its
// colour; both click. The button's own state tint stays for the press only.
void AddTextHover(eng::Button& button);
// An icon button takes the highlight colour itself (or, with keepColours, only clicks).
void AddIconHover(eng::Button& button, bool keepColours);

}  // namespace content::kit
