#pragma once

#include <SDL.h>

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/GeometryBatch.h"
#include "platform/sdl/StillPrefix.h"

namespace eng {

class Scene;

class Camera;
class LineRenderer;
class ParticleSystem;
class Sprite;
class TextureCache;

// Draws the world as the main camera sees it: every drawn sprite, particle system and line in
// sorting order (sorting layer rank, sorting order, then sprites in registration order, particle
// systems, lines), sprites that ask for it inside or
// outside the sprite masks, all tinted by the global lights, then the point lights' additive
// glows. The room behind the play (the sprites at the start of the draw order that have not
// changed for a while) is drawn once into a texture of the frame's size and copied in as the
// frame's background, drawn again only when one of those sprites, the view or the size
// changes; a moving sprite among them is drawn over that picture, as long as no still sprite
// after it covers any of it. Once warm, a frame allocates nothing.
class SceneDrawer {
  public:
    SceneDrawer(SDL_Renderer* renderer, TextureCache& textures);
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // Draws into `target` (nullptr: the window) of this size in pixels.
    void Draw(Scene& scene, SDL_Texture* target, int width, int height);

    // Items drawn in the last frame (sprites, particles and lines).
    int drawnCount() const { return drawn_; }
    // Whether masks are drawn exactly (custom blending); otherwise they clip to their bounds.
    bool exactMasks() const { return exactMasks_; }
    // Items of the last frame that came from the still room's picture, and how many times that
    // picture has been drawn.
    int stillDrawnCount() const { return stillDrawn_; }
    int stillRedraws() const { return stillRedraws_; }
    const GeometryBatch& batch() const { return quads_; }
    // The renderer's textures were lost (a device reset): the room's picture is drawn again.
    void ForgetStillLayers() { stillKey_ = 0; }

  private:
    enum class Kind : unsigned char { Sprite, Particles, Line };
    struct Item {
        int rank;
        int order;
        unsigned sequence;
        Kind kind;
        MaskInteraction mask;
        const void* object;
    };
    // World to pixels: pixel = ((x - left) * scale, (top - y) * scale).
    // Drawing into a texture that holds only part of the frame, the part's top left corner is
    // at `origin` in the frame.
    struct View {
        float left = 0, top = 0, scale = 1;
        int width = 0, height = 0;
        SDL_Point origin{0, 0};
        Vec2 ToPixels(Vec2 world) const {
            return {(world.x - left) * scale - static_cast<float>(origin.x),
                    (top - world.y) * scale - static_cast<float>(origin.y)};
        }
    };

    void Collect();
    // Queues a sprite-shaped picture at a transform (with no texture, only measures it); false
    // when it is off screen.
    bool Place(const TextureRegion& region, SDL_BlendMode blend, SDL_Color color,
               const Sprite& sprite, const Transform& transform, bool flipX, bool flipY,
               SDL_Rect* bounds = nullptr);
    // The sprite's colour under the room's light.
    SDL_Color Tint(const SpriteRenderer& renderer) const;
    void DrawSprite(const SpriteRenderer& renderer);
    void DrawLine(const LineRenderer& line);
    void DrawParticles(const ParticleSystem& system);
    // A run of items with the same mask interaction, where on screen it is drawn, and where
    // it was drawn in the scratch texture (x < 0: not there, drawn in the frame itself).
    struct MaskedRun {
        std::size_t begin, end;
        SDL_Rect region;  // what the run covers on screen (inside: and the masks cover)
        SDL_Rect masked;  // of that, what the masks touch
        SDL_Point spot;
        bool shown;
    };
    // Finds the frame's masked runs and draws those that need exact masks into the scratch
    // texture, before the frame itself.
    void PrepareMaskedRuns();
    void DrawMaskedRun(const MaskedRun& run);
    void DrawItem(const Item& item);
    // Follows the leading sprites and returns where the kept picture ends: it stands for the
    // still sprites before that (movers_ are the moving ones among them).
    std::size_t FollowStillItems();
    // Draws the background and the items before `end` from the kept picture (drawn again if
    // stale), then the movers over it; false without a picture.
    bool DrawStillLayers(std::size_t end, SDL_Color background);
    bool MakeMaskLayer();
    void TakeAmbient();
    void DrawPointLights();
    // A target texture of the frame's size, made again when that changes.
    SDL_Texture* Target(SDL_Texture*& texture);
    // A target texture at least this large (kept while it is, so that moving masks make no new
    // ones).
    SDL_Texture* AtLeast(SDL_Texture*& texture, int width, int height);

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    std::vector<Item> items_;
    std::vector<MaskedRun> runs_;
    // A moving sprite among the still ones, where it is on screen (if at all).
    struct Mover {
        std::size_t index;
        SDL_Rect bounds;
        bool shown;
    };
    std::vector<Mover> movers_;
    GeometryBatch quads_;  // sprites, particles, lines and glows, queued
    View view_;
    Scene* scene_ = nullptr;              // the scene being drawn
    SDL_Texture* output_ = nullptr;       // where this frame goes (nullptr: the window)
    SDL_Texture* scratch_ = nullptr;      // masked sprites are drawn here first, their part only
    SDL_Texture* maskLayer_ = nullptr;    // the union of the masks this frame, their part only
    SDL_Texture* stillLayers_ = nullptr;  // the background and the still room
    StillPrefix still_;
    std::uint64_t stillKey_ = 0;    // what stillLayers_ shows; 0: nothing
    std::uint64_t pictureKey_ = 0;  // the sprites that the picture should show this frame
    std::uint64_t pendingKey_ = 0;  // a picture waiting to hold for kKeySettleFrames
    int pendingFrames_ = 0;
    std::size_t stillInPicture_ = 0;
    int stillCount_ = 0;  // sprites drawn into stillLayers_
    int stillDrawn_ = 0;  // of those, taken into this frame
    int stillRedraws_ = 0;
    bool targets_ = false;  // the renderer draws into textures
    int targetWidth_ = 0, targetHeight_ = 0;
    bool maskLayerReady_ = false;
    bool maskLayerMade_ = false;
    bool haveMaskBounds_ = false;
    SDL_Rect maskBounds_{};
    bool exactMasks_ = true;
    SDL_BlendMode keepInside_;
    SDL_BlendMode keepOutside_;
    SDL_BlendMode premultiplied_;
    int drawn_ = 0;
    Color ambient_ = Color::White();  // the global lights' tint this frame
};

}  // namespace eng
