/*
 * Encodes an image to PNG through a custom SDL stream that collects the output in memory, then
 * hands the finished bytes to DurableFile. The stream callbacks share one byte vector through the
 * stream's user pointer, and Save owns that vector for the whole encoding.
 */
#include "tools/common/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/DurableFile.h"

namespace {

// An SDL stream that appends everything written to it to a byte vector.
Sint64 SizeOf(SDL_RWops* rw) {
    return static_cast<Sint64>(
        static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1)->size());
}
// Writes only append, so the position is always the end and both accepted queries return the size.
Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
    // Only asking for the position is supported: the encoder writes straight through.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return SizeOf(rw);
    return SDL_SetError("seeking is not supported");
}
size_t Read(SDL_RWops*, void*, size_t, size_t) {
    SDL_SetError("reading is not supported");
    return 0;
}
size_t Write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), first, first + size * count);
    // SDL counts items, not bytes, so a full write returns count.
    return count;
}
int Close(SDL_RWops* rw) {
    // Frees only the stream; the vector belongs to Save and is still needed after closing.
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

bool PngFile::Save(const eng::Image& image, const std::string& path) {
    // The surface borrows the image's pixels without copying, at four bytes each with no row
    // padding, so the image must outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        eng::Log::Error("png: no surface for %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    std::vector<std::uint8_t> bytes;
    SDL_RWops* stream = SDL_AllocRW();
    bool ok = stream != nullptr;
    if (ok) {
        stream->size = SizeOf;
        stream->seek = Seek;
        stream->read = Read;
        stream->write = Write;
        stream->close = Close;
        stream->type = SDL_RWOPS_UNKNOWN;
        stream->hidden.unknown.data1 = &bytes;
        // The 1 makes SDL_image close the stream, which runs Close, so it must not be freed again
        // here.
        ok = IMG_SavePNG_RW(surface, stream, 1) == 0;
        if (!ok) eng::Log::Error("png: cannot encode %s: %s", path.c_str(), IMG_GetError());
    }
    SDL_FreeSurface(surface);
    // The durable write logs its own failure and removes what it had begun.
    return ok && eng::DurableFile::Write(path, bytes);
}
