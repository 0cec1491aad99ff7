/*
 * Runs a routine that, while playSparkFx holds, switches two lights, a particle burst and a sound
 * on together, then the lights off again, with random waits between. Awake reads the spark light's
 * scene intensity and derives the brightness range from it; Start sets the flag and launches the
 * routine. Lights, particles and source may each be missing, and SparkOn works with what is there.
 */
#include "scene/LiveWireRandomSpark.h"

#include "audio/EnviroSoundsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Light2D.h"

namespace {

// The pause after a spark, when the chance of one comes up.
constexpr float kMinRestPause = 0.1f;
constexpr float kMaxRestPause = 3.0f;

}  // namespace

void LiveWireRandomSpark::Awake() {
    sparkSource = gameObject().GetComponent<eng::AudioSource>();
    restartChancePercentage = 20.0f;
    ambientLightFraction = 0.75f;
    minSparkWait = 0.05f;
    maxSparkWait = 0.125f;
    const float sceneIntensity = sparkLight ? sparkLight->intensity : 0.0f;
    // A scene intensity of 2 gives sparks between 1 and 4, and so volumes between 0.25 and 1.
    minIntensity = sceneIntensity * 0.5f;
    maxIntensity = sceneIntensity * 2.0f;
    if (!(maxIntensity > 0.0f))
        eng::Log::Warning("LiveWireRandomSpark '%s': the spark light needs an intensity above 0",
                          gameObject().name().c_str());
    // Has to follow the reading of the scene intensity, which it sets to 0.
    SparkOff();
}

void LiveWireRandomSpark::Start() {
    playSparkFx = true;
    StartRoutine(Crackle());
}

eng::Routine LiveWireRandomSpark::Crackle() {
    while (playSparkFx) {
        co_await eng::CountDown{eng::Random::Range(minSparkWait, maxSparkWait)};
        SparkOn();
        co_await eng::CountDown{eng::Random::Range(minSparkWait, maxSparkWait)};
        SparkOff();
        // The roll is a whole number, so with 20 the rolls 0 to 20 bring a rest and higher ones go
        // straight on to the next spark.
        if (restartChancePercentage >= static_cast<float>(eng::Random::Range(0, 100))) {
            co_await eng::CountDown{eng::Random::Range(kMinRestPause, kMaxRestPause)};
        }
        co_await eng::NextFrame{};
    }
    co_await eng::NextFrame{};
}

void LiveWireRandomSpark::SparkOn() {
    const eng::Color colour =
        sparkRandColour.empty()
            ? eng::Color::White()
            : sparkRandColour[eng::Random::Range(0, static_cast<int>(sparkRandColour.size()))];
    // One draw serves both lights and the sound, so they rise and fall together.
    const float intensity = eng::Random::Range(minIntensity, maxIntensity);
    if (sparkLight) {
        sparkLight->color = colour;
        sparkLight->intensity = intensity;
    }
    if (ambientLight) {
        ambientLight->color = colour;
        ambientLight->intensity = ambientLightFraction * intensity;
    }
    if (sparkParticles) {
        sparkParticles->main.startColor = {colour, eng::Color::White()};
        sparkParticles->Play();
    }
    if (sparkSource) {
        sparkSource->volume = maxIntensity > 0.0f ? intensity / maxIntensity : 0.0f;
        if (EnviroSoundsManager* sounds = EnviroSoundsManager::_enviroSoundsManager)
            sounds->PlayElecSparkSound(sparkSource);
    }
}

void LiveWireRandomSpark::SparkOff() {
    if (sparkLight) sparkLight->intensity = 0.0f;
    if (ambientLight) ambientLight->intensity = 0.0f;
}
