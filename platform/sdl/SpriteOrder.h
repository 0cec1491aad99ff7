#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace eng {

class Scene;
class Sprite;

// The order in which a scene wants the pixels of the library's sprites: first those of the
// interface images on its shown canvases, whatever their scale (the urgent ones: the first
// frames wait for them), then those its sprite renderers and masks draw now, then the rest; the
// biggest first within each, so that no big one is left to the end while the other threads idle. It
// needs no renderer: a backend may set the sprites going before its window is open.
struct SpriteOrder {
    // The sprites of the library for which `wanted` holds (every one when it is empty).
    static SpriteOrder Of(Scene& scene, const std::function<bool(const Sprite&)>& wanted = {});

    std::vector<const Sprite*> sprites;
    std::size_t urgent = 0;  // how many lead the order
};

}  // namespace eng
