#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "platform/core/Log.h"

namespace eng {

Sprite& SpriteLibrary::Register(std::string name, int widthPx, int heightPx, Vec2 pivot,
                                float pixelsPerUnit, Sprite::Painter painter) {
    for (auto& sprite : sprites_)
        if (sprite->name() == name) {
            *sprite = Sprite(std::move(name), widthPx, heightPx, pivot, pixelsPerUnit,
                             std::move(painter));
            return *sprite;
        }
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
                const bool on = ((x / 8) + (y / 8)) % 2 == 0;
                p[0] = on ? 255 : 0;
                p[1] = 0;
                p[2] = on ? 255 : 0;
                p[3] = 255;
            }
    });
}

void SpriteLibrary::PaintAll() {
    std::vector<const Sprite*> todo;
    for (const auto& sprite : sprites_)
        if (!sprite->painted()) todo.push_back(sprite.get());
    // Biggest first, so that no big one is left to the end while the other threads idle.
    std::stable_sort(todo.begin(), todo.end(), [](const Sprite* a, const Sprite* b) {
        return a->widthPx() * a->heightPx() > b->widthPx() * b->heightPx();
    });
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < todo.size(); i = next++) todo[i]->image();
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helpers = std::min<std::size_t>(cores - 1, todo.size());
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    try {
        for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    } catch (const std::system_error&) {
        // No threads here (a single-threaded build): this thread paints the rest.
    }
    work();
    for (std::thread& t : threads) t.join();
}

void SpriteLibrary::Clear() {
    sprites_.clear();
}

}  // namespace eng
