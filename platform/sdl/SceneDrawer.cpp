#include "platform/sdl/SceneDrawer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Light2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteMask.h"
#include "platform/sdl/SdlColor.h"
#include "platform/sdl/TextureCache.h"

namespace eng {
namespace {

// At the same layer and order: sprites, then particle systems, then lines.
constexpr unsigned kParticleSequenceBase = 0x40000000u;
constexpr unsigned kLineSequenceBase = 0x80000000u;
// A sprite that looks the same this many frames in a row joins the still room, unless it
// covers a moving sprite before it (of which there may be kMostMovers); fewer than
// kFewestStill still sprites are drawn directly.
constexpr int kSettleFrames = 30;
constexpr std::size_t kFewestStill = 2;
constexpr std::size_t kMostStill = 512;
constexpr std::size_t kMostMovers = 16;
// Frames that a new picture's contents must hold before it is drawn (until then the frame is
// drawn directly).
constexpr int kKeySettleFrames = 10;
// Runs of masked sprites drawn exactly in a frame at most (any more are clipped to the masks'
// bounds).
constexpr std::size_t kMostMaskedRuns = 256;
// Vertices handed to the renderer in one geometry call at most.
constexpr std::size_t kBatchedVertices = 4096;

std::uint64_t Bits(float v) {
    return std::bit_cast<std::uint32_t>(v);
}

constexpr SDL_Color kOpaqueWhite{255, 255, 255, 255};

}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, TextureCache& textures)
    : renderer_(renderer),
      textures_(textures),
      quads_(kBatchedVertices),
      still_(kSettleFrames, kMostStill) {
    items_.reserve(2048);
    runs_.reserve(kMostMaskedRuns);
    movers_.reserve(kMostMovers);
    // Masking multiplies what was drawn by the mask's coverage (or by what it leaves out);
    // the masked result is premultiplied and goes over the frame as such.
    keepInside_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                             SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                             SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    keepOutside_ = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    premultiplied_ = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    SDL_RendererInfo info;
    const bool targets =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE);
    SDL_Texture* probe = targets ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                                     SDL_TEXTUREACCESS_TARGET, 4, 4)
                                 : nullptr;
    targets_ = probe != nullptr;
    exactMasks_ = probe && SDL_SetTextureBlendMode(probe, keepInside_) == 0 &&
                  SDL_SetTextureBlendMode(probe, premultiplied_) == 0;
    if (probe) SDL_DestroyTexture(probe);
    quads_.ClipToTarget(targets && (info.flags & SDL_RENDERER_SOFTWARE));
    if (!exactMasks_)
        Log::Info("render: %s has no custom blending; masked sprites clip to the mask bounds",
                  targets ? info.name : "this renderer");
}

SceneDrawer::~SceneDrawer() {
    if (scratch_) SDL_DestroyTexture(scratch_);
    if (maskLayer_) SDL_DestroyTexture(maskLayer_);
    if (stillLayers_) SDL_DestroyTexture(stillLayers_);
}

SDL_Texture* SceneDrawer::Target(SDL_Texture*& texture) {
    if (texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        if (w == view_.width && h == view_.height) return texture;
        SDL_DestroyTexture(texture);
    }
    texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                view_.width, view_.height);
    if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

void SceneDrawer::Collect() {
    items_.clear();
    for (SpriteRenderer* r : Registry<SpriteRenderer>::Of(*scene_).all())
        if (r->IsDrawn())
            items_.push_back(Item{SortingLayers::RankOf(r->sortingLayerID), r->sortingOrder,
                                  r->sequence(), Kind::Sprite, r->maskInteraction, r});
    const auto& systems = Registry<ParticleSystem>::Of(*scene_).all();
    for (std::size_t i = 0; i < systems.size(); ++i)
        if (systems[i]->IsDrawn())
            items_.push_back(Item{SortingLayers::RankOf(systems[i]->renderer.sortingLayerID),
                                  systems[i]->renderer.sortingOrder,
                                  kParticleSequenceBase + static_cast<unsigned>(i), Kind::Particles,
                                  MaskInteraction::None, systems[i]});
    const auto& lines = Registry<LineRenderer>::Of(*scene_).all();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i]->IsDrawn())
            items_.push_back(Item{SortingLayers::RankOf(lines[i]->sortingLayerID),
                                  lines[i]->sortingOrder,
                                  kLineSequenceBase + static_cast<unsigned>(i), Kind::Line,
                                  MaskInteraction::None, lines[i]});
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
}

bool SceneDrawer::Place(const TextureRegion& region, SDL_BlendMode blend, SDL_Color color,
                        const Sprite& sprite, const Transform& transform, bool flipX, bool flipY,
                        SDL_Rect* bounds) {
    float scale = transform.lossyScale();
    if (scale == 0.0f) return false;
    double angle = -transform.rotation();
    if (scale < 0.0f) {  // a negative uniform scale mirrors both ways: half a turn
        scale = -scale;
        angle += 180.0;
    }
    const float k = view_.scale / sprite.pixelsPerUnit() * scale;
    const float w = sprite.widthPx() * k, h = sprite.heightPx() * k;
    const Vec2 at = view_.ToPixels(transform.position());
    const Vec2 pivot = sprite.pivot();
    const SDL_FPoint centre{(flipX ? 1.0f - pivot.x : pivot.x) * w,
                            (flipY ? pivot.y : 1.0f - pivot.y) * h};
    // Off screen: the farthest corner from the pivot bounds the turned rectangle.
    const float reach =
        std::hypot(std::max(centre.x, w - centre.x), std::max(centre.y, h - centre.y));
    if (at.x + reach < 0 || at.y + reach < 0 || at.x - reach > view_.width ||
        at.y - reach > view_.height)
        return false;
    const SDL_FRect dst{at.x - centre.x, at.y - centre.y, w, h};
    quads_.AddQuad(renderer_, region, blend, color, dst, angle, centre, flipX, flipY);
    if (bounds) {
        // The turned rectangle's corners, with a pixel round them for filtering.
        const double radians = angle * (M_PI / 180.0);
        const float sin = static_cast<float>(std::sin(radians));
        const float cos = static_cast<float>(std::cos(radians));
        float left = at.x, right = at.x, top = at.y, bottom = at.y;
        for (const SDL_FPoint corner :
             {SDL_FPoint{-centre.x, -centre.y}, SDL_FPoint{w - centre.x, -centre.y},
              SDL_FPoint{w - centre.x, h - centre.y}, SDL_FPoint{-centre.x, h - centre.y}}) {
            const float x = at.x + cos * corner.x - sin * corner.y;
            const float y = at.y + sin * corner.x + cos * corner.y;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        const int x0 = static_cast<int>(std::floor(left)) - 1;
        const int y0 = static_cast<int>(std::floor(top)) - 1;
        *bounds = SDL_Rect{x0, y0, static_cast<int>(std::ceil(right)) + 1 - x0,
                           static_cast<int>(std::ceil(bottom)) + 1 - y0};
    }
    return true;
}

SDL_Color SceneDrawer::Tint(const SpriteRenderer& r) const {
    const Color light = r.lightInfluence >= 1.0f
                            ? ambient_
                            : Color::Lerp(Color::White(), ambient_, r.lightInfluence);
    return ToSdl(r.color * Color{light.r, light.g, light.b, 1.0f});
}

void SceneDrawer::DrawSprite(const SpriteRenderer& r) {
    const TextureRegion region = textures_.Get(*r.sprite);
    if (!region) return;
    const SDL_Color c = Tint(r);
    if (c.a == 0) return;
    if (Place(region, SDL_BLENDMODE_BLEND, c, *r.sprite, r.transform(), r.flipX, r.flipY)) ++drawn_;
}

void SceneDrawer::DrawLine(const LineRenderer& line) {
    const int n = line.positionCount();
    float total = 0.0f;
    for (int i = 1; i < n; ++i)
        total += Vec2::Distance(line.GetWorldPosition(i - 1), line.GetWorldPosition(i));
    const SDL_BlendMode blend = line.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    float run = 0.0f;
    bool any = false;
    for (int i = 0; i + 1 < n; ++i) {
        const Vec2 a = line.GetWorldPosition(i), b = line.GetWorldPosition(i + 1);
        const float length = Vec2::Distance(a, b);
        if (length <= 1e-6f) continue;
        const float t0 = total > 0.0f ? run / total : 0.0f;
        run += length;
        const float t1 = total > 0.0f ? run / total : 1.0f;
        const Vec2 side = Vec2{-(b.y - a.y), b.x - a.x} / length;
        const float w0 = Lerp(line.startWidth, line.endWidth, t0) * 0.5f;
        const float w1 = Lerp(line.startWidth, line.endWidth, t1) * 0.5f;
        const SDL_Color c0 = ToSdl(Color::Lerp(line.startColor, line.endColor, t0) * ambient_);
        const SDL_Color c1 = ToSdl(Color::Lerp(line.startColor, line.endColor, t1) * ambient_);
        const Vec2 corners[4] = {a + side * w0, a - side * w0, b + side * w1, b - side * w1};
        SDL_Vertex vertices[4];
        for (int k = 0; k < 4; ++k) {
            const Vec2 p = view_.ToPixels(corners[k]);
            vertices[k] = SDL_Vertex{{p.x, p.y}, k < 2 ? c0 : c1, {0, 0}};
        }
        static constexpr int kStrip[6] = {0, 1, 2, 2, 1, 3};
        quads_.AddTriangles(renderer_, nullptr, blend, vertices, 4, kStrip, 6);
        any = true;
    }
    if (any) ++drawn_;
}

void SceneDrawer::DrawParticles(const ParticleSystem& system) {
    // Each particle is its sprite (a soft glow without one), as wide as its size.
    const Sprite* sprite = system.renderer.sprite;
    const TextureRegion region = sprite ? textures_.Get(*sprite) : TextureRegion{textures_.Glow()};
    if (!region) return;
    const float aspect = sprite && sprite->widthPx() > 0
                             ? static_cast<float>(sprite->heightPx()) / sprite->widthPx()
                             : 1.0f;
    const SDL_BlendMode blend = system.renderer.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    int drawn = 0;
    for (int i = 0; i < system.particleCount(); ++i) {
        const ParticleSystem::RenderParticle p = system.GetRenderParticle(i);
        const float w = p.size * view_.scale, h = w * aspect;
        if (w <= 0.0f) continue;
        const Vec2 at = view_.ToPixels(p.position);
        const float reach = w + h;
        if (at.x + reach < 0 || at.y + reach < 0 || at.x - reach > view_.width ||
            at.y - reach > view_.height)
            continue;
        const SDL_Color c = ToSdl(p.color * ambient_);
        if (c.a == 0) continue;
        const SDL_FRect dst{at.x - w * 0.5f, at.y - h * 0.5f, w, h};
        quads_.AddQuad(renderer_, region, blend, c, dst, -p.rotation, {w * 0.5f, h * 0.5f}, false,
                       false);
        ++drawn;
    }
    if (drawn > 0) ++drawn_;
}

void SceneDrawer::DrawItem(const Item& item) {
    switch (item.kind) {
        case Kind::Sprite:
            DrawSprite(*static_cast<const SpriteRenderer*>(item.object));
            break;
        case Kind::Particles:
            DrawParticles(*static_cast<const ParticleSystem*>(item.object));
            break;
        case Kind::Line:
            DrawLine(*static_cast<const LineRenderer*>(item.object));
            break;
    }
}

bool SceneDrawer::MakeMaskLayer() {
    if (maskLayerReady_) return maskLayerMade_;
    maskLayerReady_ = true;
    maskLayerMade_ = false;
    haveMaskBounds_ = false;
    quads_.Flush(renderer_);
    // Where the masks are on screen (without custom blending that is all that can be kept).
    for (SpriteMask* mask : Registry<SpriteMask>::Of(*scene_).all()) {
        SDL_Rect bounds;
        if (!mask->IsActive() || !Place({}, SDL_BLENDMODE_BLEND, kOpaqueWhite, *mask->sprite,
                                        mask->transform(), false, false, &bounds))
            continue;
        if (haveMaskBounds_)
            SDL_UnionRect(&maskBounds_, &bounds, &maskBounds_);
        else
            maskBounds_ = bounds;
        haveMaskBounds_ = true;
    }
    const SDL_Rect screen{0, 0, view_.width, view_.height};
    haveMaskBounds_ = haveMaskBounds_ && SDL_IntersectRect(&maskBounds_, &screen, &maskBounds_);
    if (!exactMasks_ || !haveMaskBounds_) return maskLayerMade_ = true;
    // The masks' coverage, in a texture as large as their bounds.
    if (!AtLeast(maskLayer_, maskBounds_.w, maskBounds_.h)) return false;
    SDL_SetRenderTarget(renderer_, maskLayer_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    view_.origin = {maskBounds_.x, maskBounds_.y};
    for (SpriteMask* mask : Registry<SpriteMask>::Of(*scene_).all()) {
        if (!mask->IsActive()) continue;
        const TextureRegion region{textures_.GetMask(*mask->sprite, mask->alphaCutoff)};
        if (region)
            Place(region, SDL_BLENDMODE_BLEND, kOpaqueWhite, *mask->sprite, mask->transform(),
                  false, false);
    }
    quads_.Flush(renderer_);
    view_.origin = {0, 0};
    SDL_SetRenderTarget(renderer_, output_);
    return maskLayerMade_ = true;
}

SDL_Texture* SceneDrawer::AtLeast(SDL_Texture*& texture, int width, int height) {
    int w = 0, h = 0;
    if (texture) {
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        if (w >= width && h >= height) return texture;
        SDL_DestroyTexture(texture);
    }
    // Grown in steps, never shrunk.
    const auto step = [](int n) { return (n + 63) / 64 * 64; };
    texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                std::max(w, step(width)), std::max(h, step(height)));
    if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

void SceneDrawer::PrepareMaskedRuns() {
    runs_.clear();
    bool anyScratch = false;
    for (std::size_t i = 0; i < items_.size();) {
        const MaskInteraction mask = items_[i].mask;
        std::size_t end = i + 1;
        if (mask != MaskInteraction::None)
            while (end < items_.size() && items_[end].mask == mask) ++end;
        if (mask == MaskInteraction::None || runs_.size() == runs_.capacity()) {
            i = end;
            continue;
        }
        MaskedRun run{i, end, {0, 0, 0, 0}, {0, 0, 0, 0}, {-1, -1}, false};
        i = end;
        const bool inside = mask == MaskInteraction::VisibleInsideMask;
        if (!MakeMaskLayer()) {
            runs_.push_back(run);
            continue;
        }
        // Only the part of the screen that the run covers (and, inside, the masks cover) is
        // worked.
        bool any = false;
        for (std::size_t k = run.begin; k < run.end; ++k) {
            const auto& r = *static_cast<const SpriteRenderer*>(items_[k].object);
            SDL_Rect bounds;
            if (!Place({}, SDL_BLENDMODE_BLEND, kOpaqueWhite, *r.sprite, r.transform(), r.flipX,
                       r.flipY, &bounds))
                continue;
            if (any)
                SDL_UnionRect(&run.region, &bounds, &run.region);
            else
                run.region = bounds;
            any = true;
        }
        const SDL_Rect screen{0, 0, view_.width, view_.height};
        const bool onScreen = any && SDL_IntersectRect(&run.region, &screen, &run.region);
        const bool touched = onScreen && haveMaskBounds_ &&
                             SDL_IntersectRect(&run.region, &maskBounds_, &run.masked);
        run.shown = onScreen && (touched || !inside);
        if (inside && touched) run.region = run.masked;
        // With exact masks a run the masks touch is drawn into the scratch texture first.
        if (run.shown && touched && exactMasks_) {
            run.spot = {0, 0};
            anyScratch = true;
        }
        runs_.push_back(run);
    }
    if (!anyScratch) return;
    // The runs side by side in shelves in the scratch texture, drawn there before anything
    // else this frame: the frame itself then only lays them over, with no change of target
    // in between (which would make the driver finish all it was given until then).
    int x = 0, y = 0, shelf = 0, width = 0;
    for (MaskedRun& run : runs_) {
        if (run.spot.x < 0) continue;
        if (x > 0 && x + run.region.w > view_.width) {
            y += shelf;
            x = shelf = 0;
        }
        run.spot = {x, y};
        x += run.region.w;
        width = std::max(width, x);
        shelf = std::max(shelf, run.region.h);
    }
    if (!AtLeast(scratch_, width, y + shelf)) {
        for (MaskedRun& run : runs_) run.shown = run.shown && run.spot.x < 0;
        return;
    }
    quads_.Flush(renderer_);
    SDL_SetRenderTarget(renderer_, scratch_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    for (const MaskedRun& run : runs_) {
        if (run.spot.x < 0) continue;
        const bool inside = items_[run.begin].mask == MaskInteraction::VisibleInsideMask;
        const SDL_Rect spot{run.spot.x, run.spot.y, run.region.w, run.region.h};
        SDL_RenderSetClipRect(renderer_, &spot);
        SDL_RenderFillRect(renderer_, &spot);
        view_.origin = {run.region.x - spot.x, run.region.y - spot.y};
        for (std::size_t k = run.begin; k < run.end; ++k) DrawItem(items_[k]);
        quads_.Flush(renderer_);
        view_.origin = {0, 0};
        // Multiplied by the masks' coverage (or by what they leave out) where they are.
        const SDL_Rect fromMask{run.masked.x - maskBounds_.x, run.masked.y - maskBounds_.y,
                                run.masked.w, run.masked.h};
        const SDL_Rect toSpot{run.masked.x - run.region.x + spot.x,
                              run.masked.y - run.region.y + spot.y, run.masked.w, run.masked.h};
        SDL_SetTextureBlendMode(maskLayer_, inside ? keepInside_ : keepOutside_);
        SDL_RenderCopy(renderer_, maskLayer_, &fromMask, &toSpot);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, output_);
}

void SceneDrawer::DrawMaskedRun(const MaskedRun& run) {
    if (!run.shown) return;
    quads_.Flush(renderer_);
    if (run.spot.x >= 0) {
        // Drawn already, masked, premultiplied: laid over the frame as such.
        const SDL_Rect spot{run.spot.x, run.spot.y, run.region.w, run.region.h};
        SDL_SetTextureBlendMode(scratch_, premultiplied_);
        SDL_RenderCopy(renderer_, scratch_, &spot, &run.region);
        return;
    }
    // Clipped to the masks' bounds; or outside masks that are not there: all of it.
    const bool inside = items_[run.begin].mask == MaskInteraction::VisibleInsideMask;
    if (inside) SDL_RenderSetClipRect(renderer_, &run.region);
    for (std::size_t k = run.begin; k < run.end; ++k) DrawItem(items_[k]);
    quads_.Flush(renderer_);
    if (inside) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SceneDrawer::TakeAmbient() {
    // The room's light: the sum of the lit global lights, tinting everything in the world (as
    // a multiply over the frame would, without the extra pass). No global light: no tint.
    bool any = false;
    Color sum{0, 0, 0, 1};
    for (const Light2D* light : Registry<Light2D>::Of(*scene_).all()) {
        if (light->type != Light2D::Type::Global || !light->IsLit()) continue;
        any = true;
        sum.r += light->color.r * light->intensity;
        sum.g += light->color.g * light->intensity;
        sum.b += light->color.b * light->intensity;
    }
    ambient_ = any ? Color{Clamp01(sum.r), Clamp01(sum.g), Clamp01(sum.b), 1.0f} : Color::White();
}

void SceneDrawer::DrawPointLights() {
    const auto& lights = Registry<Light2D>::Of(*scene_).all();
    // Point lights: additive radial glows, as wide as their outer radius.
    const Sprite* glowSprite = SpriteLibrary::Find("fx.glow");
    const TextureRegion glow =
        glowSprite ? textures_.Get(*glowSprite) : TextureRegion{textures_.Glow()};
    if (!glow) return;
    for (const Light2D* light : lights) {
        if (light->type != Light2D::Type::Point || !light->IsLit()) continue;
        const float radius = light->outerRadius * view_.scale;
        if (radius <= 0.0f) continue;
        const Vec2 at = view_.ToPixels(light->transform().position());
        if (at.x + radius < 0 || at.y + radius < 0 || at.x - radius > view_.width ||
            at.y - radius > view_.height)
            continue;
        const SDL_Color c =
            ToSdl(light->color * Color{light->intensity, light->intensity, light->intensity, 1.0f});
        const SDL_FRect dst{at.x - radius, at.y - radius, radius * 2, radius * 2};
        quads_.AddQuad(renderer_, glow, SDL_BLENDMODE_ADD, c, dst, 0.0, {radius, radius}, false,
                       false);
    }
    quads_.Flush(renderer_);
}

void SceneDrawer::Draw(Scene& scene, SDL_Texture* target, int width, int height) {
    scene_ = &scene;
    output_ = target;
    drawn_ = 0;
    maskLayerReady_ = false;
    view_.width = width;
    view_.height = height;
    stillDrawn_ = 0;
    SDL_SetRenderTarget(renderer_, output_);
    const Camera* camera = Camera::main(scene);
    TakeAmbient();
    const SDL_Color background =
        ToSdl(camera ? camera->backgroundColor * ambient_ : Color::Black());
    std::size_t i = 0;
    if (camera) {
        Vec2 min, max;
        camera->GetViewRect(min, max);
        view_.left = min.x;
        view_.top = max.y;
        view_.scale = static_cast<float>(height) / (max.y - min.y);
        Collect();
        PrepareMaskedRuns();
        const std::size_t end = FollowStillItems();
        if (stillInPicture_ >= kFewestStill && DrawStillLayers(end, background)) i = end;
    }
    if (i == 0) {
        SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
        SDL_RenderClear(renderer_);
    }
    if (!camera) return;
    std::size_t run = 0;
    while (i < items_.size()) {
        if (run < runs_.size() && runs_[run].begin == i) {
            DrawMaskedRun(runs_[run]);
            i = runs_[run++].end;
        } else {
            DrawItem(items_[i++]);
        }
    }
    DrawPointLights();
    quads_.Flush(renderer_);
}

std::size_t SceneDrawer::FollowStillItems() {
    still_.Begin();
    movers_.clear();
    stillInPicture_ = 0;
    pictureKey_ = 0;
    if (!targets_) return 0;
    std::size_t end = 0;  // the picture stands for the items before this one, bar the movers
    bool open = true;     // later still items may still join the picture
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        // Only plain sprites are followed; the picture ends at the first other item.
        if (item.kind != Kind::Sprite || item.mask != MaskInteraction::None) break;
        const auto& r = *static_cast<const SpriteRenderer*>(item.object);
        const Transform& t = r.transform();
        const Vec2 at = t.position();
        const SDL_Color c = Tint(r);
        std::uint64_t look =
            StillPrefix::Mix(reinterpret_cast<std::uintptr_t>(r.sprite), r.sprite->serial());
        look = StillPrefix::Mix(look, Bits(at.x) << 32 | Bits(at.y));
        look = StillPrefix::Mix(look, Bits(t.rotation()) << 32 | Bits(t.lossyScale()));
        look = StillPrefix::Mix(look, static_cast<std::uint64_t>(c.r) | c.g << 8 | c.b << 16 |
                                          static_cast<std::uint64_t>(c.a) << 24 |
                                          static_cast<std::uint64_t>(r.flipX) << 32 |
                                          static_cast<std::uint64_t>(r.flipY) << 33);
        const bool still = still_.Add(&r, look);
        if (!open) continue;
        SDL_Rect bounds{0, 0, 0, 0};
        const bool shown =
            Place({}, SDL_BLENDMODE_BLEND, kOpaqueWhite, *r.sprite, t, r.flipX, r.flipY, &bounds);
        if (!still) {
            // A moving sprite among the still ones is drawn over the picture, after it: right
            // as long as no still sprite after it covers any of it.
            if (movers_.size() == movers_.capacity())
                open = false;
            else
                movers_.push_back(Mover{i, bounds, shown});
            continue;
        }
        for (const Mover& mover : movers_)
            if (shown && mover.shown && SDL_HasIntersection(&bounds, &mover.bounds)) open = false;
        if (!open) continue;
        pictureKey_ = StillPrefix::Mix(
            StillPrefix::Mix(pictureKey_, reinterpret_cast<std::uintptr_t>(&r)), look);
        ++stillInPicture_;
        end = i + 1;
    }
    while (!movers_.empty() && movers_.back().index >= end) movers_.pop_back();
    return end;
}

bool SceneDrawer::DrawStillLayers(std::size_t end, SDL_Color background) {
    // The picture depends on its sprites, the view and the background.
    std::uint64_t key = StillPrefix::Mix(pictureKey_, Bits(view_.left) << 32 | Bits(view_.top));
    key = StillPrefix::Mix(key, Bits(view_.scale) << 32 | static_cast<std::uint32_t>(view_.width));
    key = StillPrefix::Mix(key, static_cast<std::uint64_t>(view_.height) << 32 | background.r |
                                    background.g << 8 | background.b << 16);
    key |= 1;  // never 0, which means no picture
    if (key != stillKey_) {
        // A picture is drawn again only once what it should show has held for a few frames:
        // sprites that come and go over the room would otherwise have it drawn every frame.
        if (key != pendingKey_) {
            pendingKey_ = key;
            pendingFrames_ = 0;
        }
        if (++pendingFrames_ < kKeySettleFrames) return false;
    }
    if (!Target(stillLayers_)) return false;
    if (key != stillKey_) {
        SDL_SetRenderTarget(renderer_, stillLayers_);
        SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
        SDL_RenderClear(renderer_);
        const int drawnBefore = drawn_;
        std::size_t mover = 0;
        for (std::size_t i = 0; i < end; ++i) {
            if (mover < movers_.size() && movers_[mover].index == i) {
                ++mover;
                continue;
            }
            DrawItem(items_[i]);
        }
        quads_.Flush(renderer_);
        stillCount_ = drawn_ - drawnBefore;
        drawn_ = drawnBefore;
        SDL_SetRenderTarget(renderer_, output_);
        stillKey_ = key;
        ++stillRedraws_;
    }
    // Copied over whatever was there: the picture holds the background too. The moving
    // sprites among its own go over it.
    SDL_SetTextureBlendMode(stillLayers_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, stillLayers_, nullptr, nullptr);
    stillDrawn_ = stillCount_;
    drawn_ += stillCount_;
    for (const Mover& mover : movers_) DrawItem(items_[mover.index]);
    return true;
}

}  // namespace eng
