/*
 * Assembles interface objects in a scene and hands back the components a caller goes on to set up.
 * The larger builders are made from the smaller ones: AddPage chains AddCanvas, AddBackdrop and
 * AddImage, and AddButton puts a text on the object that already carries its image. Hover feedback
 * is a separate, later step, because AddTextHover looks at the finished label to choose its
 * behaviour.
 */
#include "content/WidgetKit.h"

#include <utility>

#include "platform/core/Scene.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "ui/ButtonHoverBehaviour.h"
#include "ui/TextHoverBehaviour.h"

namespace content::kit {

eng::Text& AddText(eng::GameObject& object, std::string_view text, const TextStyle& style) {
    eng::Text& widget = object.AddComponent<eng::Text>();
    widget.fontSize = style.size;
    widget.face = style.face;
    widget.color = style.colour;
    widget.align = style.align;
    widget.shadow = style.shadow;
    widget.SetText(text);
    return widget;
}

eng::Text& AddText(eng::Scene& scene, eng::GameObject& parent, const char* name,
                   std::string_view text, const TextStyle& style, eng::Vec2 anchor,
                   eng::Vec2 position, eng::Vec2 size) {
    // Styling is left to the overload above, so a text on a child and a text on the object itself
    // can't come to differ.
    eng::Text& widget = AddText(scene.CreateObject(name, &parent), text, style);
    widget.Anchor(anchor, position, size);
    return widget;
}

eng::UiImage& AddImage(eng::Scene& scene, eng::GameObject& parent, const char* name,
                       const char* sprite, eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size) {
    eng::UiImage& image = scene.CreateObject(name, &parent).AddComponent<eng::UiImage>();
    // Only a null name skips the lookup and leaves the component's own default; an empty string is
    // still looked up.
    if (sprite) image.sprite = &eng::SpriteLibrary::Get(sprite);
    image.Anchor(anchor, position, size);
    return image;
}

eng::Canvas& AddCanvas(eng::GameObject& object, int sortOrder, bool enabled) {
    eng::Canvas& canvas = object.AddComponent<eng::Canvas>();
    canvas.sortOrder = sortOrder;
    canvas.SetEnabled(enabled);
    return canvas;
}

void AddBackdrop(eng::Scene& scene, eng::GameObject& canvas, float alpha) {
    eng::UiImage& veil = scene.CreateObject("Backdrop", &canvas).AddComponent<eng::UiImage>();
    veil.Stretch();
    veil.color = eng::Color{0.0f, 0.0f, 0.0f, alpha};
}

Page AddPage(eng::Scene& scene, const char* name, int sortOrder, eng::Vec2 panelSize) {
    // The page has no parent object, and its canvas starts disabled, so the caller shows it
    // through the returned canvas and adds content under the returned panel.
    eng::GameObject& object = scene.CreateObject(name);
    eng::Canvas& canvas = AddCanvas(object, sortOrder, false);
    AddBackdrop(scene, object, 0.55f);
    eng::UiImage& panel = AddImage(scene, object, "Panel", "ui.panel", kCentre, {}, panelSize);
    return {&canvas, &panel.gameObject()};
}

LabelledButton AddButton(eng::Scene& scene, eng::GameObject& parent, const char* name,
                         std::string_view label, eng::Color tint, const TextStyle& style,
                         eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size,
                         std::function<void()> onClick) {
    eng::GameObject& object = scene.CreateObject(name, &parent);
    eng::UiImage& face = object.AddComponent<eng::UiImage>();
    face.sprite = &eng::SpriteLibrary::Get("ui.button");
    face.color = tint;
    face.Anchor(anchor, position, size);
    // The text must sit on this object, not on a child, because AddTextHover searches only the
    // button's own object for it.
    eng::Text& text = AddText(object, label, style);
    eng::Button& button = object.AddComponent<eng::Button>();
    button.onClick = std::move(onClick);
    return {&button, &text};
}

void AddTextHover(eng::Button& button) {
    button.highlightedColor = eng::Color::White();
    eng::GameObject& object = button.gameObject();
    const eng::Text* label = object.GetComponent<eng::Text>();
    // Light means the channels average above one half: white sums to 3 and passes, while kNight
    // comes to about 0.43 and doesn't. Alpha plays no part, and a button without a text counts as
    // dark. The colour is read once, here, so it must be set before this call.
    const bool light = label && label->color.r + label->color.g + label->color.b > 1.5f;
    if (light) {
        TextHoverBehaviour& hover = object.AddComponent<TextHoverBehaviour>();
        // The callbacks refer to the component itself, so it must stay on the object for as long
        // as the button can call them. Assigning them replaces any hover callbacks set earlier.
        button.onPointerEnter = [&hover] { hover.PointerOver(); };
        button.onPointerExit = [&hover] { hover.PointerExit(); };
        return;
    }
    ButtonHoverBehaviour& hover = object.AddComponent<ButtonHoverBehaviour>();
    hover.dontUseGlobalColours = true;
    button.onPointerEnter = [&hover] { hover.PointerOver(); };
    button.onPointerExit = [&hover] { hover.PointerExit(); };
}

void AddIconHover(eng::Button& button, bool keepColours) {
    button.highlightedColor = eng::Color::White();
    // No label is looked for here, so this also suits a button that has only an image.
    ButtonHoverBehaviour& hover = button.gameObject().AddComponent<ButtonHoverBehaviour>();
    hover.dontUseGlobalColours = keepColours;
    button.onPointerEnter = [&hover] { hover.PointerOver(); };
    button.onPointerExit = [&hover] { hover.PointerExit(); };
}

}  // namespace content::kit
