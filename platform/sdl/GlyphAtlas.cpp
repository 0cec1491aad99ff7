/*
 * Renders glyphs with SDL_ttf on first use and packs them on shelves in one texture, whose
 * coverage is also kept in alpha_. GetGlyph looks in the font's cache; on a miss, Draw renders the
 * glyph, Place finds it a cell, and Upload copies that cell from alpha_ to the texture. When the
 * shelves run out, Place calls Grow, which makes a taller texture and refills it from alpha_. If
 * that fails, Draw wipes the atlas for all fonts and tries again. Users must drop stored cells
 * when generation() changes, and read texture() again after new glyphs, as growing replaces it.
 */
#include "platform/sdl/GlyphAtlas.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Log.h"

namespace eng {
namespace {

// The atlas keeps its width and grows downwards, by at least a band of rows and at most half
// again, so that it stays near what the texts use (a played game fills about 1024 x 560).
constexpr int kAtlasWidth = 1024;
constexpr int kFirstAtlasHeight = 256;
constexpr int kGrowthRows = 256;
constexpr int kMaxAtlasHeight = 4096;
// One free column and row after each cell keeps linear filtering at a glyph's edge from picking up
// its neighbour.
constexpr int kPadding = 1;
// Pixels converted for the texture at a time (a 256 KiB scratch).
constexpr int kUploadPixels = 64 * 1024;
// In the order of Style, which is used to index the paths found for these names.
constexpr const char* kFaceFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                       "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
constexpr const char* kSystemFontDirs[] = {"/usr/share/fonts/truetype/dejavu",
                                           "/usr/share/fonts/dejavu", "/usr/local/share/fonts"};

bool FileExists(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    SDL_RWclose(file);
    return true;
}

}  // namespace

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer) : renderer_(renderer) {
    if (TTF_Init() != 0) Log::Error("text: SDL_ttf failed to start (%s)", TTF_GetError());
    // Up to 32 fonts can be opened without moving the entries, each of which holds 256 glyphs
    // inline and may have references out from GetGlyph.
    fonts_.reserve(32);
}

GlyphAtlas::~GlyphAtlas() {
    // Fonts have to be closed while SDL_ttf is still running, so before TTF_Quit.
    for (FontEntry& f : fonts_) TTF_CloseFont(f.font);
    if (texture_) SDL_DestroyTexture(texture_);
    TTF_Quit();
}

bool GlyphAtlas::LoadFaces() {
    // Both outcomes are remembered: after a failure the folders are not searched again, and the
    // error is logged once.
    if (facesLoaded_) return true;
    if (facesMissing_) return false;
    std::vector<std::string> dirs;
    if (const char* own = std::getenv("CONTAINMENT_FONT_DIR")) dirs.emplace_back(own);
    for (const char* dir : kSystemFontDirs) dirs.emplace_back(dir);
    // Each face is looked up by itself and the first folder that has it wins, so the four may come
    // from different folders.
    for (int face = 0; face < 4; ++face)
        for (const std::string& dir : dirs) {
            const std::string path = dir + "/" + kFaceFiles[face];
            if (FileExists(path)) {
                facePaths_[face] = path;
                break;
            }
        }
    if (facePaths_[kRegular].empty()) {
        facesMissing_ = true;
        Log::Error(
            "text: DejaVuSans.ttf not found (install fonts-dejavu-core); texts are not drawn");
        return false;
    }
    // A missing face falls back to the regular one.
    for (std::string& path : facePaths_)
        if (path.empty()) path = facePaths_[kRegular];
    // With height_ still 0, this makes the first texture.
    if (!Grow()) {
        facesMissing_ = true;
        Log::Error("text: no glyph texture (%s); texts are not drawn", SDL_GetError());
        return false;
    }
    facesLoaded_ = true;
    return true;
}

bool GlyphAtlas::Grow() {
    // The heights go 256, 512, 768, 1152, 1728, 2592, 3888 and 4096. At 4096 the result is no
    // taller, which ends the growth.
    const int height =
        height_ == 0 ? kFirstAtlasHeight
                     : std::min(kMaxAtlasHeight, height_ + std::max(kGrowthRows, height_ / 2));
    if (height <= height_) return false;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, kAtlasWidth, height);
    // The old texture is still in place here, so a failure leaves the atlas as it was.
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Rows are added at the bottom: the glyphs' rows stay as they are.
    const std::size_t pixels = static_cast<std::size_t>(kAtlasWidth) * height;
    // Reserving first asks for just this size, where resize alone may take spare room. Only the
    // added rows are filled with 0.
    alpha_.reserve(pixels);
    alpha_.resize(pixels, 0);
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = texture;
    const int old = height_;
    height_ = height;
    // Glyph cells are in pixels, so they stay valid; only the texture is new.
    Upload(SDL_Rect{0, 0, kAtlasWidth, height});
    if (old > 0) Log::Info("text: glyph atlas grown to %dx%d", kAtlasWidth, height);
    return true;
}

void GlyphAtlas::Upload(const SDL_Rect& rect) {
    // In bands of rows: the whole atlas, after it grows, goes through a scratch no larger than
    // a band (a full-size one would be kept as large as the texture itself).
    const int bandRows = std::max(1, std::min(rect.h, kUploadPixels / std::max(1, rect.w)));
    upload_.resize(static_cast<std::size_t>(rect.w) * bandRows);
    for (int top = 0; top < rect.h; top += bandRows) {
        const SDL_Rect band{rect.x, rect.y + top, rect.w, std::min(bandRows, rect.h - top)};
        for (int y = 0; y < band.h; ++y) {
            // Rows in alpha_ lie a whole atlas width apart, while those in the scratch are packed
            // at the band's width, hence the pitch of band.w * 4 below.
            const std::uint8_t* a =
                &alpha_[static_cast<std::size_t>(band.y + y) * kAtlasWidth + band.x];
            std::uint32_t* out = &upload_[static_cast<std::size_t>(y) * band.w];
            for (int x = 0; x < band.w; ++x)
                out[x] = static_cast<std::uint32_t>(a[x]) << 24 | 0xffffffu;
        }
        SDL_UpdateTexture(texture_, &band, upload_.data(), band.w * 4);
    }
}

// Each pass ends with a cell, a taller atlas or failure, so the loop stops. The caller must make
// sure that the glyph with its padding is no wider than the atlas, as Draw does.
bool GlyphAtlas::Place(int w, int h, SDL_Rect& cell) {
    for (;;) {
        // With the shelf at x 1010, a glyph 20 wide would end at 1031 with its padding, so it
        // starts the next shelf. If the full shelf is at y 0 and 24 high, the new one is at y 25.
        if (shelfX_ + w + kPadding > kAtlasWidth) {
            shelfX_ = 0;
            shelfY_ += shelfHeight_ + kPadding;
            shelfHeight_ = 0;
        }
        if (shelfY_ + h + kPadding <= height_) break;
        if (!Grow()) return false;
        // A bigger atlas: the shelf that did not fit the row may take the glyph after all.
    }
    cell = SDL_Rect{shelfX_, shelfY_, w, h};
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

int GlyphAtlas::Font(Style style, int pixelSize) {
    if (!LoadFaces()) return -1;
    // Clamped before the search, so that sizes out of range share one entry: 2 and 3 both give the
    // font of size 4.
    pixelSize = std::clamp(pixelSize, 4, 400);
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i].style == style && fonts_[i].size == pixelSize) return static_cast<int>(i);
    TTF_Font* font = TTF_OpenFont(facePaths_[style].c_str(), pixelSize);
    if (!font) {
        Log::Error("text: cannot open %s (%s)", facePaths_[style].c_str(), TTF_GetError());
        // A style that does not open is replaced by the regular face at the same size; stopping at
        // the regular face ends the recursion.
        if (style == kRegular) return -1;
        return Font(kRegular, pixelSize);
    }
    FontEntry& entry = fonts_.emplace_back();
    entry.style = style;
    entry.size = pixelSize;
    entry.font = font;
    entry.lineSkip = TTF_FontLineSkip(font);
    entry.latinDone.fill(false);
    return static_cast<int>(fonts_.size() - 1);
}

void GlyphAtlas::Wipe() {
    // The fonts share one texture and its shelves, so all their caches must go together, or some
    // would point at cells given to other glyphs.
    for (FontEntry& f : fonts_) {
        f.latinDone.fill(false);
        f.others.clear();
    }
    std::fill(alpha_.begin(), alpha_.end(), 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
    Log::Info("text: glyph atlas full; redrawing glyphs");
}

void GlyphAtlas::Draw(FontEntry& font, std::uint32_t codePoint, Glyph& glyph) {
    // Reset first, so that an early return leaves a glyph without a picture. Once the metrics are
    // read, the advance stays even if nothing is drawn, and the text keeps its spacing.
    glyph = Glyph{};
    int minX, maxX, minY, maxY, advance;
    if (TTF_GlyphMetrics32(font.font, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return;
    glyph.advance = advance;
    if (codePoint == ' ' || maxX <= minX) return;
    SDL_Surface* surface =
        TTF_RenderGlyph32_Blended(font.font, codePoint, SDL_Color{255, 255, 255, 255});
    if (!surface) return;
    // In this format the alpha is the top byte of each pixel, which the copy below relies on.
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    const int w = argb ? argb->w : 0, h = argb ? argb->h : 0;
    // A glyph too big for even an empty atlas is turned away here; otherwise it would cause a wipe
    // and still find no place.
    if (w > 0 && h > 0 && w + kPadding <= kAtlasWidth && h + kPadding <= kMaxAtlasHeight) {
        SDL_Rect cell{};
        bool placed = Place(w, h, cell);
        if (!placed) {
            Wipe();
            // The shelves are empty now, but this can still fail if the renderer refuses the
            // height needed; the glyph then has only its advance.
            placed = Place(w, h, cell);
        }
        if (placed) {
            // Blended glyphs are white: the alpha is all there is to keep.
            for (int y = 0; y < h; ++y) {
                // Rows are stepped in bytes by the surface's pitch, which may be more than w * 4.
                const auto* row = reinterpret_cast<const std::uint32_t*>(
                    static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
                std::uint8_t* a =
                    &alpha_[static_cast<std::size_t>(cell.y + y) * kAtlasWidth + cell.x];
                for (int x = 0; x < w; ++x) a[x] = static_cast<std::uint8_t>(row[x] >> 24);
            }
            glyph.cell = cell;
            // Upload reads alpha_, so the coverage must be copied there first.
            Upload(cell);
            glyph.drawn = true;
        }
    }
    // Without a conversion both pointers name the same surface, which must be freed only once.
    if (argb && argb != surface) SDL_FreeSurface(argb);
    SDL_FreeSurface(surface);
}

// `font` must be an index that Font returned, not its -1. Copy the glyph if it is needed for long:
// for code points from 256 up, a later call may move or clear the list that the reference points
// into.
const GlyphAtlas::Glyph& GlyphAtlas::GetGlyph(int font, std::uint32_t codePoint) {
    FontEntry& f = fonts_[font];
    if (codePoint < 256) {
        if (!f.latinDone[codePoint]) {
            Draw(f, codePoint, f.latin[codePoint]);
            f.latinDone[codePoint] = true;  // after drawing: a wipe while drawing clears the flags
        }
        return f.latin[codePoint];
    }
    for (auto& [cp, glyph] : f.others)
        if (cp == codePoint) return glyph;
    // Drawn into a local because a wipe inside Draw empties `others`; the glyph joins the list
    // only afterwards.
    Glyph glyph;
    Draw(f, codePoint, glyph);
    f.others.emplace_back(codePoint, glyph);
    return f.others.back().second;
}

// Asks SDL_ttf on each call and caches nothing; `font` is held to the same rule as in GetGlyph.
int GlyphAtlas::Kerning(int font, std::uint32_t previous, std::uint32_t codePoint) {
    return TTF_GetFontKerningSizeGlyphs32(fonts_[font].font, previous, codePoint);
}

}  // namespace eng
