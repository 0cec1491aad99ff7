#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace eng {

// Every sprite of the game by name. Content registers them once at start-up.
class SpriteLibrary {
  public:
    // Registers (or replaces the painter of) a sprite; returns it.
    static Sprite& Register(std::string name, int widthPx, int heightPx, Vec2 pivot,
                            float pixelsPerUnit, Sprite::Painter painter);
    static const Sprite* Find(std::string_view name);
    // The named sprite, or a visible placeholder with a log line when it is missing.
    static const Sprite& Get(std::string_view name);
    static const std::vector<std::unique_ptr<Sprite>>& all() { return sprites_; }
    static void Clear();

  private:
    static inline std::vector<std::unique_ptr<Sprite>> sprites_;
};

}  // namespace eng
