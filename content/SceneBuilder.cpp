#include "content/SceneBuilder.h"

#include "content/SceneParts.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/FramePool.h"
#include "platform/core/Scene.h"

namespace content {

namespace {

// Routine frames held ready beyond those the woken scene already uses. Long autoplay runs see
// at most about 20 small (up to 128 bytes) and 13 larger (up to 256 bytes) routines at once;
// with room to spare here, a busy moment of a later game never grows the pool. Instrumented
// builds (the sanitizers) make frames bigger, so the next two sizes are held ready too.
constexpr int kSmallRoutineFrames = 64;
constexpr int kLargerRoutineFrames = 32;
constexpr int kInstrumentedRoutineFrames = 32;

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
    BuildServiceViews(refs);
    BuildPlayer(refs);
    BuildEnemies(refs);
    BuildGameManager(refs);
    scene.Wake();
    eng::FramePool::Reserve(128, kSmallRoutineFrames);
    eng::FramePool::Reserve(256, kLargerRoutineFrames);
    eng::FramePool::Reserve(512, kInstrumentedRoutineFrames);
    eng::FramePool::Reserve(1024, kInstrumentedRoutineFrames);
    return refs;
}

}  // namespace content
