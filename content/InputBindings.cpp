/*
 * Holds the table that pairs action names with key names and feeds it, row by row, to the input
 * system.
 */
#include "content/InputBindings.h"

#include "platform/ui/InputActions.h"

namespace content {

// An action takes one row per key, so Fire has five rows.
const InputBinding kInputBindings[] = {
    {"Fire", "Space"},
    {"Fire", "J"},
    {"Fire", "Return"},
    {"Fire", "Pad A"},
    {"Fire", "Pad RightTrigger"},
    {"Reload", "R"},
    {"Reload", "Pad X"},
    {"Reload", "Pad RightShoulder"},
    {"Grenade", "G"},
    {"Grenade", "E"},
    {"Grenade", "Pad Y"},
    {"Grenade", "Pad LeftShoulder"},
    {"AimUp", "W"},
    {"AimUp", "Up"},
    {"AimUp", "Pad LeftStickUp"},
    {"AimUp", "Pad DpUp"},
    {"AimDown", "S"},
    {"AimDown", "Down"},
    {"AimDown", "Pad LeftStickDown"},
    {"AimDown", "Pad DpDown"},
    {"Pause", "Escape"},
    {"Pause", "P"},
    {"Pause", "Pad Start"},
};
const int kInputBindingCount = sizeof kInputBindings / sizeof kInputBindings[0];

void MapInputBindings(eng::InputActions& actions) {
    // DefineAction runs again for a repeated name, so the table relies on getting the same action
    // back.
    for (const InputBinding& b : kInputBindings)
        actions.MapKey(b.key, actions.DefineAction(b.action));
}

}  // namespace content
