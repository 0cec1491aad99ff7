#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "content/SceneBuilder.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "scene/IntroManager.h"

// Game times at which the hub carried the set piece's events, in the order they came.
struct SetPieceLog {
    std::vector<double> glassSmashed;
    std::vector<double> beginGameplay;
    std::vector<const char*> order;

    static void Smashed(void* self) {
        auto& log = *static_cast<SetPieceLog*>(self);
        log.glassSmashed.push_back(eng::Time::time());
        log.order.push_back("OnGlassSmashed");
    }
    static void Began(void* self) {
        auto& log = *static_cast<SetPieceLog*>(self);
        log.beginGameplay.push_back(eng::Time::time());
        log.order.push_back("OnBeginGameplay");
    }
    SetPieceLog() {
        glassSmashed.reserve(16);
        beginGameplay.reserve(16);
        order.reserve(32);
        GameEvents::OnGlassSmashed.Subscribe(this, &Smashed);
        GameEvents::OnBeginGameplay.Subscribe(this, &Began);
    }
    ~SetPieceLog() {
        GameEvents::OnGlassSmashed.Unsubscribe(this, &Smashed);
        GameEvents::OnBeginGameplay.Unsubscribe(this, &Began);
    }
    SetPieceLog(const SetPieceLog&) = delete;
    SetPieceLog& operator=(const SetPieceLog&) = delete;
};

// The real scene on the headless backend at 60 frames a second, one frame after waking, with
// the spawners off so that only the room plays.
class SetPieceFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        eng::Time::Reset();
        eng::Random::InitState(20261223);
        refs = content::BuildScene(scene);
        for (const char* spawner : {"Enemy Spawner", "USD Enemy Spawner"})
            if (eng::GameObject* go = scene.Find(spawner)) go->SetActive(false);
        intro = IntroManager::_introManager;
        game = GameManager::_gameManager;
        ASSERT_NE(intro, nullptr);
        ASSERT_NE(game, nullptr);
        backend.RunFrames(1);
    }
    void TearDown() override { eng::Time::Reset(); }

    // Starts a game and runs until the glass has burst; false if it never did.
    bool StartAndBurst() {
        const std::size_t before = log.glassSmashed.size();
        GameEvents::StartTheGame();
        return backend.RunUntil([&] { return log.glassSmashed.size() > before; }, 10 * 60);
    }
    // Starts a game and runs until play has begun.
    bool StartAndPlay() {
        GameEvents::StartTheGame();
        return backend.RunUntil([&] { return game->gameBeingPlayed; }, 10 * 60);
    }

    eng::GameObject& Child(const char* name) const {
        eng::GameObject* go = scene.Find(name);
        EXPECT_NE(go, nullptr) << name;
        return *go;
    }

    eng::Scene scene;
    content::SceneRefs refs;
    eng::HeadlessBackend backend{scene, kFrame};
    SetPieceLog log;
    IntroManager* intro = nullptr;
    GameManager* game = nullptr;
};
