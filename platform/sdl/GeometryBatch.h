#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "platform/sdl/TextureRegion.h"

namespace eng {

// Triangles queued one after another and handed to the renderer as one geometry call for as
// long as they share a texture (or none) and a blend mode: sprites packed in one atlas page,
// or the glyphs of several texts, draw together, in the order they were added. Allocates
// nothing once made.
class GeometryBatch {
  public:
    // Holds up to `capacity` vertices before it hands them over by itself.
    explicit GeometryBatch(std::size_t capacity);

    // A textured rectangle placed as SDL_RenderCopyExF places a copy: `dst` turned clockwise
    // by `angle` degrees about `centre` (relative to `dst`), the picture mirrored inside it.
    // Unturned and clipped to the target, only its part inside the target is queued (none
    // when it is all outside).
    void AddQuad(SDL_Renderer* renderer, const TextureRegion& region, SDL_BlendMode blend,
                 SDL_Color color, const SDL_FRect& dst, double angle, SDL_FPoint centre, bool flipX,
                 bool flipY);
    // A convex fan of `count` vertices round the first one; `texture` may be nullptr (the
    // vertices' colours alone).
    void AddFan(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode blend,
                const SDL_Vertex* vertices, int count);
    // Triangles of these vertices, three indices each.
    void AddTriangles(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode blend,
                      const SDL_Vertex* vertices, int count, const int* indices, int indexCount);
    // Cuts upright rectangles to the target before they are queued. For SDL's software
    // renderer, which stretches each copy through a scratch surface as large as the whole
    // rectangle (a room picture seen close up would need one of tens of megabytes).
    void ClipToTarget(bool clip) { clipToTarget_ = clip; }
    // Hands what is queued to the renderer; call before anything else is drawn or the
    // target, clip or textures change.
    void Flush(SDL_Renderer* renderer);
    // Geometry calls made so far.
    std::size_t callsSent() const { return callsSent_; }

  private:
    // Flushes first when the new triangles cannot join the queued ones.
    void Begin(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode blend, int vertices);
    // Cuts an upright rectangle and its picture's coordinates to the target; false when none of
    // it is inside.
    bool ClipToViewport(SDL_FRect& dst, float& u0, float& u1, float& v0, float& v1) const;

    std::size_t capacity_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* texture_ = nullptr;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    bool clipToTarget_ = false;
    SDL_Rect viewport_{};  // the target's area while triangles are queued
    std::size_t callsSent_ = 0;
};

}  // namespace eng
