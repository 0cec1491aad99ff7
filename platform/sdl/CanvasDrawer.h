#pragma once

#include <SDL.h>

#include <vector>

#include "platform/sdl/TextRenderer.h"
#include "platform/ui/Widget.h"

namespace eng {

class Canvas;
class GameObject;
class TextureCache;

// Draws the shown canvases above the world, lowest sortOrder first, each widget tree in
// hierarchy order (an object before its children, children in order).
class CanvasDrawer {
public:
    CanvasDrawer(SDL_Renderer* renderer, TextureCache& textures);

    // Draws into the current target, `height` pixels high.
    void Draw(int height);
    // Makes the cache entries of every text under every canvas, shown or not.
    void Prepare();
    void Forget() { text_.Forget(); }

    TextRenderer& text() { return text_; }

private:
    void DrawTree(const GameObject& object, const Canvas& canvas);
    SDL_FRect ToPixels(const Widget::Rect& rect) const;

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    TextRenderer text_;
    std::vector<const Canvas*> canvases_;
    float pixelsPerUnit_ = 1.0f;
    int height_ = 0;
};

}  // namespace eng
