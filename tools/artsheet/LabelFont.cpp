/*
 * Renders text with SDL_ttf into a temporary picture and blends that onto the target through
 * Blitter. A font that fails to load is logged and leaves font_ null, after which Width gives 0
 * and Write draws nothing, so callers can go on without text.
 */
#include "tools/artsheet/LabelFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/Log.h"
#include "tools/artsheet/Blitter.h"

LabelFont::LabelFont(const std::string& path, int size) {
    // SDL_ttf is started by the first font that needs it; later ones find it running.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        eng::Log::Error("artsheet: no text: %s", TTF_GetError());
        return;
    }
    font_ = TTF_OpenFont(path.c_str(), size);
    if (!font_) eng::Log::Error("artsheet: cannot open font %s: %s", path.c_str(), TTF_GetError());
}

LabelFont::~LabelFont() {
    if (font_) TTF_CloseFont(font_);
}

int LabelFont::Width(const std::string& text) const {
    int w = 0, h = 0;
    if (font_) TTF_SizeUTF8(font_, text.c_str(), &w, &h);
    return w;
}

void LabelFont::Write(eng::Image& target, const std::string& text, int x, int y, eng::Color color,
                      bool centred, bool shadow) const {
    if (!font_ || text.empty()) return;
    // White glyphs let the tint in Draw set the final colour, so one rendering serves both shadow
    // and text.
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return;
    // RGBA32 means the bytes lie as r, g, b, a in memory on any byte order, as Blitter reads them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return;
    eng::Image glyphs(rgba->w, rgba->h);
    // Copied row by row because the surface's pitch may be larger than its width times four.
    for (int row = 0; row < rgba->h; ++row)
        SDL_memcpy(glyphs.Pixel(0, row),
                   static_cast<std::uint8_t*>(rgba->pixels) + row * rgba->pitch,
                   static_cast<std::size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    Blitter::Placement place;
    place.at = {static_cast<float>(centred ? x - glyphs.width / 2 : x), static_cast<float>(y)};
    // The shadow goes first so the text covers it, and the offset is taken back before the text is
    // drawn.
    if (shadow) {
        place.tint = {0.0f, 0.0f, 0.0f, 0.7f};
        place.at += eng::Vec2{2.0f, 2.0f};
        Blitter::Draw(target, glyphs, place);
        place.at -= eng::Vec2{2.0f, 2.0f};
    }
    place.tint = color;
    Blitter::Draw(target, glyphs, place);
}
