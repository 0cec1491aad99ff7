#include "content/SceneBuilder.h"

#include "content/SceneParts.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"

namespace content {

SceneRefs BuildScene(eng::Scene& scene) {
    SceneRefs refs;
    refs.scene = &scene;
    DefineLayers();
    RegisterSprites();
    RegisterSounds();
    scene.CreateObject("Audio").AddComponent<eng::AudioSystem>();
    BuildManagers(refs);
    BuildRoom(refs);
    BuildSetPiece(refs);
    BuildCameras(refs);
    BuildInterface(refs);
    BuildMenus(refs);
    BuildSettings(refs);
    BuildPlayer(refs);
    BuildEnemies(refs);
    BuildGameManager(refs);
    scene.Wake();
    return refs;
}

}  // namespace content
