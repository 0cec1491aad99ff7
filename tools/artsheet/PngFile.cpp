/*
 * Wraps the picture's pixels in an SDL surface without copying them and has SDL_image encode it; a
 * failure at either step is logged and returned as false.
 */
#include "tools/artsheet/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Log.h"

bool PngFile::Save(const eng::Image& image, const std::string& path) {
    // The surface borrows the image's pixels, so the image must outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        eng::Log::Error("artsheet: no surface for %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) eng::Log::Error("artsheet: cannot write %s: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}
