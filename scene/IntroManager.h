#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace eng {
class Animator;
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace eng

// The opening set piece: when a game starts the smasher throws itself against the containment
// glass until it cracks and bursts. Its clips call back through IntroEvents at each blow; the
// burst tells the room that the creatures can get out. When play begins the smasher and the
// glass pieces go, and a reset puts the whole chamber back as the menu shows it.
class IntroManager : public eng::Behaviour {
  public:
    static inline IntroManager* _introManager = nullptr;

    eng::Animator* enemySmasherAnims = nullptr;
    // How long the game intro holds the menu framing before the gameplay camera.
    eng::WaitForSeconds introDelay{2.5f};
    eng::Transform* smasherTransform = nullptr;
    std::vector<eng::SpriteRenderer*> enemySmasherSprites;
    eng::SpriteRenderer* glassSpriteRend = nullptr;
    eng::SpriteRenderer* smallCrackSpriteRend = nullptr;
    eng::SpriteRenderer* medCrackSpriteRend = nullptr;
    eng::ParticleSystem* glassSmashPS = nullptr;
    std::string isSmasherAnimString = "isSmasher";
    std::string smashThroughAnimString = "smashThrough";
    eng::Vec2 smasherPosDefault{};

    // OnStartGame: the smasher starts its run at the glass.
    void PlayGlassCrackAnims();
    // The glass at a stage: -1 nothing, 0 whole, 1 and 2 the cracks, 3 burst (shards fly and
    // the hub hears that the creatures can escape). Other stages change nothing.
    void SetGlassSprites(int i);
    void SetIntroEnemySpriteState(bool state);
    // OnBeginGameplay.
    void DeactivateAll();
    // OnResetEverything.
    void ResetToDefaultState();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
