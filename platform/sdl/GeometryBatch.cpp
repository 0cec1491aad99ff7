#include "platform/sdl/GeometryBatch.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace eng {

GeometryBatch::GeometryBatch(std::size_t capacity) : capacity_(capacity) {
    vertices_.reserve(capacity);
    indices_.reserve(capacity * 3);
}

void GeometryBatch::Begin(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode blend,
                          int vertices) {
    if (texture != texture_ || blend != blend_ ||
        vertices_.size() + static_cast<std::size_t>(vertices) > capacity_)
        Flush(renderer);
    // The target cannot change while triangles are queued: its size is read once a batch.
    if (clipToTarget_ && vertices_.empty()) SDL_RenderGetViewport(renderer, &viewport_);
    texture_ = texture;
    blend_ = blend;
}

bool GeometryBatch::ClipToViewport(SDL_FRect& dst, float& u0, float& u1, float& v0,
                                   float& v1) const {
    if (!clipToTarget_ || viewport_.w <= 0 || viewport_.h <= 0) return true;
    const float width = static_cast<float>(viewport_.w), height = static_cast<float>(viewport_.h);
    const float left = std::max(dst.x, 0.0f), right = std::min(dst.x + dst.w, width);
    const float top = std::max(dst.y, 0.0f), bottom = std::min(dst.y + dst.h, height);
    if (left >= right || top >= bottom) return false;
    if (left == dst.x && right == dst.x + dst.w && top == dst.y && bottom == dst.y + dst.h)
        return true;
    // The picture's coordinates run linearly across the rectangle: they are cut where it is
    // cut, and an edge that is not cut keeps its own exactly (SDL refuses coordinates even a
    // rounding past the picture's).
    const auto cut = [](float from, float to, float length, float start, float end, float a,
                        float b) {
        const float per = (b - a) / length;
        float ca = start > from ? a + (start - from) * per : a;
        float cb = end < to ? b - (to - end) * per : b;
        ca = std::clamp(ca, std::min(a, b), std::max(a, b));
        cb = std::clamp(cb, std::min(a, b), std::max(a, b));
        return std::pair{ca, cb};
    };
    std::tie(u0, u1) = cut(dst.x, dst.x + dst.w, dst.w, left, right, u0, u1);
    std::tie(v0, v1) = cut(dst.y, dst.y + dst.h, dst.h, top, bottom, v0, v1);
    dst = SDL_FRect{left, top, right - left, bottom - top};
    return true;
}

void GeometryBatch::AddQuad(SDL_Renderer* renderer, const TextureRegion& region,
                            SDL_BlendMode blend, SDL_Color color, const SDL_FRect& dst,
                            double angle, SDL_FPoint centre, bool flipX, bool flipY) {
    if (!region) return;
    Begin(renderer, region.texture, blend, 4);
    float u0 = flipX ? region.u1 : region.u0, u1 = flipX ? region.u0 : region.u1;
    float v0 = flipY ? region.v1 : region.v0, v1 = flipY ? region.v0 : region.v1;
    SDL_FRect place = dst;
    if (angle == 0.0 && !ClipToViewport(place, u0, u1, v0, v1)) return;
    // The corners relative to the centre, turned, then put back.
    const float cx = place.x + centre.x, cy = place.y + centre.y;
    const float left = place.x - cx, right = place.x + place.w - cx;
    const float top = place.y - cy, bottom = place.y + place.h - cy;
    float s = 0.0f, c = 1.0f;
    if (angle != 0.0) {
        const double radians = angle * (M_PI / 180.0);
        s = static_cast<float>(std::sin(radians));
        c = static_cast<float>(std::cos(radians));
    }
    const auto corner = [&](float x, float y, float u, float v) {
        return SDL_Vertex{{c * x - s * y + cx, s * x + c * y + cy}, color, {u, v}};
    };
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back(corner(left, top, u0, v0));
    vertices_.push_back(corner(right, top, u1, v0));
    vertices_.push_back(corner(right, bottom, u1, v1));
    vertices_.push_back(corner(left, bottom, u0, v1));
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
}

void GeometryBatch::AddFan(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode blend,
                           const SDL_Vertex* vertices, int count) {
    if (count < 3) return;
    Begin(renderer, texture, blend, count);
    const int base = static_cast<int>(vertices_.size());
    // A plain four-cornered fan goes in from its top-left corner: the software renderer then
    // fills it as one rectangle, where two triangles would each blend through a scratch
    // surface as large as their bounds.
    int first = 0;
    if (!texture && count == 4)
        for (int i = 1; i < 4; ++i)
            if (vertices[i].position.x + vertices[i].position.y <
                vertices[first].position.x + vertices[first].position.y)
                first = i;
    vertices_.insert(vertices_.end(), vertices + first, vertices + count);
    vertices_.insert(vertices_.end(), vertices, vertices + first);
    for (int i = 1; i + 1 < count; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
}

void GeometryBatch::AddTriangles(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode blend,
                                 const SDL_Vertex* vertices, int count, const int* indices,
                                 int indexCount) {
    if (count < 3 || indexCount < 3) return;
    Begin(renderer, texture, blend, count);
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

void GeometryBatch::Flush(SDL_Renderer* renderer) {
    if (indices_.empty()) return;
    if (texture_) {
        // The vertices carry the tint: whatever tint the texture was left with must not apply.
        SDL_SetTextureColorMod(texture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture_, 255);
        SDL_SetTextureBlendMode(texture_, blend_);
    } else {
        SDL_SetRenderDrawBlendMode(renderer, blend_);
    }
    SDL_RenderGeometry(renderer, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++callsSent_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace eng
