#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/sdl/TextureRegion.h"

namespace eng {

class Scene;

class Sprite;
struct Image;

// GPU copies of the sprites, kept in this cache's own map from sprite to texture region (two
// caches, one per renderer, never share one). Places in a few atlas pages are kept for the
// small sprites ahead of their pixels (from their sizes alone), and each sprite's pixels go to
// its place when they are uploaded, so that drawers can draw runs of them in one call; a large
// sprite, or one without a place kept, gets a texture of its own. Also makes the textures the
// drawers need for themselves: a radial glow for lights and thresholded copies of mask sprites.
class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Atlas pages are at most this wide and high (less where the renderer's textures are);
    // sprites larger than kLargestInPage either way get textures of their own (few are drawn
    // together, and a page would waste more room round them than a texture of their own).
    static constexpr int kPageSide = 2048;
    static constexpr int kLargestInPage = 512;

    // Where the sprite's picture is (painted and uploaded on first use); no texture if it
    // cannot be made.
    TextureRegion Get(const Sprite& sprite);
    // The sprite as a mask: white where its alpha reaches `cutoff`, transparent elsewhere.
    SDL_Texture* GetMask(const Sprite& sprite, float cutoff);
    // Keeps places in new atlas pages for these sprites (those with none and not uploaded yet),
    // packed together: their pixels go there when they are uploaded.
    void Reserve(const std::vector<const Sprite*>& sprites);
    // Paints and uploads every sprite of the library and the masks of the scene's sprite masks,
    // so that nothing is painted once play has begun.
    void UploadAll(Scene& scene);
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // A white radial gradient, opaque in the middle and clear at the rim.
    SDL_Texture* Glow();

  private:
    struct Entry {
        std::uint32_t serial = 0;     // the sprite's serial when it was uploaded
        TextureRegion region;         // where its pixels are, once uploaded
        bool ownTexture = false;      // region.texture is the sprite's alone, not an atlas page
        SDL_Texture* page = nullptr;  // the atlas page kept for it, if any
        SDL_Rect place{};             // and where in that page
        SDL_Texture* mask = nullptr;
        float maskCutoff = -1.0f;
        bool failed = false;  // painted empty or refused by the renderer: not tried again
    };

    Entry& EntryFor(const Sprite& sprite);
    SDL_Texture* MakeTexture(int width, int height, const void* rgba);
    // Puts the painted pixels in the sprite's place or a texture of its own.
    void UploadPixels(const Sprite& sprite, Entry& e, const Image& image);

    SDL_Renderer* renderer_;
    std::unordered_map<const Sprite*, Entry> entries_;
    std::vector<SDL_Texture*> pages_;
    int pageSide_ = kPageSide;
    SDL_Texture* glow_ = nullptr;
};

}  // namespace eng
