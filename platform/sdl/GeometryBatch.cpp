/*
 * Collects vertices and indices for one texture and blend mode at a time. Each Add method goes
 * through Begin, which flushes the queue if the new piece cannot join it, and then appends
 * vertices and indices shifted by what is already queued. Flush sets the blend state, sends one
 * geometry call and empties the queue. Pieces thus reach the renderer in the order they were
 * added, and the owner has to call Flush for the last ones.
 */
#include "platform/sdl/GeometryBatch.h"

#include <cmath>

namespace eng {

GeometryBatch::GeometryBatch(std::size_t capacity) : capacity_(capacity) {
    // A quad has 6 indices for 4 vertices and a fan of n has 3(n - 2), so three indices for each
    // vertex is room enough for both.
    vertices_.reserve(capacity);
    indices_.reserve(capacity * 3);
}

void GeometryBatch::Begin(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode blend,
                          int vertices) {
    // The flush has to come before the new texture and blend mode are stored, since Flush draws
    // with the stored ones. A single piece larger than the capacity is still queued and makes the
    // vectors grow.
    if (texture != texture_ || blend != blend_ ||
        vertices_.size() + static_cast<std::size_t>(vertices) > capacity_)
        Flush(renderer);
    texture_ = texture;
    blend_ = blend;
}

void GeometryBatch::AddQuad(SDL_Renderer* renderer, const TextureRegion& region,
                            SDL_BlendMode blend, SDL_Color color, const SDL_FRect& dst,
                            double angle, SDL_FPoint centre, bool flipX, bool flipY) {
    if (!region) return;
    Begin(renderer, region.texture, blend, 4);
    // Mirroring swaps texture coordinates and leaves the corners alone, so it changes neither the
    // place nor the turning centre.
    const float u0 = flipX ? region.u1 : region.u0, u1 = flipX ? region.u0 : region.u1;
    const float v0 = flipY ? region.v1 : region.v0, v1 = flipY ? region.v0 : region.v1;
    // The corners relative to the centre, turned, then put back.
    const float cx = dst.x + centre.x, cy = dst.y + centre.y;
    const float left = dst.x - cx, right = dst.x + dst.w - cx;
    const float top = dst.y - cy, bottom = dst.y + dst.h - cy;
    float s = 0.0f, c = 1.0f;
    if (angle != 0.0) {
        const double radians = angle * (M_PI / 180.0);
        s = static_cast<float>(std::sin(radians));
        c = static_cast<float>(std::cos(radians));
    }
    const auto corner = [&](float x, float y, float u, float v) {
        // As y runs downwards, this turns clockwise: at 90 degrees (s 1, c 0) a corner at (1, 0),
        // right of the centre, goes to (0, 1), below it.
        return SDL_Vertex{{c * x - s * y + cx, s * x + c * y + cy}, color, {u, v}};
    };
    // Taken after Begin, because a flush there sets the count back to 0. With 8 vertices queued,
    // the quad's indices are 8, 9, 10 and 8, 10, 11.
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
    // The top-left corner has the smallest x + y. For (0, 50), (0, 0), (80, 0), (80, 50) the sums
    // are 50, 0, 80 and 130, so `first` is 1 and the corners go in as 1, 2, 3, 0, still in order
    // round the shape.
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
    // The caller's indices count from 0 in its own vertex array.
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

void GeometryBatch::Flush(SDL_Renderer* renderer) {
    if (indices_.empty()) return;
    if (texture_) {
        // The vertices carry the tint: whatever tint the texture was left with must not apply.
        SDL_SetTextureColorMod(texture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture_, 255);
        // SDL takes the blend mode from the texture when there is one and from the renderer's draw
        // state otherwise.
        SDL_SetTextureBlendMode(texture_, blend_);
    } else {
        SDL_SetRenderDrawBlendMode(renderer, blend_);
    }
    SDL_RenderGeometry(renderer, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++callsSent_;
    // Clearing keeps the vectors' memory for the next batch.
    vertices_.clear();
    indices_.clear();
}

}  // namespace eng
