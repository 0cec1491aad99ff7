/*
 * Swaps two lights: the glass-smashed event puts the menu light out and the gameplay light on, and
 * the reset event does the reverse. Each swap switches one off before the other goes on.
 */
#include "scene/GlobalLightSwitcher.h"

#include "core/GameEvents.h"
#include "platform/render/Light2D.h"

namespace {

// A light that isn't set is skipped, so the other still switches.
void Switch(eng::Light2D* light, bool on) {
    if (light) light->enabled = on;
}

}  // namespace

void GlobalLightSwitcher::OnEnable() {
    GameEvents::OnGlassSmashed.Subscribe<&GlobalLightSwitcher::GameplayLighting>(this);
    GameEvents::OnResetEverything.Subscribe<&GlobalLightSwitcher::Reset>(this);
}

void GlobalLightSwitcher::OnDisable() {
    GameEvents::OnGlassSmashed.Unsubscribe<&GlobalLightSwitcher::GameplayLighting>(this);
    GameEvents::OnResetEverything.Unsubscribe<&GlobalLightSwitcher::Reset>(this);
}

void GlobalLightSwitcher::GameplayLighting() {
    Switch(globalLightMenus, false);
    Switch(globalLightDefault, true);
}

void GlobalLightSwitcher::Reset() {
    Switch(globalLightDefault, false);
    Switch(globalLightMenus, true);
}
