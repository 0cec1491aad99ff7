#pragma once

#include <string>

#include "platform/render/Image.h"

// Writes a picture as a PNG file (SDL2_image).
class PngFile {
  public:
    static bool Save(const eng::Image& image, const std::string& path);
};
