#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace eng {
class AudioSource;
class Light2D;
class ParticleSystem;
}  // namespace eng

// A torn live wire that crackles in bursts of short sparks: each spark flashes its own light
// and a glow on the room in a random colour, spits a few sparks and snaps, louder the brighter
// it is. Now and then the wire rests for up to three seconds.
class LiveWireRandomSpark : public eng::Behaviour {
  public:
    std::vector<eng::Color> sparkRandColour;
    eng::Light2D* sparkLight = nullptr;
    eng::Light2D* ambientLight = nullptr;
    float restartChancePercentage = 20.0f;
    float ambientLightFraction = 0.75f;
    float minIntensity = 0.0f;
    float maxIntensity = 0.0f;
    float minSparkWait = 0.05f;
    float maxSparkWait = 0.125f;
    bool playSparkFx = false;
    eng::AudioSource* sparkSource = nullptr;  // its own, taken when waking

    // The sparks it spits, tinted by the spark's colour (if any).
    eng::ParticleSystem* sparkParticles = nullptr;

  protected:
    void Awake() override;
    void Start() override;

  private:
    eng::Routine Crackle();
    void SparkOn();
    void SparkOff();
};
