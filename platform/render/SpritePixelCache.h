#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace eng {

class Sprite;

// Painted sprites kept on disk between runs, so that a start with the same art paints nothing.
// One file a sprite, "<folder>/<sprite name>.pixels": its RGBA rows as Image holds them, then a
// trailer of 32 bytes (all little-endian): "CPX1", width, height, a reserved zero (4 bytes
// each), the sprite's key and a checksum of the rows (8 bytes each). The key is a hash of the
// art's version (which changes whenever the painting code or the compiler does) and of the
// sprite's name, size, pivot and pixels per unit; a file made for another key is stale. Files
// are written durably (DurableFile), so one is either whole or absent; anything else found in
// their place (cut short, the wrong size, a bad trailer or checksum, unreadable) is reported
// and the sprite painted again. Reading and writing touch no shared state: any thread may.
class SpritePixelCache {
  public:
    static constexpr std::size_t kTrailerBytes = 32;

    enum class Outcome {
        Read,     // the pixels came from the file
        Missing,  // no file yet
        Stale,    // a whole file made for other art, another size or another sprite
        Bad,      // a file that cannot be read or is damaged; `why` says how
    };
    struct Loaded {
        Outcome outcome = Outcome::Missing;
        Image image;      // the pixels when Read
        std::string why;  // what was wrong when Stale or Bad
    };

    SpritePixelCache(std::string folder, std::uint64_t artVersion);

    // Makes the folder if it is missing. False, with the reason in `why`, when it cannot be
    // made (a file in its way) or used; the cache is then not to be used.
    bool Open(std::string& why) const;

    const std::string& folder() const { return folder_; }
    std::string PathOf(const Sprite& sprite) const;
    std::uint64_t KeyOf(const Sprite& sprite) const;

    Loaded Load(const Sprite& sprite) const;
    // Writes the sprite's pixels durably; false (with the reason logged) when it cannot.
    bool Store(const Sprite& sprite, const Image& image) const;

    struct Pruned {
        int removed = 0;
        int failed = 0;
        std::string why;  // the first failure's path and reason
    };
    // Removes the folder's sprite files ("*.pixels") but those at these paths (as PathOf gives
    // them): what is left of sprites that are gone or renamed. A file that cannot be removed
    // is counted and left; nothing else in the folder is touched.
    Pruned RemoveAllBut(const std::vector<std::string>& kept) const;

    // What Store writes for these pixels and key (tests build damaged files from it): the rows,
    // then TrailerOf them.
    static std::vector<std::uint8_t> Encode(const Image& image, std::uint64_t key);
    static std::array<std::uint8_t, kTrailerBytes> TrailerOf(const Image& image, std::uint64_t key);
    static std::uint64_t Checksum(std::span<const std::uint8_t> bytes);

  private:
    std::string folder_;
    std::uint64_t artVersion_;
};

}  // namespace eng
