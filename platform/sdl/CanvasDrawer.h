#pragma once

#include <SDL.h>

#include <array>

#include "platform/sdl/GeometryBatch.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/Widget.h"

namespace eng {

class Scene;

class Graphic;
class TextureCache;

// Draws the shown canvases above the world in the interface's draw order (UiDrawOrder):
// images with their fill and colour, texts, each clipped to the scroll areas around it. What
// shares a texture in a row (texts, images from one atlas page) goes in one geometry call.
class CanvasDrawer {
  public:
    CanvasDrawer(SDL_Renderer* renderer, TextureCache& textures);

    // Whether a plain opaque image of the interface covers the whole frame (the screen fader's
    // black): nothing under it would show, the world included. The next Draw then starts at
    // that image.
    bool FindCover(Scene& scene, int width, int height);
    // Draws into the current target, `height` pixels high, from the cover that FindCover found
    // for this frame (if any) up.
    void Draw(Scene& scene, int height);
    // Makes the cache entries of every text under every canvas, shown or not.
    void Prepare(Scene& scene);
    void Forget() { text_.Forget(); }

    TextRenderer& text() { return text_; }
    const GeometryBatch& batch() const { return batch_; }

    // UiDrawOrder's visitor.
    void Draw(const Graphic& graphic);
    void PushClip(const Widget::Rect& rect);
    void PopClip();

  private:
    static constexpr int kMaxClips = 16;

    SDL_FRect ToPixels(const Widget::Rect& rect) const;
    SDL_FPoint ToPixels(Vec2 canvasPoint) const;
    void DrawImage(const UiImage& image);
    void ApplyClip();
    void SetScale(int height);
    bool Covers(const Graphic& graphic, int width) const;

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    GeometryBatch batch_;
    TextRenderer text_;
    float pixelsPerUnit_ = 1.0f;
    int height_ = 0;
    std::array<SDL_Rect, kMaxClips> clips_{};
    int clipDepth_ = 0;
    int clipOverflow_ = 0;  // pushes beyond kMaxClips, which keep the deepest clip
    int visited_ = 0;       // graphics met so far in this walk
    int cover_ = -1;        // the walk's index of the cover FindCover found, or -1
    int coverWidth_ = 0;    // FindCover's walk: the frame's width, then
    bool finding_ = false;  // FindCover's walk: nothing is drawn
};

}  // namespace eng
