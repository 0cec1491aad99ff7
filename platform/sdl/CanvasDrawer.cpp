#include "platform/sdl/CanvasDrawer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Registry.h"
#include "platform/sdl/TextureCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace eng {

CanvasDrawer::CanvasDrawer(SDL_Renderer* renderer, TextureCache& textures)
    : renderer_(renderer), textures_(textures), text_(renderer) {
    canvases_.reserve(64);
}

SDL_FRect CanvasDrawer::ToPixels(const Widget::Rect& r) const {
    return {r.x * pixelsPerUnit_, static_cast<float>(height_) - (r.y + r.height) * pixelsPerUnit_,
            r.width * pixelsPerUnit_, r.height * pixelsPerUnit_};
}

void CanvasDrawer::Prepare() {
    std::vector<Text*> texts;
    for (const Canvas* canvas : Registry<Canvas>::all())
        canvas->gameObject().GetComponentsInChildren<Text>(texts, true);
    for (const Text* t : texts) text_.Prepare(*t);
}

void CanvasDrawer::DrawTree(const GameObject& object, const Canvas& canvas) {
    if (!object.activeSelf()) return;
    for (const auto& component : object.components()) {
        const Component* c = component.get();
        if (const auto* nested = dynamic_cast<const Canvas*>(c); nested && nested != &canvas)
            return;  // a canvas of its own, drawn in its own turn
        if (const auto* text = dynamic_cast<const Text*>(c)) {
            if (text->isActiveAndEnabled())
                text_.Draw(*text, ToPixels(text->WorldRect()), pixelsPerUnit_);
        }
    }
    for (const Transform* child : object.transform().children()) DrawTree(child->gameObject(), canvas);
}

void CanvasDrawer::Draw(int height) {
    height_ = height;
    pixelsPerUnit_ = static_cast<float>(height) / Canvas::kReferenceHeight;
    // By sortOrder; equal orders keep their creation order (an insertion, so no buffer).
    canvases_.clear();
    for (const Canvas* canvas : Registry<Canvas>::all()) {
        if (!canvas->IsShown()) continue;
        const auto at = std::upper_bound(
            canvases_.begin(), canvases_.end(), canvas->sortOrder,
            [](int order, const Canvas* other) { return order < other->sortOrder; });
        canvases_.insert(at, canvas);
    }
    for (const Canvas* canvas : canvases_) DrawTree(canvas->gameObject(), *canvas);
}

}  // namespace eng
