#include "platform/sdl/TextureCache.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteMask.h"

namespace eng {
namespace {

constexpr int kGlowSize = 128;

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    entries_.reserve(256);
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

SDL_Texture* TextureCache::Get(const Sprite& sprite) {
    Entry& e = EntryFor(sprite);
    if (e.texture || e.failed) return e.texture;
    const Image& image = sprite.image();
    if (!image.empty()) e.texture = Upload(image.width, image.height, image.rgba.data());
    if (!e.texture) {
        e.failed = true;
        Log::Warning("sprite '%s' could not be uploaded (%s)", sprite.name().c_str(),
                     image.empty() ? "no pixels" : SDL_GetError());
    }
    return e.texture;
}

SDL_Texture* TextureCache::GetMask(const Sprite& sprite, float cutoff) {
    Entry& e = EntryFor(sprite);
    if (e.mask && e.maskCutoff == cutoff) return e.mask;
    if (e.mask) SDL_DestroyTexture(e.mask);
    e.mask = nullptr;
    e.maskCutoff = cutoff;
    const Image& image = sprite.image();
    if (image.empty()) return nullptr;
    const int threshold = static_cast<int>(std::lround(cutoff * 255.0f));
    std::vector<std::uint8_t> pixels(image.rgba.size());
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const std::uint8_t v = image.rgba[i + 3] >= threshold ? 255 : 0;
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
        pixels[i + 3] = v;
    }
    e.mask = Upload(image.width, image.height, pixels.data());
    return e.mask;
}

void TextureCache::UploadAll(Scene& scene) {
    SpriteLibrary::PaintAll();
    for (const SpriteMask* mask : Registry<SpriteMask>::Of(scene).all())
        if (mask->sprite) GetMask(*mask->sprite, mask->alphaCutoff);
    // Each texture holds its pixels from now on: the painted image goes at once, so the
    // images and their textures are never all in memory together.
    for (const auto& sprite : SpriteLibrary::all()) {
        Get(*sprite);
        sprite->ReleaseImage();
    }
    Glow();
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
