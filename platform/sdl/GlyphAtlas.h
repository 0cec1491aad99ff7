#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// The DejaVu faces at the sizes texts ask for, with every glyph drawn once into one shared
// texture. The glyphs' coverage is kept as 8-bit alpha; the atlas starts small and grows
// downwards, keeping every glyph where it is, while the texts need more room (1024 wide, up to
// 4096 high; a renderer that cannot make so high a texture wipes the atlas instead). Fonts are
// looked up at run time (CONTAINMENT_FONT_DIR first, then the system's DejaVu folder); without them
// texts are not drawn and one line says so.
class GlyphAtlas {
  public:
    enum Style { kRegular = 0, kBold = 1, kOblique = 2, kBoldOblique = 3 };

    // A glyph's picture in the atlas: a cell as wide as the glyph's rendering and as high as
    // the font, drawn with its top at the line's top.
    struct Glyph {
        SDL_Rect cell{};
        int advance = 0;
        bool drawn = false;  // has a picture (spaces and missing glyphs have none)
    };

    explicit GlyphAtlas(SDL_Renderer* renderer);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // A font of this style and pixel size (opened on first use); -1 when there are no fonts.
    int Font(Style style, int pixelSize);
    // The glyph for a code point (drawn into the atlas on first use).
    const Glyph& GetGlyph(int font, std::uint32_t codePoint);
    int Kerning(int font, std::uint32_t previous, std::uint32_t codePoint);
    int LineSkip(int font) const { return fonts_[font].lineSkip; }

    SDL_Texture* texture() const { return texture_; }
    // Bumped whenever the atlas is wiped to make room; glyph cells from before are stale.
    unsigned generation() const { return generation_; }

  private:
    struct FontEntry {
        Style style;
        int size;
        TTF_Font* font;
        int lineSkip;
        std::array<Glyph, 256> latin;  // code points below 256
        std::vector<std::pair<std::uint32_t, Glyph>> others;
        std::array<bool, 256> latinDone;
    };

    bool LoadFaces();
    void Draw(FontEntry& font, std::uint32_t codePoint, Glyph& glyph);
    // A cell of `w` x `h` on the shelves; false when even the biggest atlas is full.
    bool Place(int w, int h, SDL_Rect& cell);
    // Taller, the glyphs where they were; false at the biggest size or when the renderer cannot
    // make the texture.
    bool Grow();
    // Uploads a rect of the alpha plane as white with that alpha.
    void Upload(const SDL_Rect& rect);
    void Wipe();

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int height_ = 0;                     // the atlas is kAtlasWidth x height_
    std::vector<std::uint8_t> alpha_;    // its coverage, rows top to bottom
    std::vector<std::uint32_t> upload_;  // scratch for Upload
    std::array<std::string, 4> facePaths_;
    bool facesLoaded_ = false;
    bool facesMissing_ = false;
    std::vector<FontEntry> fonts_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    unsigned generation_ = 0;
};

}  // namespace eng
