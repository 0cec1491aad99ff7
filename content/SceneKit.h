#pragma once

#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace eng {
class GameObject;
class Light2D;
class ParticleSystem;
class Scene;
class SpriteRenderer;
}  // namespace eng

// The world's building blocks: objects placed under their parent, sprites on sorting layers and
// point lights.
namespace content::kit {

// A new child of `parent` (or a root) at `localPosition`, scaled by `localScale`.
eng::GameObject& AddObject(eng::Scene& scene, std::string name, eng::GameObject* parent,
                           eng::Vec2 localPosition = {}, float localScale = 1.0f);

// A sprite renderer on `go` drawing a registered sprite on a sorting layer.
eng::SpriteRenderer& AddSprite(eng::GameObject& go, std::string_view sprite, std::string_view layer,
                               int order, eng::Color tint = eng::Color::White());

// A point light on `go`: full `intensity` inside `inner`, fading out to nothing at `outer`.
eng::Light2D& AddPointLight(eng::GameObject& go, eng::Color colour, float intensity, float inner,
                            float outer);

// A particle system on `go` that plays one burst of `count` particles, over `duration`, when
// told to (never on waking), with room for `maxParticles`, drawing `sprite` on the "Effects"
// sorting layer.
eng::ParticleSystem& AddBurst(eng::GameObject& go, std::string_view sprite, int count,
                              float duration, int maxParticles);

}  // namespace content::kit
