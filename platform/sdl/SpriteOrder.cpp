/*
 * Ranks the library's sprites by how soon the scene needs them, without touching a renderer. It
 * gathers the sprites that the interface and the world show at this moment, gives each a rank,
 * then filters and sorts the library by rank and size. The result is a snapshot: later changes in
 * the scene do not alter it.
 */
#include "platform/sdl/SpriteOrder.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"

namespace eng {

SpriteOrder SpriteOrder::Of(Scene& scene, const std::function<bool(const Sprite&)>& wanted) {
    std::vector<const Sprite*> shown, drawn;
    // At any scale: an image that the launch grows from nothing is shown in the first frames.
    std::vector<UiImage*> images;
    // Only root canvases are walked, since nested ones lie beneath them; the loop below then asks
    // each image's own canvas whether it is shown.
    for (const Canvas* canvas : Registry<Canvas>::Of(scene).all())
        if (!canvas->parentCanvas() && canvas->IsShown())
            canvas->gameObject().GetComponentsInChildren(images, false);
    for (const UiImage* image : images)
        if (image->sprite && image->isActiveAndEnabled() && image->canvas()->IsShown())
            shown.push_back(image->sprite);
    for (const SpriteRenderer* r : Registry<SpriteRenderer>::Of(scene).all())
        if (r->IsDrawn()) drawn.push_back(r->sprite);
    for (const SpriteMask* mask : Registry<SpriteMask>::Of(scene).all())
        if (mask->sprite) drawn.push_back(mask->sprite);
    // Rank 0: shown in the interface now; 1: drawn in the world now; 2: the rest.
    std::unordered_map<const Sprite*, int> rank;
    for (const Sprite* s : drawn) rank.emplace(s, 1);
    // Assignment overrides the 1 that emplace may have left, so a sprite used in both the world
    // and the interface ranks 0.
    for (const Sprite* s : shown) rank[s] = 0;
    const auto rankOf = [&rank](const Sprite* s) {
        const auto it = rank.find(s);
        return it == rank.end() ? 2 : it->second;
    };
    SpriteOrder order;
    // The order holds plain pointers; the library keeps ownership.
    for (const auto& sprite : SpriteLibrary::all())
        if (!wanted || wanted(*sprite)) order.sprites.push_back(sprite.get());
    // With equal rank and area the library's order stands. A 10x10 sprite of rank 0 precedes a
    // 200x200 one of rank 1, which precedes a 50x50 one of rank 1.
    std::stable_sort(order.sprites.begin(), order.sprites.end(),
                     [&rankOf](const Sprite* a, const Sprite* b) {
                         const int ra = rankOf(a), rb = rankOf(b);
                         if (ra != rb) return ra < rb;
                         return a->widthPx() * a->heightPx() > b->widthPx() * b->heightPx();
                     });
    order.urgent = static_cast<std::size_t>(
        std::count_if(order.sprites.begin(), order.sprites.end(),
                      [&rankOf](const Sprite* s) { return rankOf(s) == 0; }));
    return order;
}

}  // namespace eng
