/*
 * Runs the built scene in the SDL backend without a visible window, gets a game going, and checks
 * that three seconds of frames allocate nothing and that the last picture has content. The test is
 * skipped if the backend cannot open.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "content/SceneBuilder.h"
#include "core/GameEvents.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Image.h"
#include "platform/sdl/SceneDrawer.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/testing/CountingAllocator.h"
#include "ui/MainMenuOptions.h"

namespace {

// The game's own scene in the real backend: once a game is under way, frames of play and
// drawing allocate nothing, and the frame shows the room.
TEST(GameSceneDrawTest, AGameInProgressDrawsWithoutAllocating) {
    auto backend = std::make_unique<eng::SdlBackend>();
    if (!backend->Open("test", 960, 540, true))
        GTEST_SKIP() << "no offscreen renderer on this machine: " << backend->error();
    eng::Time::Reset();
    eng::Random::InitState(11);
    eng::Scene scene;
    content::BuildScene(scene);
    constexpr float kStep = 1.0f / 60.0f;
    // Waits at most 20 s of game time for the home screen; if it has not come by then, the game is
    // started by the event instead.
    for (int i = 0; i < 20 * 60 && !(MainMenuOptions::_mainMenuOptions &&
                                     MainMenuOptions::_mainMenuOptions->homeScreenActive);
         ++i)
        backend->RunFrame(scene, kStep);
    if (MainMenuOptions::_mainMenuOptions && MainMenuOptions::_mainMenuOptions->homeScreenActive)
        MainMenuOptions::_mainMenuOptions->PlayGame();
    else
        GameEvents::StartTheGame();
    // Ten seconds of play come before the mark, so that what is allocated once at the start does
    // not count.
    for (int i = 0; i < 10 * 60; ++i) backend->RunFrame(scene, kStep);
    const auto mark = eng::CountingAllocator::Mark();
    for (int i = 0; i < 3 * 60; ++i) backend->RunFrame(scene, kStep);
    EXPECT_EQ(eng::CountingAllocator::Since(mark), 0u);
    backend->Draw(scene);
    eng::Image frame;
    ASSERT_TRUE(backend->ReadPixels(frame));
    // At 960 by 540 a step of 9 samples 107 * 60 = 6420 pixels; more than 1000 must differ from
    // the corner.
    int distinct = 0;
    for (int y = 0; y < frame.height; y += 9)
        for (int x = 0; x < frame.width; x += 9)
            if (std::memcmp(frame.Pixel(x, y), frame.Pixel(0, 0), 3) != 0) ++distinct;
    EXPECT_GT(distinct, 1000);
    EXPECT_GT(backend->world().drawnCount(), 20);
}

}  // namespace
