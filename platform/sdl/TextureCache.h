#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/SpriteLoader.h"
#include "platform/sdl/AtlasLayout.h"
#include "platform/sdl/TextureRegion.h"

namespace eng {

class Scene;
class SpritePixelCache;
struct Image;

// GPU copies of the sprites, kept in this cache's own map from sprite to texture region (two
// caches, one per renderer, never share one). Places in a few atlas pages are kept for the
// small sprites ahead of their pixels (from their sizes alone), and each sprite's pixels go to
// its place when they are uploaded, so that drawers can draw runs of them in one call; a large
// sprite, or one without a place kept, gets a texture of its own. Begin sets every sprite of the
// library going in the background (SpriteLoader), those the scene shows first at the front;
// UploadReady uploads what has come, between frames; a sprite drawn before it has come is waited
// for (Get), never drawn missing. Each sprite's pixels are let go once uploaded. Also makes the
// textures the drawers need for themselves: a radial glow for lights and thresholded copies of mask
// sprites.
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

    // Where painted pixels are kept between runs (none by default); set before Begin.
    void UsePixelCache(std::unique_ptr<SpritePixelCache> cache);
    // Sets every sprite of the library that has no texture going, in the scene's SpriteOrder,
    // and keeps their places in the atlas pages. Work begun for another scene is finished
    // first.
    void Begin(Scene& scene);
    // Takes a loader already started for this scene (SpriteOrder::Of it, every sprite of the
    // library, before this cache's renderer existed): the next Begin for it starts no other.
    void Continue(std::unique_ptr<SpriteLoader> loader, const Scene& scene);
    // Uploads the pixels that have come, for about this long (at least one sprite when any
    // has come); true while sprites are still to come.
    bool UploadReady(double seconds);
    // Waits for and uploads every sprite begun (tools that must not time their frames with
    // uploads in them).
    void UploadAllBegun();
    const SpriteLoader& loader() const { return *loader_; }
    // Lets a loader handed over with its painting held back go on (SpriteLoader).
    void ReleasePainting() { loader_->ReleasePainting(); }

    // Where the sprite's picture is (waited for, or painted here, when it has not come yet); no
    // texture if it cannot be made.
    TextureRegion Get(const Sprite& sprite);
    // The sprite as a mask: white where its alpha reaches `cutoff`, transparent elsewhere.
    SDL_Texture* GetMask(const Sprite& sprite, float cutoff);
    // Keeps places in new atlas pages for these sprites (those with none and not uploaded yet),
    // packed together: their pixels go there when they are uploaded.
    void Reserve(const std::vector<const Sprite*>& sprites);
    // A white radial gradient, opaque in the middle and clear at the rim.
    SDL_Texture* Glow();

  private:
    struct Entry {
        std::uint32_t serial = 0;  // the sprite's serial when it was uploaded
        TextureRegion region;      // where its pixels are, once uploaded
        bool ownTexture = false;   // region.texture is the sprite's alone, not an atlas page
        int page = -1;             // the atlas page kept for it (pages_), if any
        SDL_Rect place{};          // and where in that page
        SDL_Texture* mask = nullptr;
        float maskCutoff = -1.0f;
        float wantedMaskCutoff = -1.0f;  // a scene's mask asks for it: made with the texture
        bool failed = false;  // painted empty or refused by the renderer: not tried again
    };

    Entry& EntryFor(const Sprite& sprite);
    // A texture of these pixels (none: left unset).
    SDL_Texture* Upload(int width, int height, const void* rgba);
    // The sprite's pixels: from the loader when it has them coming, else painted here.
    std::shared_ptr<const Image> PixelsOf(const Sprite& sprite);
    void UploadSprite(const Sprite& sprite, Entry& e, const Image& image);
    SDL_Texture* UploadMask(const Image& image, float cutoff);

    SDL_Renderer* renderer_;
    std::unordered_map<const Sprite*, Entry> entries_;
    std::unique_ptr<SpritePixelCache> pixelCache_;
    std::unique_ptr<SpriteLoader> loader_;
    const Scene* continuing_ = nullptr;  // the scene a loader handed over was started for
    struct Page {
        SDL_Texture* texture;  // made when the first picture goes in
        AtlasLayout::Size size;
        bool tried;  // made, or refused by the renderer
    };
    // The page's texture, made now if it is not yet; none if the renderer refuses it (its
    // sprites then get textures of their own).
    SDL_Texture* PageTexture(int index);

    std::vector<Page> pages_;
    int pageSide_ = kPageSide;
    SDL_Texture* glow_ = nullptr;
};

}  // namespace eng
