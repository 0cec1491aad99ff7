#pragma once

namespace eng {
class InputActions;
}

// The keyboard and gamepad bindings of the game's actions, as data. Key names are the SDL
// backend's (see platform/sdl/SdlInput.h); the README lists them for players.
namespace content {

struct InputBinding {
    const char* action;
    const char* key;
};

// Actions: "Fire" (held), "Reload", "Grenade", "AimUp", "AimDown" (held: the aim moves),
// "Pause".
extern const InputBinding kInputBindings[];
extern const int kInputBindingCount;

// Defines every action of the table and maps its keys; widgets are bound to the actions by
// the parts of the scene that build them.
void MapInputBindings(eng::InputActions& actions);

}  // namespace content
