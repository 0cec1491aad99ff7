/*
 * Turns a walk over the interface's graphics into queued geometry: UiDrawOrder calls back Draw,
 * PushClip and PopClip, and images and texts go into one shared batch. FindCover makes the same
 * walk without drawing and keeps the index of the last graphic that hides the frame; the Draw that
 * follows skips what comes before that index. Both walks must therefore meet the same graphics in
 * the same order. Canvas coordinates run upwards and pixels downwards, so positions pass through
 * ToPixels.
 */
#include "platform/sdl/CanvasDrawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/render/Sprite.h"
#include "platform/sdl/SdlColor.h"
#include "platform/sdl/TextureCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawOrder.h"

namespace eng {
namespace {

// Vertices handed to the renderer in one geometry call at most.
constexpr std::size_t kBatchedVertices = 8192;

}  // namespace

CanvasDrawer::CanvasDrawer(SDL_Renderer* renderer, TextureCache& textures)
    : renderer_(renderer), textures_(textures), batch_(kBatchedVertices), text_(renderer, batch_) {}

// The rect's upper edge becomes the pixel rect's y. At 2 pixels per unit and a height of 200, a
// rect at y 10 and 20 high starts at 200 - 60 = 140 and is 40 high.
SDL_FRect CanvasDrawer::ToPixels(const Widget::Rect& r) const {
    return {r.x * pixelsPerUnit_, static_cast<float>(height_) - (r.y + r.height) * pixelsPerUnit_,
            r.width * pixelsPerUnit_, r.height * pixelsPerUnit_};
}

SDL_FPoint CanvasDrawer::ToPixels(Vec2 p) const {
    return {p.x * pixelsPerUnit_, static_cast<float>(height_) - p.y * pixelsPerUnit_};
}

void CanvasDrawer::Prepare(Scene& scene) {
    std::vector<Text*> texts;
    // Nested canvases are passed over, as the search through the children of their root already
    // reaches their texts.
    for (const Canvas* canvas : Registry<Canvas>::Of(scene).all())
        if (!canvas->parentCanvas())
            canvas->gameObject().GetComponentsInChildren<Text>(texts, true);
    for (const Text* t : texts) text_.Prepare(*t);
}

void CanvasDrawer::DrawImage(const UiImage& image) {
    const SDL_Color color = ToSdl(image.DrawColor());
    if (color.a == 0) return;
    Vec2 points[UiImage::kMaxFanPoints], uvs[UiImage::kMaxFanPoints];
    const int n = image.FillFan(points, uvs);
    if (n < 3) return;
    const TextureRegion region = image.sprite ? textures_.Get(*image.sprite) : TextureRegion{};
    SDL_Texture* texture = region.texture;
    SDL_Vertex vertices[UiImage::kMaxFanPoints];
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint p = ToPixels(points[i]);
        // The image's texture coordinates run over the sprite's place in its texture.
        const float u = region.u0 + uvs[i].x * (region.u1 - region.u0);
        // The fan's y coordinate runs upwards and v runs down the texture, so y 1 gives v0, the
        // top of the sprite's place.
        const float v = region.v0 + (1.0f - uvs[i].y) * (region.v1 - region.v0);
        vertices[i] = SDL_Vertex{p, color, {u, v}};
    }
    batch_.AddFan(renderer_, texture, SDL_BLENDMODE_BLEND, vertices, n);
}

bool CanvasDrawer::Covers(const Graphic& graphic, int width) const {
    if (!(graphic.kinds() & UiImage::kKind)) return false;
    const auto* image = static_cast<const UiImage*>(&graphic);
    // A sprite may have see-through pixels, a clip may cut the image, and an alpha below 255 lets
    // what is under it show, so each of these rules a cover out. Overflowed clips count too.
    if (image->sprite || clipDepth_ + clipOverflow_ > 0 || ToSdl(image->DrawColor()).a != 255)
        return false;
    Vec2 points[UiImage::kMaxFanPoints], uvs[UiImage::kMaxFanPoints];
    if (image->FillFan(points, uvs) != 4) return false;
    float left = points[0].x, right = left, bottom = points[0].y, top = bottom;
    for (int i = 1; i < 4; ++i) {
        left = std::min(left, points[i].x);
        right = std::max(right, points[i].x);
        bottom = std::min(bottom, points[i].y);
        top = std::max(top, points[i].y);
    }
    const SDL_FRect r = ToPixels(Widget::Rect{left, bottom, right - left, top - bottom});
    return r.x <= 0.0f && r.y <= 0.0f && r.x + r.w >= static_cast<float>(width) &&
           r.y + r.h >= static_cast<float>(height_);
}

void CanvasDrawer::Draw(const Graphic& graphic) {
    // Counted before either return, so that an index means the same graphic in both walks. With
    // covers at 2 and 4, cover_ ends as 4, the topmost, and drawing skips 0 to 3; at -1 nothing is
    // skipped.
    const int index = visited_++;
    if (finding_) {
        if (Covers(graphic, coverWidth_)) cover_ = index;
        return;
    }
    if (index < cover_) return;
    if (graphic.kinds() & UiImage::kKind) {
        DrawImage(static_cast<const UiImage&>(graphic));
    } else if (graphic.kinds() & Text::kKind) {
        const auto& text = static_cast<const Text&>(graphic);
        text_.Draw(text, ToPixels(text.WorldRect()), pixelsPerUnit_);
    }
}

void CanvasDrawer::ApplyClip() {
    // The finding walk still keeps the clip stack, which Covers reads, but leaves the renderer
    // alone.
    if (finding_) return;
    // The queued triangles belong to the old clip, so they must be sent before it changes.
    batch_.Flush(renderer_);
    if (clipDepth_ == 0)
        SDL_RenderSetClipRect(renderer_, nullptr);
    else
        SDL_RenderSetClipRect(renderer_, &clips_[clipDepth_ - 1]);
}

void CanvasDrawer::PushClip(const Widget::Rect& rect) {
    if (clipDepth_ == kMaxClips) {
        ++clipOverflow_;
        return;
    }
    const SDL_FRect f = ToPixels(rect);
    SDL_Rect r{static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)),
               static_cast<int>(std::ceil(f.w)), static_cast<int>(std::ceil(f.h))};
    // Nested viewports show only what lies inside all of them.
    if (clipDepth_ > 0 && !SDL_IntersectRect(&r, &clips_[clipDepth_ - 1], &r))
        r = SDL_Rect{0, 0, 0, 0};
    // An empty clip rect would mean "no clipping" to SDL: clip to one pixel off screen instead.
    if (r.w <= 0 || r.h <= 0) r = SDL_Rect{-1, -1, 1, 1};
    // Each entry is already cut to the one below it, so setting the deepest alone is enough.
    clips_[clipDepth_++] = r;
    ApplyClip();
}

void CanvasDrawer::PopClip() {
    // The newest push is undone first. Pushes past the limit stored no rect, so their pops only
    // lower the count, and the stack stays matched.
    if (clipOverflow_ > 0) {
        --clipOverflow_;
        return;
    }
    if (clipDepth_ > 0) --clipDepth_;
    ApplyClip();
}

void CanvasDrawer::SetScale(int height) {
    height_ = height;
    pixelsPerUnit_ = static_cast<float>(height) / Canvas::kReferenceHeight;
    clipDepth_ = clipOverflow_ = 0;
    visited_ = 0;
}

bool CanvasDrawer::FindCover(Scene& scene, int width, int height) {
    SetScale(height);
    cover_ = -1;
    coverWidth_ = width;
    finding_ = true;
    UiDrawOrder::Visit(scene, *this);
    finding_ = false;
    return cover_ >= 0;
}

void CanvasDrawer::Draw(Scene& scene, int height) {
    SetScale(height);
    UiDrawOrder::Visit(scene, *this);
    // The last queued triangles must go out under their own clip, before it is lifted.
    batch_.Flush(renderer_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The cover holds for one frame; if it stayed, a later Draw without FindCover would skip
    // graphics.
    cover_ = -1;
}

}  // namespace eng
