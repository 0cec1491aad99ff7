#pragma once

#include <SDL.h>

#include <vector>

#include "platform/sdl/GeometryBatch.h"
#include "platform/sdl/GlyphAtlas.h"

namespace eng {

class Text;

// Draws Text widgets from the glyph atlas: lays a text out (rich-text faces, word wrap to the
// widget's width, line breaks, alignment) once per revision and size, then draws the laid-out
// glyphs each frame, its drop shadow first, into a batch shared with what is drawn around the
// texts (so that texts in a row are one geometry call). Drawing allocates nothing.
class TextRenderer {
  public:
    TextRenderer(SDL_Renderer* renderer, GeometryBatch& batch);

    // Draws the text centred vertically in `rect` (pixels, y down); `pixelsPerUnit` converts
    // the text's canvas units.
    void Draw(const Text& text, const SDL_FRect& rect, float pixelsPerUnit);
    // Makes the text's cache entry ahead of play, so that showing it later allocates nothing.
    void Prepare(const Text& text);
    // Drops every cached layout (a new scene).
    void Forget() { layouts_.clear(); }

    // Times a layout has been made, for tests of the cache.
    unsigned layoutsMade() const { return layoutsMade_; }

  private:
    struct Quad {
        float x, y, w, h;  // pixels from the top left of the text block
        SDL_Rect cell;
    };
    struct Layout {
        const Text* text = nullptr;
        unsigned revision = 0;
        int pixelSize = 0;
        int width = 0;
        unsigned generation = 0;
        int style = -1;  // face, alignment and rich text, packed
        bool made = false;
        float height = 0.0f;
        std::vector<Quad> quads;
    };

    Layout& Find(const Text& text);
    void Lay(const Text& text, Layout& layout, bool retried = false);
    void Emit(const Layout& layout, float dx, float dy, SDL_Color color);

    SDL_Renderer* renderer_;
    GlyphAtlas atlas_;
    std::vector<Layout> layouts_;
    GeometryBatch& batch_;
    unsigned layoutsMade_ = 0;
};

}  // namespace eng
