#pragma once

namespace eng {
class AnimatorController;
}

// The animator controllers of the character, its weapons' muzzles and the pick-up popup, each
// built once and shared.
namespace content::player {

// The character's three layers: they animate separate parts and play at once.
const eng::AnimatorController& AimController();      // the aim pose, scrubbed by the aim value
const eng::AnimatorController& ActionsController();  // weapon poses, recoil, reloads, throw, death
const eng::AnimatorController& HurtController();     // breathing, the flinch and the blinking

const eng::AnimatorController& MuzzleFlashController();  // a ray weapon's flash
const eng::AnimatorController& FlameGlowController();    // the flamethrower's glow
const eng::AnimatorController& PopupController();        // the weapon pick-up popup

}  // namespace content::player
