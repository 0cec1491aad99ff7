#pragma once

#include <SDL.h>

namespace eng {

// Where a picture lies in a texture, in texture coordinates (0 to 1 across the texture): the
// whole texture, or a sprite's place in an atlas page. No texture: nothing to draw.
struct TextureRegion {
    SDL_Texture* texture = nullptr;
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;

    explicit operator bool() const { return texture != nullptr; }
};

}  // namespace eng
