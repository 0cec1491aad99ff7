#pragma once

#include "content/SceneRefs.h"
#include "platform/core/Math.h"

class MainMenuOptions;

// The parts of the scene, in the order BuildScene (content/SceneBuilder.cpp) builds them, which
// is also the order in which their behaviours wake and subscribe to the hub: managers that
// others read first, GameManager last, so that on OnResetEverything every other behaviour (the
// enemies above all) resets before it.
// Those marked "by" are built inside the part named, where they stand in the list.
namespace content {

void DefineLayers();                  // physics and sorting layers
void RegisterSprites();               // every painted sprite, by name
void RegisterSounds();                // every synthesised sound and music track, by name
void BuildManagers(SceneRefs& refs);  // GlobalData and the other managers
void BuildRoom(SceneRefs& refs);      // the laboratory: floor, walls, glass, lights
void BuildSetPiece(SceneRefs& refs);  // the intro smash, alarms, cameras, room light, loops
// By BuildSetPiece: the creatures roaming the chamber behind the glass, placed in the chamber
// art's units about its bottom centre `foot`, scaled as the chamber is.
void BuildWanderers(eng::Scene& scene, eng::GameObject& setPiece, eng::Vec2 foot, float scale);
void BuildCameras(SceneRefs& refs);    // the camera, its brain, the menu and gameplay framings
void BuildInterface(SceneRefs& refs);  // the HUD canvas (clock, score, kills), the turn notice
void BuildMenus(SceneRefs& refs);      // launch, fader, title, home, currency, results
void BuildHowToPlay(SceneRefs& refs, MainMenuOptions& menu);  // by BuildMenus: the how-to-play page
void BuildShop(SceneRefs& refs);          // by BuildMenus: the booster counters and shop
void BuildAdverts(SceneRefs& refs);       // by BuildMenus: the advert offer, test adverts
void BuildSettings(SceneRefs& refs);      // pause and settings, colours, credits, display set-up
void BuildRecordPages(SceneRefs& refs);   // the hiscores and badges pages
void BuildServiceViews(SceneRefs& refs);  // the game service's achievements and leaderboards
void BuildPlayer(SceneRefs& refs);        // the character, its weapons and controls
void BuildControls(SceneRefs& refs);      // by BuildPlayer, first: the HUD's controls
void BuildEnemies(SceneRefs& refs);       // the object pool, its templates and the spawners
void BuildGameManager(SceneRefs& refs);   // last: see above

}  // namespace content
