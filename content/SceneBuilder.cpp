#include "content/SceneBuilder.h"

#include "content/SceneParts.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"

namespace content {

namespace {

// Routine frames held ready beyond those the woken scene already uses. Long autoplay runs see
// at most about 20 small (up to 128 bytes) and 13 larger (up to 256 bytes) routines at once;
// with room to spare here, a busy moment of a later game never grows the pool.
constexpr int kSmallRoutineFrames = 64;
constexpr int kLargerRoutineFrames = 32;

}  // namespace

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
    BuildRecordPages(refs);
    BuildServiceViews(refs);
    BuildPlayer(refs);
    BuildEnemies(refs);
    BuildGameManager(refs);
    scene.Wake();
    eng::RoutineScheduler::ReserveFrames(128, kSmallRoutineFrames);
    eng::RoutineScheduler::ReserveFrames(256, kLargerRoutineFrames);
    return refs;
}

}  // namespace content
