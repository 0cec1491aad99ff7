#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/sdl/TextureRegion.h"

namespace eng {

class Scene;

class Sprite;

// GPU copies of the sprites, kept in this cache's own map from sprite to texture region (two
// caches, one per renderer, never share one). Sprites uploaded together are packed into a few
// atlas pages, so that drawers can draw runs of them in one call; a sprite first drawn later, or
// too large for a page, gets a texture of its own. Also makes the textures the drawers need for
// themselves: a radial glow for lights and thresholded copies of mask sprites.
class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Atlas pages are at most this wide and high (less where the renderer's textures are).
    static constexpr int kPageSide = 2048;

    // Where the sprite's picture is (painted and uploaded on first use); no texture if it
    // cannot be made.
    TextureRegion Get(const Sprite& sprite);
    // The sprite as a mask: white where its alpha reaches `cutoff`, transparent elsewhere.
    SDL_Texture* GetMask(const Sprite& sprite, float cutoff);
    // Paints these sprites (those not uploaded yet) and uploads them packed into atlas pages,
    // letting each painted image go once its pixels are in a texture.
    void Upload(const std::vector<const Sprite*>& sprites);
    // Paints and uploads every sprite of the library and the masks of the scene's sprite masks,
    // so that nothing is painted once play has begun.
    void UploadAll(Scene& scene);
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // A white radial gradient, opaque in the middle and clear at the rim.
    SDL_Texture* Glow();

  private:
    struct Entry {
        std::uint32_t serial = 0;  // the sprite's serial when it was uploaded
        TextureRegion region;
        bool ownTexture = false;  // region.texture is the sprite's alone, not an atlas page
        SDL_Texture* mask = nullptr;
        float maskCutoff = -1.0f;
        bool failed = false;  // painted empty or refused by the renderer: not tried again
    };

    Entry& EntryFor(const Sprite& sprite);
    SDL_Texture* MakeTexture(int width, int height, const void* rgba);

    SDL_Renderer* renderer_;
    std::unordered_map<const Sprite*, Entry> entries_;
    std::vector<SDL_Texture*> pages_;
    int pageSide_ = kPageSide;
    SDL_Texture* glow_ = nullptr;
};

}  // namespace eng
