/*
 * Copies the cameras and character transforms gathered in refs into the shared global data, then
 * creates the game manager and gives it the player's audio and the HUD texts.
 */
#include "content/SceneParts.h"
#include "core/GameManager.h"
#include "core/GlobalData.h"
#include "platform/core/Scene.h"

namespace content {

// The global data and the scene must already be set in refs, as both are dereferenced here.
void BuildGameManager(SceneRefs& refs) {
    // The cameras and the character are built after the managers: hand them over now.
    GlobalData& data = *refs.globalData;
    data.mainCamera = refs.mainCamera;
    data.cmBrain = refs.cmBrain;
    data.homeMenuCm = refs.homeMenuCm;
    data.mainCamCm = refs.mainCamCm;
    if (refs.mainCharacter) data.mainCharTransform = &refs.mainCharacter->transform();
    if (refs.grenadeIndicator) data.grenadeUiTransform = &refs.grenadeIndicator->transform();

    GameManager& game = refs.scene->CreateObject("Game Manager").AddComponent<GameManager>();
    game.playerAudio = refs.playerAudio;
    game.minsText = refs.minsText;
    game.secsText = refs.secsText;
    game.milisecsText = refs.milisecsText;
    game.killCountText = refs.killCountText;
}

}  // namespace content
