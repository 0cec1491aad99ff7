/*
 * Gives each sprite a file path and a key, and moves its pixels between memory and that file.
 * Store writes the rows followed by what TrailerOf makes; Load reads the whole file back and tests
 * it in steps, leaving the checksum over all the rows until last. The two share PathOf, KeyOf,
 * Checksum and the trailer's offsets, so a change to any of these makes files already on disk
 * count as missing, stale or bad. RemoveAllBut works on the folder alone and compares paths as
 * text.
 */
#include "platform/render/SpritePixelCache.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <unordered_set>

#include "platform/render/Sprite.h"
#include "platform/storage/DurableFile.h"

namespace eng {
namespace {

constexpr std::uint8_t kMagic[4] = {'C', 'P', 'X', '1'};
constexpr char kSuffix[] = ".pixels";
// How long a temporary file of a cut-short write must have lain before it is taken as left
// over (a younger one may be another running copy's write).
constexpr int kLeftoverAgeSeconds = 60;
// Larger than any sprite's file; a longer one is damaged and not read at all.
constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

// Shifting fixes the byte order whatever the machine's own: 0x01020304 is stored as 04 03 02 01.
void PutU32(std::uint8_t* out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void PutU64(std::uint8_t* out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t GetU32(const std::uint8_t* in) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return v;
}
std::uint64_t GetU64(const std::uint8_t* in) {
    std::uint64_t v = 0;
    // The cast must come before the shift: a byte alone is promoted to int, which cannot be
    // shifted by 32 or more.
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    return v;
}

// FNV-1a, 64 bits.
class KeyHash {
  public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            h_ ^= bytes[i];
            h_ *= 0x100000001b3ull;
        }
    }
    void Add(std::uint64_t v) {
        std::uint8_t bytes[8];
        PutU64(bytes, v);
        Add(bytes, sizeof bytes);
    }
    // Hashes the float's bits, since converting the number would lose its fraction: pivots of 0.25
    // and 0.5 would both become 0.
    void Add(float v) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v))); }
    std::uint64_t value() const { return h_; }

  private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace

// Drops trailing slashes, since PathOf and RemoveAllBut add their own: "art//" becomes "art". A
// lone "/" is kept.
SpritePixelCache::SpritePixelCache(std::string folder, std::uint64_t artVersion)
    : folder_(std::move(folder)), artVersion_(artVersion) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

bool SpritePixelCache::Open(std::string& why) const {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        why = "cannot make " + folder_ + ": " + error.message();
        return false;
    }
    // An existing folder gives no error above, so its permissions are tested here: writing to add
    // and remove files, searching to reach them.
    if (::access(folder_.c_str(), R_OK | W_OK | X_OK) != 0) {
        why = "cannot use " + folder_ + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

std::string SpritePixelCache::PathOf(const Sprite& sprite) const {
    std::string path = folder_ + '/';
    // Names are the game's own; anything but letters, digits, '.', '-' and '_' is replaced, so
    // that no name reaches outside the folder.
    for (const char ch : sprite.name()) {
        const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                           (ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == '_';
        // Two names can end up with one path, as "a b" and "a_b" do. KeyOf hashes the name
        // unreplaced, so Load finds the other sprite's file stale.
        path += plain ? ch : '_';
    }
    return path + kSuffix;
}

std::uint64_t SpritePixelCache::KeyOf(const Sprite& sprite) const {
    KeyHash hash;
    hash.Add(artVersion_);
    // The length goes in before the characters, so that the name's end cannot be confused with the
    // fields that follow.
    hash.Add(static_cast<std::uint64_t>(sprite.name().size()));
    hash.Add(sprite.name().data(), sprite.name().size());
    hash.Add(static_cast<std::uint64_t>(sprite.widthPx()));
    hash.Add(static_cast<std::uint64_t>(sprite.heightPx()));
    hash.Add(sprite.pivot().x);
    hash.Add(sprite.pivot().y);
    hash.Add(sprite.pixelsPerUnit());
    return hash.value();
}

std::uint64_t SpritePixelCache::Checksum(std::span<const std::uint8_t> bytes) {
    // Eight bytes a step, each mixed in by a multiply and a rotation: fast over megabytes, and
    // any changed, dropped or swapped word changes the sum.
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        // Copied rather than read through a cast pointer, because the span need not be aligned for
        // 64-bit reads.
        std::memcpy(&word, bytes.data() + i, 8);
        h = std::rotl((h ^ word) * 0xff51afd7ed558ccdull, 31);
    }
    // The bytes left over go in singly, with another multiplier: 20 bytes make two words and four
    // single steps.
    for (; i < bytes.size(); ++i) h = std::rotl((h ^ bytes[i]) * 0xc4ceb9fe1a85ec53ull, 17);
    return h ^ (h >> 29);
}

std::array<std::uint8_t, SpritePixelCache::kTrailerBytes> SpritePixelCache::TrailerOf(
    const Image& image, std::uint64_t key) {
    // Load reads these same offsets; the last field, 8 bytes at 24, ends exactly at kTrailerBytes.
    std::array<std::uint8_t, kTrailerBytes> trailer{};
    std::memcpy(trailer.data(), kMagic, 4);
    PutU32(trailer.data() + 4, static_cast<std::uint32_t>(image.width));
    PutU32(trailer.data() + 8, static_cast<std::uint32_t>(image.height));
    PutU32(trailer.data() + 12, 0);
    PutU64(trailer.data() + 16, key);
    PutU64(trailer.data() + 24, Checksum(image.rgba));
    return trailer;
}

std::vector<std::uint8_t> SpritePixelCache::Encode(const Image& image, std::uint64_t key) {
    const auto trailer = TrailerOf(image, key);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(image.rgba.size() + kTrailerBytes);
    bytes.assign(image.rgba.begin(), image.rgba.end());
    bytes.insert(bytes.end(), trailer.begin(), trailer.end());
    return bytes;
}

SpritePixelCache::Loaded SpritePixelCache::Load(const Sprite& sprite) const {
    Loaded loaded;
    const std::string path = PathOf(sprite);
    struct stat info {};
    // Only a file that does not exist is Missing. After any other stat error the read is still
    // tried, and its failure is reported as Bad.
    if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) return loaded;
    const auto fail = [&](Outcome outcome, std::string why) {
        loaded.outcome = outcome;
        loaded.why = std::move(why);
        return loaded;
    };
    std::string whyNot;
    std::optional<std::vector<std::uint8_t>> bytes =
        DurableFile::Read(path, kMaxFileBytes, &whyNot);
    if (!bytes) return fail(Outcome::Bad, "cannot be read: " + whyNot);
    const std::size_t pixelBytes = static_cast<std::size_t>(sprite.widthPx()) *
                                   static_cast<std::size_t>(sprite.heightPx()) * 4;
    const std::size_t size = bytes->size();
    const std::string wrongSize = std::to_string(size) + " bytes where " +
                                  std::to_string(pixelBytes + kTrailerBytes) + " were expected";
    // The trailer is at the end, so a file cut short has none.
    const std::uint8_t* trailer = bytes->data() + size - std::min(size, kTrailerBytes);
    // The length is tested first: for a 10-byte file the pointer above is at the file's start, and
    // comparing further fields would read past its end.
    if (size < kTrailerBytes || std::memcmp(trailer, kMagic, 4) != 0 || GetU32(trailer + 12) != 0)
        return fail(Outcome::Bad,
                    size == pixelBytes + kTrailerBytes ? "its trailer is damaged" : wrongSize);
    const std::uint64_t width = GetU32(trailer + 4), height = GetU32(trailer + 8);
    const std::uint64_t key = GetU64(trailer + 16), checksum = GetU64(trailer + 24);
    // The length is first held against the trailer's own width and height, and only after the key
    // against the sprite's. A whole 2x2 file has 16 + 32 = 48 bytes; if the sprite is now 4x4 (96
    // bytes), it passes here and is reported as Stale by its key, not as Bad.
    if (size != width * height * 4 + kTrailerBytes) return fail(Outcome::Bad, wrongSize);
    if (key != KeyOf(sprite)) return fail(Outcome::Stale, "made for other art or another size");
    if (size != pixelBytes + kTrailerBytes) return fail(Outcome::Bad, wrongSize);
    // Cuts the trailer off, since the checksum covers the rows alone; the same buffer then becomes
    // the image without a copy.
    bytes->resize(pixelBytes);
    if (Checksum(*bytes) != checksum) return fail(Outcome::Bad, "its checksum does not match");
    loaded.outcome = Outcome::Read;
    loaded.image.width = sprite.widthPx();
    loaded.image.height = sprite.heightPx();
    loaded.image.rgba = std::move(*bytes);
    return loaded;
}

bool SpritePixelCache::Store(const Sprite& sprite, const Image& image) const {
    const std::string path = PathOf(sprite);
    DurableFile::RemoveLeftovers(path, kLeftoverAgeSeconds);
    // The rows are written from the image itself: a copy of a big sprite would be as big again.
    const auto trailer = TrailerOf(image, KeyOf(sprite));
    // The spans only point at the image and the trailer, so both must live until the write
    // returns. The trailer goes last, where Load looks for it.
    const std::span<const std::uint8_t> parts[] = {image.rgba, trailer};
    return DurableFile::WriteParts(path, parts);
}

SpritePixelCache::Pruned SpritePixelCache::RemoveAllBut(
    const std::vector<std::string>& kept) const {
    Pruned pruned;
    // Matching is by exact text, so the kept paths must come from PathOf of a cache with the same
    // folder.
    const std::unordered_set<std::string> keep(kept.begin(), kept.end());
    DIR* folder = ::opendir(folder_.c_str());
    if (!folder) {
        pruned.failed = 1;
        pruned.why = folder_ + ": " + std::strerror(errno);
        return pruned;
    }
    // The array's size counts its closing NUL, hence the 1 taken off: seven characters remain.
    const std::string_view suffix(kSuffix, sizeof kSuffix - 1);
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name.size() <= suffix.size() || !name.ends_with(suffix)) continue;
        const std::string path = folder_ + '/' + std::string(name);
        if (keep.contains(path)) continue;
        if (::unlink(path.c_str()) == 0) {
            ++pruned.removed;
        } else if (pruned.failed++ == 0) {
            // The counter is 0 before its increment only at the first failure, so later ones are
            // counted without replacing the reason.
            pruned.why = path + ": " + std::strerror(errno);
        }
    }
    ::closedir(folder);
    return pruned;
}

}  // namespace eng
