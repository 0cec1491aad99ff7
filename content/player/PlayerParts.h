#pragma once

#include "platform/core/Math.h"

namespace eng {
class AudioSource;
class GameObject;
class Scene;
class SpriteRenderer;
}  // namespace eng

// The pieces the character and its weapons are made of.
namespace content::player {

// A sprite renderer on `go`, on the character's sorting layer unless told another.
eng::SpriteRenderer& AddSprite(eng::GameObject& go, const char* sprite, int order,
                               const char* layer = "Player");

// A child of `parent` at `at`, drawing `sprite` (none when null) at `order`.
eng::GameObject& AddPart(eng::Scene& scene, eng::GameObject& parent, const char* name, eng::Vec2 at,
                         const char* sprite, int order);

// An audio source on `go` playing into the gameplay sounds, with `clip` (none when null).
eng::AudioSource& AddSource(eng::GameObject& go, const char* clip);

}  // namespace content::player
