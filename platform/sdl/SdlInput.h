#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

#include "platform/ui/UiInput.h"

namespace eng {

class InputActions;
class Scene;

// Turns SDL's input events into the interface's pointers (UiInput) and named keys
// (InputActions). Every touch finger is its own pointer, tracked from its down to its up; the
// mouse is one more. Keys go by SDL's key names ("Space", "R", "Up"); gamepad buttons as
// "Pad " and SDL's button name ("Pad A", "Pad Start"), the triggers as "Pad LeftTrigger" and
// "Pad RightTrigger", and the left stick pushed up or down as "Pad LeftStickUp" and
// "Pad LeftStickDown". Gamepads are opened as they are plugged in. Nothing here allocates.
class SdlInput {
  public:
    static constexpr int kMaxPads = 4;

    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // The scene whose interface the input goes to (none: input is dropped).
    void SetScene(Scene* scene) { scene_ = scene; }
    // Handles one event; false when it is not an input event.
    bool Handle(const SDL_Event& event, SDL_Window* window);
    // The window lost focus: every pointer, key and pad input lets go.
    void ReleaseEverything();

    int fingerCount() const;
    int padCount() const;

  private:
    struct Finger {
        SDL_TouchID touch = 0;
        SDL_FingerID finger = 0;
        std::int64_t pointer = 0;
        bool used = false;
    };
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
        std::uint32_t buttons = 0;  // held, one bit per SDL button
        bool leftTrigger = false, rightTrigger = false, stickUp = false, stickDown = false;
    };

    UiInput* Ui() const;
    InputActions* Actions() const;
    Finger* FindFinger(SDL_TouchID touch, SDL_FingerID finger);
    void HandleFinger(const SDL_TouchFingerEvent& event);
    void HandleMouse(const SDL_Event& event, SDL_Window* window);
    void Key(const char* name, bool down);
    void PadKey(const char* name, bool down);
    void PadAxis(Pad& pad, const SDL_ControllerAxisEvent& event);
    void AddPad(int deviceIndex);
    void RemovePad(SDL_JoystickID id);
    Pad* FindPad(SDL_JoystickID id);
    void ReleasePad(Pad& pad);

    Scene* scene_ = nullptr;
    std::array<Finger, UiInput::kMaxPointers> fingers_{};
    std::int64_t nextPointer_ = 1;
    std::array<Pad, kMaxPads> pads_{};
};

}  // namespace eng
