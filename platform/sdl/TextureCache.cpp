/*
 * Moves sprite pixels from the background loader, or from painting on the spot, into textures, and
 * remembers for each sprite where they went. Begin records wanted masks, reserves page places and
 * starts the loader; UploadReady then drains it in time slices, while Get and GetMask fetch a
 * sprite that is needed sooner. These paths meet in UploadSprite, which tries the reserved place
 * first and a separate texture second. An entry with neither a region nor the failed flag still
 * has work to do, and EntryFor must come first, since it discards what belongs to an older serial.
 */
#include "platform/sdl/TextureCache.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpritePixelCache.h"
#include "platform/sdl/AtlasLayout.h"
#include "platform/sdl/SpriteOrder.h"

namespace eng {
namespace {

constexpr int kGlowSize = 128;
// Each picture in a page has its edge repeated once round it: linear filtering at its edge
// then sees what it would at the edge of a texture of its own.
constexpr int kBorder = 1;

// The image with its edge pixels repeated `kBorder` times round it, into `out`.
void Bordered(const Image& image, std::vector<std::uint8_t>& out) {
    // A 3 by 2 image becomes 5 by 4, or 80 bytes.
    const int w = image.width + 2 * kBorder, h = image.height + 2 * kBorder;
    out.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // Rows outside the image read its nearest row: for height 2, output rows 0 to 3 read 0, 0,
        // 1, 1. The image needs at least one row, as clamp wants its bounds in order. Corners come
        // out right because the border rows get side pixels too.
        const int from = std::clamp(y - kBorder, 0, image.height - 1);
        std::uint8_t* row = &out[static_cast<std::size_t>(y) * w * 4];
        std::memcpy(row + kBorder * 4, image.Pixel(0, from), image.width * 4);
        for (int k = 0; k < kBorder; ++k) {
            std::memcpy(row + k * 4, image.Pixel(0, from), 4);
            std::memcpy(row + (kBorder + image.width + k) * 4, image.Pixel(image.width - 1, from),
                        4);
        }
    }
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer)
    : renderer_(renderer), loader_(std::make_unique<SpriteLoader>()) {
    entries_.reserve(256);
    SDL_RendererInfo info;
    // A reported maximum of 0 gives no limit to apply, so the default page side stays. Limits of
    // 1024 by 4096 give pages of 1024.
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0)
        pageSide_ = std::min({kPageSide, info.max_texture_width, info.max_texture_height});
}

void TextureCache::UsePixelCache(std::unique_ptr<SpritePixelCache> cache) {
    pixelCache_ = std::move(cache);
}

TextureCache::~TextureCache() {
    // Entries placed in a page share its texture, so only textures marked as their own are
    // destroyed here; the pages follow once each below.
    for (auto& [sprite, e] : entries_) {
        if (e.ownTexture) SDL_DestroyTexture(e.region.texture);
        if (e.mask) SDL_DestroyTexture(e.mask);
    }
    for (const Page& page : pages_)
        if (page.texture) SDL_DestroyTexture(page.texture);
    if (glow_) SDL_DestroyTexture(glow_);
}

SDL_Texture* TextureCache::Upload(int width, int height, const void* rgba) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return nullptr;
    if (rgba) SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

TextureCache::Entry& TextureCache::EntryFor(const Sprite& sprite) {
    // References into an unordered_map survive later insertions, so callers may hold an entry
    // while others are added.
    Entry& e = entries_[&sprite];
    if (e.serial == sprite.serial()) return e;
    // A sprite made again in place (or new here): what was uploaded for it is stale (its place
    // in a page stays unused).
    if (e.ownTexture) SDL_DestroyTexture(e.region.texture);
    if (e.mask) SDL_DestroyTexture(e.mask);
    // The reset also clears the failed flag, the page place and the wanted mask cutoff, so a
    // sprite made again gets a fresh try.
    e = Entry{};
    e.serial = sprite.serial();
    return e;
}

std::shared_ptr<const Image> TextureCache::PixelsOf(const Sprite& sprite) {
    if (std::shared_ptr<const Image> pixels = loader_->Take(sprite)) return pixels;
    return std::make_shared<const Image>(sprite.Paint());
}

SDL_Texture* TextureCache::UploadMask(const Image& image, float cutoff) {
    if (image.empty()) return nullptr;
    // The cutoff is turned into a byte once: 0.5 gives 127.5, rounded to 128, so alpha 128 is kept
    // and 127 is not.
    const int threshold = static_cast<int>(std::lround(cutoff * 255.0f));
    std::vector<std::uint8_t> pixels(image.rgba.size());
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const std::uint8_t v = image.rgba[i + 3] >= threshold ? 255 : 0;
        // Colour is white even where alpha is 0, so linear filtering across the mask's edge blends
        // alpha only and brings in no dark fringe.
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
        pixels[i + 3] = v;
    }
    return Upload(image.width, image.height, pixels.data());
}

void TextureCache::UploadSprite(const Sprite& sprite, Entry& e, const Image& image) {
    // The place was sized from the sprite's declared size. Pixels of another size would spill onto
    // neighbours or leave gaps, so they go to a texture of their own.
    SDL_Texture* page = e.page >= 0 && image.width == e.place.w && image.height == e.place.h
                            ? PageTexture(e.page)
                            : nullptr;
    if (page) {
        std::vector<std::uint8_t> bordered;
        Bordered(image, bordered);
        // The place is the picture without its border, so the upload starts one pixel up and left:
        // a 30 by 20 picture at 10, 10 fills a 32 by 22 rectangle at 9, 9.
        const SDL_Rect rect{e.place.x - kBorder, e.place.y - kBorder, image.width + 2 * kBorder,
                            image.height + 2 * kBorder};
        int pw = 1, ph = 1;
        SDL_QueryTexture(page, nullptr, nullptr, &pw, &ph);
        // The region is set only when the copy succeeds; otherwise it stays empty and the separate
        // texture below is tried.
        if (SDL_UpdateTexture(page, &rect, bordered.data(), rect.w * 4) == 0) {
            const float w = static_cast<float>(pw), h = static_cast<float>(ph);
            e.region = TextureRegion{page, e.place.x / w, e.place.y / h,
                                     (e.place.x + image.width) / w, (e.place.y + image.height) / h};
        }
    }
    if (!e.region && !image.empty()) {
        e.region.texture = Upload(image.width, image.height, image.rgba.data());
        e.ownTexture = e.region.texture != nullptr;
    }
    if (!e.region) {
        e.failed = true;
        Log::Warning("sprite '%s' could not be uploaded (%s)", sprite.name().c_str(),
                     image.empty() ? "no pixels" : SDL_GetError());
    }
    // The mask is made while the pixels are at hand; later it would mean getting them again. A
    // negative cutoff means that no mask is wanted.
    if (e.wantedMaskCutoff >= 0.0f && !e.mask) {
        e.mask = UploadMask(image, e.wantedMaskCutoff);
        e.maskCutoff = e.wantedMaskCutoff;
    }
}

TextureRegion TextureCache::Get(const Sprite& sprite) {
    Entry& e = EntryFor(sprite);
    // A failed sprite returns its empty region at once instead of being painted again on each
    // call.
    if (e.region || e.failed) return e.region;
    const std::shared_ptr<const Image> pixels = PixelsOf(sprite);
    UploadSprite(sprite, e, *pixels);
    return e.region;
}

void TextureCache::Reserve(const std::vector<const Sprite*>& sprites) {
    std::vector<const Sprite*> placed;
    std::vector<AtlasLayout::Size> sizes;
    for (const Sprite* sprite : sprites) {
        // EntryFor also drops stale entries, so a sprite made again is seen here as having no
        // place.
        const Entry& e = EntryFor(*sprite);
        if (e.region || e.failed || e.page >= 0) continue;
        if (sprite->widthPx() > kLargestInPage || sprite->heightPx() > kLargestInPage) continue;
        placed.push_back(sprite);
        // Both lists grow together: index i means the same sprite in `placed`, `sizes` and the
        // layout's places.
        sizes.push_back({sprite->widthPx(), sprite->heightPx()});
    }
    const AtlasLayout layout = AtlasLayout::Pack(sizes, pageSide_, kBorder);
    // The pages' textures are made when the first picture goes into each (not before the first
    // frame, which draws none of them under the launch's black).
    const int first = static_cast<int>(pages_.size());
    for (const AtlasLayout::Size& size : layout.pages) pages_.push_back({nullptr, size, false});
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const AtlasLayout::Place& at = layout.places[i];
        // A sprite the layout found no room for keeps page -1 and later gets its own texture.
        if (at.page < 0) continue;
        Entry& e = entries_[placed[i]];
        // The layout counts its pages from 0, while pages_ may hold earlier ones: with two there
        // already, its page 0 becomes index 2.
        e.page = first + at.page;
        e.place = SDL_Rect{at.x, at.y, sizes[i].width, sizes[i].height};
    }
}

SDL_Texture* TextureCache::PageTexture(int index) {
    Page& page = pages_[static_cast<std::size_t>(index)];
    // A refusal is remembered as well, so the renderer is not asked again for each sprite of that
    // page.
    if (!page.tried) {
        page.tried = true;
        page.texture = Upload(page.size.width, page.size.height, nullptr);
    }
    return page.texture;
}

SDL_Texture* TextureCache::GetMask(const Sprite& sprite, float cutoff) {
    Entry& e = EntryFor(sprite);
    if (e.mask && e.maskCutoff == cutoff) return e.mask;
    // Set before UploadSprite runs, which reads it to make the mask along with the picture.
    e.wantedMaskCutoff = cutoff;
    // One mask is kept per sprite, so asking for another cutoff ends the life of the texture
    // returned before. The pointer must be cleared too, as UploadSprite makes a mask only where
    // there is none.
    if (e.mask) SDL_DestroyTexture(e.mask);
    e.mask = nullptr;
    const std::shared_ptr<const Image> pixels = PixelsOf(sprite);
    if (!e.region && !e.failed)
        UploadSprite(sprite, e, *pixels);  // makes the mask too
    else
        e.mask = UploadMask(*pixels, cutoff);
    e.maskCutoff = cutoff;
    return e.mask;
}

void TextureCache::Begin(Scene& scene) {
    // A loader handed over for this scene already has its sprites going.
    const bool begunHere = continuing_ == &scene;
    // A handover counts for one Begin only; a later one for the same scene starts its own loader.
    continuing_ = nullptr;
    // The present loader is replaced further down, so what it still has pending is uploaded first.
    if (!begunHere) UploadAllBegun();
    // Cutoffs are noted before this scene's sprites are uploaded, so that their masks come from
    // the same pixels.
    for (const SpriteMask* mask : Registry<SpriteMask>::Of(scene).all())
        if (mask->sprite) EntryFor(*mask->sprite).wantedMaskCutoff = mask->alphaCutoff;
    // Places have to be reserved before the uploads: a sprite uploaded while its page is still -1
    // gets a separate texture.
    std::vector<const Sprite*> coming;
    for (const auto& sprite : SpriteLibrary::all()) {
        const Entry& e = EntryFor(*sprite);
        if (!e.region && !e.failed) coming.push_back(sprite.get());
    }
    // Their places in the atlas pages are known from their sizes: each one's pixels go there
    // as they come.
    Reserve(coming);
    if (!begunHere) {
        const SpriteOrder order = SpriteOrder::Of(scene, [this](const Sprite& s) {
            const Entry& e = EntryFor(s);
            return !e.region && !e.failed;
        });
        loader_ = std::make_unique<SpriteLoader>();
        // The loader takes ownership of a copy, leaving the original for the loader of the next
        // Begin.
        if (pixelCache_) loader_->UseCache(std::make_unique<SpritePixelCache>(*pixelCache_));
        // True only when no sprite was filtered out above, so that the loader is given the whole
        // library.
        if (order.sprites.size() == SpriteLibrary::all().size()) loader_->PruneWhenDone();
        loader_->Start(order.sprites, order.urgent);
    }
    Glow();
}

void TextureCache::Continue(std::unique_ptr<SpriteLoader> loader, const Scene& scene) {
    // Must come before the old loader is replaced, as its pending sprites are fetched through it.
    UploadAllBegun();
    loader_ = std::move(loader);
    // Kept only to be compared by address in Begin, never followed.
    continuing_ = &scene;
}

bool TextureCache::UploadReady(double seconds) {
    if (loader_->drained()) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::shared_ptr<const Image> pixels;
    // The clock is read after a sprite, so one is handled even with a budget of 0, and the last
    // may overrun it: with 4 ms and uploads of 1.5 ms, the third ends the loop at 4.5 ms.
    do {
        const Sprite* begun = loader_->TakeReady(pixels);
        // Nothing is ready yet, so the frame goes on instead of waiting for the loader.
        if (!begun) break;
        // Pixels of a sprite since made again (or removed) are stale.
        const Sprite* sprite = SpriteLibrary::Find(begun->name());
        if (sprite && sprite->serial() == begun->serial()) {
            Entry& e = EntryFor(*sprite);
            // Get may have uploaded the sprite already.
            if (!e.region && !e.failed) UploadSprite(*sprite, e, *pixels);
        }
        // Lets go of these pixels before the next are taken, so this loop does not hold on to two
        // images at once.
        pixels.reset();
    } while (std::chrono::steady_clock::now() < until);
    return !loader_->drained();
}

void TextureCache::UploadAllBegun() {
    // Get does the waiting, and its upload fills the entry just as a draw would.
    for (const auto& sprite : SpriteLibrary::all())
        if (loader_->Pending(*sprite)) Get(*sprite);
}

SDL_Texture* TextureCache::Glow() {
    if (glow_) return glow_;
    std::vector<std::uint8_t> pixels(kGlowSize * kGlowSize * 4);
    // With 128 pixels the middle lies at 63.5, between the two central ones, which keeps the glow
    // symmetric.
    const float centre = (kGlowSize - 1) * 0.5f;
    for (int y = 0; y < kGlowSize; ++y)
        for (int x = 0; x < kGlowSize; ++x) {
            const float d = std::hypot(x - centre, y - centre) / centre;
            // Without the stop at 0 the square below would light the corners: there d is about
            // 1.41, and (-0.41) squared would give an alpha near 44. Halfway out, t is 0.5 and the
            // alpha 64.
            const float t = d >= 1.0f ? 0.0f : 1.0f - d;
            std::uint8_t* p = &pixels[(y * kGlowSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(255.0f * t * t));  // soft fall-off
        }
    glow_ = Upload(kGlowSize, kGlowSize, pixels.data());
    return glow_;
}

}  // namespace eng
