#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

namespace eng {

class Scene;

class Sprite;

// GPU copies of the sprites, uploaded the first time each one is drawn and kept in this cache's
// own map from sprite to texture (two caches, one per renderer, never share one). Also makes the
// textures the drawers need for themselves: a radial glow for lights and thresholded copies of mask
// sprites.
class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The sprite's texture (painted and uploaded on first use); nullptr if it cannot be made.
    SDL_Texture* Get(const Sprite& sprite);
    // The sprite as a mask: white where its alpha reaches `cutoff`, transparent elsewhere.
    SDL_Texture* GetMask(const Sprite& sprite, float cutoff);
    // Paints and uploads every sprite of the library and the masks of the scene's sprite masks,
    // so that nothing is painted once play has begun.
    void UploadAll(Scene& scene);
    // A white radial gradient, opaque in the middle and clear at the rim.
    SDL_Texture* Glow();

  private:
    struct Entry {
        std::uint32_t serial = 0;  // the sprite's serial when it was uploaded
        SDL_Texture* texture = nullptr;
        SDL_Texture* mask = nullptr;
        float maskCutoff = -1.0f;
        bool failed = false;  // painted empty or refused by the renderer: not tried again
    };

    Entry& EntryFor(const Sprite& sprite);
    SDL_Texture* Upload(int width, int height, const void* rgba);

    SDL_Renderer* renderer_;
    std::unordered_map<const Sprite*, Entry> entries_;
    SDL_Texture* glow_ = nullptr;
};

}  // namespace eng
