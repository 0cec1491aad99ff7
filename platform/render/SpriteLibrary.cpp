/*
 * Stores sprites by name and finds them by linear search. A missing name requested through Get is
 * registered as a placeholder, so later requests find it and the warning is logged once per name.
 * Pointers handed out last until Clear.
 */
#include "platform/render/SpriteLibrary.h"

#include "platform/core/Log.h"

namespace eng {

Sprite& SpriteLibrary::Register(std::string name, int widthPx, int heightPx, Vec2 pivot,
                                float pixelsPerUnit, Sprite::Painter painter) {
    // Assigning in place keeps existing pointers to this sprite valid, while its serial changes.
    for (auto& sprite : sprites_)
        if (sprite->name() == name) {
            *sprite = Sprite(std::move(name), widthPx, heightPx, pivot, pixelsPerUnit,
                             std::move(painter));
            return *sprite;
        }
    // Each sprite has its own allocation, so growing the vector does not move it.
    sprites_.push_back(std::make_unique<Sprite>(std::move(name), widthPx, heightPx, pivot,
                                                pixelsPerUnit, std::move(painter)));
    return *sprites_.back();
}

const Sprite* SpriteLibrary::Find(std::string_view name) {
    for (auto& sprite : sprites_)
        if (sprite->name() == name) return sprite.get();
    return nullptr;
}

const Sprite& SpriteLibrary::Get(std::string_view name) {
    if (const Sprite* sprite = Find(name)) return *sprite;
    Log::Warning("sprite '%.*s' is missing; drawing a placeholder", static_cast<int>(name.size()),
                 name.data());
    return Register(std::string(name), 32, 32, {0.5f, 0.5f}, 100.0f, [](Image& image) {
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                std::uint8_t* p = image.Pixel(x, y);
                // Squares of 8 pixels alternate: x 0 to 7 in the top row is magenta, x 8 to 15
                // black.
                const bool on = ((x / 8) + (y / 8)) % 2 == 0;
                p[0] = on ? 255 : 0;
                p[1] = 0;
                p[2] = on ? 255 : 0;
                p[3] = 255;
            }
    });
}

void SpriteLibrary::Clear() {
    sprites_.clear();
}

}  // namespace eng
