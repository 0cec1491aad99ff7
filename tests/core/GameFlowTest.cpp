/*
 * Plays one short game on the real scene without a fixture, from start to containment breach.
 */
#include <gtest/gtest.h>

#include "content/SceneBuilder.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

TEST(GameFlowSmoke, AGameStartsAndEnds) {
    eng::Time::Reset();
    eng::Scene scene;
    content::BuildScene(scene);
    eng::HeadlessBackend backend(scene);
    GameManager& game = *GameManager::_gameManager;
    GameEvents::StartTheGame();
    // Play begins about six seconds after the start, so seven seconds end inside the game.
    backend.RunSeconds(7.0);
    EXPECT_TRUE(game.gameBeingPlayed);
    GameEvents::ContainmentBreach();
    EXPECT_FALSE(game.gameBeingPlayed);
    backend.RunSeconds(10.0);
    eng::Time::Reset();
}

}  // namespace
