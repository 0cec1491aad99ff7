#pragma once

#include <string>

#include "platform/render/Image.h"

// Writes a picture as a PNG file: encoded in memory first, then written in one checked piece,
// so that a failed write (a full disk, a missing folder) leaves no half-written file behind.
class PngFile {
  public:
    // False, with a log line saying why, when the file could not be written whole.
    static bool Save(const eng::Image& image, const std::string& path);
};
