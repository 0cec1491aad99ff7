#include <chrono>
#include <cstdint>
#include <cstdio>

#include "content/SceneBuilder.h"
#include "core/GameManager.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"
#include "platform/sdl/OpenAlOutput.h"
#include "platform/sdl/SdlBackend.h"

namespace {

// A game being played stands still while the window is away (no focus, or the app in the
// background) and goes on when it comes back.
struct FocusPause {
    bool paused = false;
    float timeScale = 1.0f;

    static void OnFocus(void* context, bool focused) {
        auto& self = *static_cast<FocusPause*>(context);
        const GameManager* game = GameManager::_gameManager;
        if (!focused) {
            if (self.paused || !game || !game->gameBeingPlayed || eng::Time::timeScale() == 0.0f)
                return;
            self.paused = true;
            self.timeScale = eng::Time::timeScale();
            eng::Time::SetTimeScale(0.0f);
        } else if (self.paused) {
            self.paused = false;
            eng::Time::SetTimeScale(self.timeScale);
        }
    }
};

}  // namespace

int main() {
    eng::SdlBackend backend;
    if (!backend.Open("Containment", 1600, 900)) {
        std::fprintf(stderr, "containment: cannot open a window (%s)\n", backend.error().c_str());
        return 1;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    eng::Random::InitState(static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
    // Sound through OpenAL Soft; with no audio device the game runs silently (one log line).
    eng::OpenAlOutput audio;
    audio.Open();
    eng::Scene scene;
    content::BuildScene(scene);
    if (audio.open() && eng::AudioSystem::current()) eng::AudioSystem::current()->SetOutput(&audio);
    FocusPause focusPause;
    backend.SetFocusCallback(&FocusPause::OnFocus, &focusPause);
    backend.Run(scene);
    return 0;
}
