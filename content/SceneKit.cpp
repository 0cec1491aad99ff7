/*
 * Assembles scene pieces from objects, sprites, lights and particle bursts. Each helper adds one
 * object or component, fills in its settings and returns a reference, so a caller can go on
 * adjusting it or keep its address. Sprites and sorting layers are looked up by name during the
 * call, which is why BuildScene defines both before it runs the builders.
 */
#include "content/SceneKit.h"

#include <utility>

#include "platform/core/Scene.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Light2D.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace content::kit {

eng::GameObject& AddObject(eng::Scene& scene, std::string name, eng::GameObject* parent,
                           eng::Vec2 localPosition, float localScale) {
    eng::GameObject& go = scene.CreateObject(std::move(name), parent);
    go.transform().SetLocalPosition(localPosition);
    go.transform().SetLocalScale(localScale);
    return go;
}

eng::SpriteRenderer& AddSprite(eng::GameObject& go, std::string_view sprite, std::string_view layer,
                               int order, eng::Color tint) {
    eng::SpriteRenderer& renderer = go.AddComponent<eng::SpriteRenderer>();
    // The renderer keeps a pointer into the library, so the registered sprite has to outlive it.
    renderer.sprite = &eng::SpriteLibrary::Get(sprite);
    renderer.sortingLayerID = eng::SortingLayers::NameToID(layer);
    renderer.sortingOrder = order;
    renderer.color = tint;
    return renderer;
}

eng::Light2D& AddPointLight(eng::GameObject& go, eng::Color colour, float intensity, float inner,
                            float outer) {
    eng::Light2D& light = go.AddComponent<eng::Light2D>();
    light.type = eng::Light2D::Type::Point;
    light.color = colour;
    light.intensity = intensity;
    light.innerRadius = inner;
    light.outerRadius = outer;
    return light;
}

eng::ParticleSystem& AddBurst(eng::GameObject& go, std::string_view sprite, int count,
                              float duration, int maxParticles) {
    eng::ParticleSystem& ps = go.AddComponent<eng::ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.looping = false;
    ps.main.duration = duration;
    ps.main.maxParticles = maxParticles;
    ps.emission.rateOverTime = 0.0f;
    // With the rate at zero, this burst at time 0 is the only source of particles. The live wire
    // asks for 6 with room for 24, so four bursts can be alive together.
    ps.emission.bursts = {{0.0f, count}};
    ps.renderer.sprite = &eng::SpriteLibrary::Get(sprite);
    ps.renderer.sortingLayerID = eng::SortingLayers::NameToID("Effects");
    return ps;
}

}  // namespace content::kit
