#include "platform/sdl/TextureCache.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpritePixelCache.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiDrawOrder.h"
#include "platform/ui/UiImage.h"

namespace eng {
namespace {

constexpr int kGlowSize = 128;

// The sprites of the interface images shown now, front-most last (UiDrawOrder's visitor).
struct ShownImages {
    std::vector<const Sprite*>& out;
    void Draw(const Graphic& graphic) {
        if (const auto* image = dynamic_cast<const UiImage*>(&graphic))
            if (image->sprite) out.push_back(image->sprite);
    }
    void PushClip(const Widget::Rect&) {}
    void PopClip() {}
};

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer)
    : renderer_(renderer), loader_(std::make_unique<SpriteLoader>()) {
    entries_.reserve(256);
}

void TextureCache::UsePixelCache(std::unique_ptr<SpritePixelCache> cache) {
    pixelCache_ = std::move(cache);
}

TextureCache::~TextureCache() {
    for (auto& [sprite, e] : entries_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        if (e.mask) SDL_DestroyTexture(e.mask);
    }
    if (glow_) SDL_DestroyTexture(glow_);
}

SDL_Texture* TextureCache::Upload(int width, int height, const void* rgba) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

TextureCache::Entry& TextureCache::EntryFor(const Sprite& sprite) {
    Entry& e = entries_[&sprite];
    if (e.serial == sprite.serial()) return e;
    // A sprite made again in place (or new here): what was uploaded for it is stale.
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.mask) SDL_DestroyTexture(e.mask);
    e = Entry{sprite.serial()};
    return e;
}

std::shared_ptr<const Image> TextureCache::PixelsOf(const Sprite& sprite) {
    if (std::shared_ptr<const Image> pixels = loader_->Take(sprite)) return pixels;
    return std::make_shared<const Image>(sprite.Paint());
}

SDL_Texture* TextureCache::UploadMask(const Image& image, float cutoff) {
    if (image.empty()) return nullptr;
    const int threshold = static_cast<int>(std::lround(cutoff * 255.0f));
    std::vector<std::uint8_t> pixels(image.rgba.size());
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const std::uint8_t v = image.rgba[i + 3] >= threshold ? 255 : 0;
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
        pixels[i + 3] = v;
    }
    return Upload(image.width, image.height, pixels.data());
}

void TextureCache::UploadSprite(const Sprite& sprite, Entry& e, const Image& image) {
    if (!image.empty()) e.texture = Upload(image.width, image.height, image.rgba.data());
    if (!e.texture) {
        e.failed = true;
        Log::Warning("sprite '%s' could not be uploaded (%s)", sprite.name().c_str(),
                     image.empty() ? "no pixels" : SDL_GetError());
    }
    if (e.wantedMaskCutoff >= 0.0f && !e.mask) {
        e.mask = UploadMask(image, e.wantedMaskCutoff);
        e.maskCutoff = e.wantedMaskCutoff;
    }
}

SDL_Texture* TextureCache::Get(const Sprite& sprite) {
    Entry& e = EntryFor(sprite);
    if (e.texture || e.failed) return e.texture;
    const std::shared_ptr<const Image> pixels = PixelsOf(sprite);
    UploadSprite(sprite, e, *pixels);
    return e.texture;
}

SDL_Texture* TextureCache::GetMask(const Sprite& sprite, float cutoff) {
    Entry& e = EntryFor(sprite);
    if (e.mask && e.maskCutoff == cutoff) return e.mask;
    e.wantedMaskCutoff = cutoff;
    if (e.mask) SDL_DestroyTexture(e.mask);
    e.mask = nullptr;
    const std::shared_ptr<const Image> pixels = PixelsOf(sprite);
    if (!e.texture && !e.failed)
        UploadSprite(sprite, e, *pixels);  // makes the mask too
    else
        e.mask = UploadMask(*pixels, cutoff);
    e.maskCutoff = cutoff;
    return e.mask;
}

void TextureCache::Begin(Scene& scene) {
    UploadAllBegun();
    std::vector<const Sprite*> shown, drawn;
    ShownImages visitor{shown};
    UiDrawOrder::Visit(scene, visitor);
    std::reverse(shown.begin(), shown.end());
    for (const SpriteRenderer* r : Registry<SpriteRenderer>::Of(scene).all())
        if (r->IsDrawn()) drawn.push_back(r->sprite);
    for (const SpriteMask* mask : Registry<SpriteMask>::Of(scene).all())
        if (mask->sprite) {
            EntryFor(*mask->sprite).wantedMaskCutoff = mask->alphaCutoff;
            drawn.push_back(mask->sprite);
        }
    // Rank 0: shown in the interface now; 1: drawn in the world now; 2: the rest.
    std::unordered_map<const Sprite*, int> rank;
    for (const Sprite* s : drawn) rank.emplace(s, 1);
    for (const Sprite* s : shown) rank[s] = 0;
    std::vector<const Sprite*> order;
    for (const auto& sprite : SpriteLibrary::all()) {
        const Entry& e = EntryFor(*sprite);
        if (!e.texture && !e.failed) order.push_back(sprite.get());
    }
    const auto rankOf = [&rank](const Sprite* s) {
        const auto it = rank.find(s);
        return it == rank.end() ? 2 : it->second;
    };
    // Within a rank the biggest first, so that no big one is left to the end while the other
    // threads idle.
    std::stable_sort(order.begin(), order.end(), [&rankOf](const Sprite* a, const Sprite* b) {
        const int ra = rankOf(a), rb = rankOf(b);
        if (ra != rb) return ra < rb;
        return a->widthPx() * a->heightPx() > b->widthPx() * b->heightPx();
    });
    loader_ = std::make_unique<SpriteLoader>();
    if (pixelCache_) loader_->UseCache(std::make_unique<SpritePixelCache>(*pixelCache_));
    const auto urgent = static_cast<std::size_t>(std::count_if(
        order.begin(), order.end(), [&rankOf](const Sprite* s) { return rankOf(s) == 0; }));
    loader_->Start(order, urgent);
    Glow();
}

bool TextureCache::UploadReady(double seconds) {
    if (loader_->drained()) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::shared_ptr<const Image> pixels;
    do {
        const Sprite* begun = loader_->TakeReady(pixels);
        if (!begun) break;
        // Pixels of a sprite since made again (or removed) are stale.
        const Sprite* sprite = SpriteLibrary::Find(begun->name());
        if (sprite && sprite->serial() == begun->serial()) {
            Entry& e = EntryFor(*sprite);
            if (!e.texture && !e.failed) UploadSprite(*sprite, e, *pixels);
        }
        pixels.reset();
    } while (std::chrono::steady_clock::now() < until);
    return !loader_->drained();
}

void TextureCache::UploadAllBegun() {
    for (const auto& sprite : SpriteLibrary::all())
        if (loader_->Pending(*sprite)) Get(*sprite);
}

SDL_Texture* TextureCache::Glow() {
    if (glow_) return glow_;
    std::vector<std::uint8_t> pixels(kGlowSize * kGlowSize * 4);
    const float centre = (kGlowSize - 1) * 0.5f;
    for (int y = 0; y < kGlowSize; ++y)
        for (int x = 0; x < kGlowSize; ++x) {
            const float d = std::hypot(x - centre, y - centre) / centre;
            const float t = d >= 1.0f ? 0.0f : 1.0f - d;
            std::uint8_t* p = &pixels[(y * kGlowSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(255.0f * t * t));  // soft fall-off
        }
    glow_ = Upload(kGlowSize, kGlowSize, pixels.data());
    return glow_;
}

}  // namespace eng
