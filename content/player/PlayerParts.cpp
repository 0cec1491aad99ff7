/*
 * Small helpers that hang child objects, sprites and audio sources on the character and its
 * weapons, each returning a reference so that the caller can go on setting up what was made.
 */
#include "content/player/PlayerParts.h"

#include "content/SceneKit.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"

namespace content::player {

eng::SpriteRenderer& AddSprite(eng::GameObject& go, const char* sprite, int order,
                               const char* layer) {
    // The kit takes the layer before the order, the reverse of this function's own parameters.
    return kit::AddSprite(go, sprite, layer, order);
}

eng::GameObject& AddPart(eng::Scene& scene, eng::GameObject& parent, const char* name, eng::Vec2 at,
                         const char* sprite, int order) {
    eng::GameObject& go = scene.CreateObject(name, &parent);
    go.transform().SetLocalPosition(at);
    if (sprite) AddSprite(go, sprite, order);
    return go;
}

eng::AudioSource& AddSource(eng::GameObject& go, const char* clip) {
    eng::AudioSource& source = go.AddComponent<eng::AudioSource>();
    source.output = eng::MixerGroup::GameplaySounds;
    // The source keeps the address of the library's clip, not a copy of it.
    if (clip) source.clip = &eng::AudioLibrary::Get(clip);
    return source;
}

}  // namespace content::player
