#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"

namespace eng {

// Makes the frame's audio state audible (the OpenAL backend); none when headless.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual void Sync(Scene& scene) = 0;
};

// Put on one object of the scene: advances every audio source once per frame in real time,
// then lets the output, if any, play the result.
class AudioSystem : public Behaviour, public FrameSystem {
  public:
    static AudioSystem* current() { return current_; }

    void SetOutput(AudioOutput* output) { output_ = output; }
    void AdvanceFrame() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    static inline AudioSystem* current_ = nullptr;
    AudioOutput* output_ = nullptr;
};

}  // namespace eng
