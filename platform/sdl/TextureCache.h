#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/SpriteLoader.h"

namespace eng {

class Scene;
class SpritePixelCache;
struct Image;

// GPU copies of the sprites, kept in this cache's own map from sprite to texture (two caches,
// one per renderer, never share one). Begin sets every sprite of the library going in the
// background (SpriteLoader), those the scene shows first at the front; UploadReady uploads what
// has come, between frames; a sprite drawn before it has come is waited for (Get), never drawn
// missing. Each sprite's pixels are let go once uploaded. Also makes the textures the drawers
// need for themselves: a radial glow for lights and thresholded copies of mask sprites.
class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Where painted pixels are kept between runs (none by default); set before Begin.
    void UsePixelCache(std::unique_ptr<SpritePixelCache> cache);
    // Sets every sprite of the library that has no texture going, in this order: those of
    // the interface images the scene shows now, then those of its drawn sprite renderers and
    // masks, then the rest; the biggest first within each. Work begun for another scene is
    // finished first.
    void Begin(Scene& scene);
    // Uploads the pixels that have come, for about this long (at least one sprite when any
    // has come); true while sprites are still to come.
    bool UploadReady(double seconds);
    // Waits for and uploads every sprite begun (tools that must not time their frames with
    // uploads in them).
    void UploadAllBegun();
    const SpriteLoader& loader() const { return *loader_; }

    // The sprite's texture (waited for, or painted here, when it has not come yet); nullptr if
    // it cannot be made.
    SDL_Texture* Get(const Sprite& sprite);
    // The sprite as a mask: white where its alpha reaches `cutoff`, transparent elsewhere.
    SDL_Texture* GetMask(const Sprite& sprite, float cutoff);
    // A white radial gradient, opaque in the middle and clear at the rim.
    SDL_Texture* Glow();

  private:
    struct Entry {
        std::uint32_t serial = 0;  // the sprite's serial when it was uploaded
        SDL_Texture* texture = nullptr;
        SDL_Texture* mask = nullptr;
        float maskCutoff = -1.0f;
        float wantedMaskCutoff = -1.0f;  // a scene's mask asks for it: made with the texture
        bool failed = false;  // painted empty or refused by the renderer: not tried again
    };

    Entry& EntryFor(const Sprite& sprite);
    SDL_Texture* Upload(int width, int height, const void* rgba);
    // The sprite's pixels: from the loader when it has them coming, else painted here.
    std::shared_ptr<const Image> PixelsOf(const Sprite& sprite);
    void UploadSprite(const Sprite& sprite, Entry& e, const Image& image);
    SDL_Texture* UploadMask(const Image& image, float cutoff);

    SDL_Renderer* renderer_;
    std::unordered_map<const Sprite*, Entry> entries_;
    std::unique_ptr<SpritePixelCache> pixelCache_;
    std::unique_ptr<SpriteLoader> loader_;
    SDL_Texture* glow_ = nullptr;
};

}  // namespace eng
