#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/SceneBuilder.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/GlobalData.h"
#include "core/LaunchSequenceManager.h"
#include "economy/IAPsEvents.h"
#include "platform/ads/LocalAdvertService.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "player/PlayerAudioController.h"

namespace testing_game {

// One subscription of a plain function to a hub event, removed when it goes.
class HookBase {
  public:
    virtual ~HookBase() = default;
};

template <class... Args>
class Hook : public HookBase {
  public:
    using Function = typename eng::Event<Args...>::Function;
    Hook(eng::Event<Args...>& event, void* target, Function fn)
        : event_(event), target_(target), fn_(fn) {
        event_.Subscribe(target_, fn_);
    }
    ~Hook() override { event_.Unsubscribe(target_, fn_); }

  private:
    eng::Event<Args...>& event_;
    void* target_;
    Function fn_;
};

// Listens to the hub like any other behaviour would and keeps what it heard, with the game
// time (and real time) of each raise. Its lists are reserved, so listening allocates nothing.
class HubRecorder {
  public:
    struct Results {
        std::string reason, time, score, kills, oneShots, closeCalls, accuracy, killstreaks;
        int reward = 0;
        double realTime = 0.0;
    };

    std::vector<double> beginGameplay, difficulty, hideUi;
    std::vector<float> intervalsAtStep;  // the interval in force when each step happened
    std::vector<int> capsAtStep;         // the cap before each step's own change
    std::vector<int> scores, announcements, achievements;
    std::vector<bool> hudStates, reloadButton;
    std::vector<std::pair<std::string, bool>> killPlayer;
    std::vector<std::string_view> order;  // event names in raise order
    std::vector<Results> gameOvers;

    HubRecorder() {
        for (auto* list : {&beginGameplay, &difficulty, &hideUi}) list->reserve(1024);
        intervalsAtStep.reserve(1024);
        for (auto* list : {&capsAtStep, &scores, &announcements, &achievements})
            list->reserve(1024);
        hudStates.reserve(64);
        reloadButton.reserve(64);
        killPlayer.reserve(64);
        order.reserve(4096);
        gameOvers.reserve(8);
        Add(GameEvents::OnBeginGameplay, [](void* s) {
            Self(s).Note("OnBeginGameplay");
            Self(s).beginGameplay.push_back(eng::Time::time());
        });
        Add(GameEvents::OnIncreaseDifficulty, [](void* s) {
            Self(s).Note("OnIncreaseDifficulty");
            Self(s).difficulty.push_back(eng::Time::time());
            Self(s).intervalsAtStep.push_back(GameManager::_gameManager->timerDifficultyIncrements);
            Self(s).capsAtStep.push_back(GameManager::_gameManager->enemiesCap);
        });
        Add(GameEvents::OnGameOverUiHide, [](void* s) {
            Self(s).Note("OnGameOverUiHide");
            Self(s).hideUi.push_back(eng::Time::time());
        });
        Add(GameEvents::OnScoreUpdate,
            [](void* s, int points) { Self(s).scores.push_back(points); });
        Add(GameEvents::OnMakeAnnouncement,
            [](void* s, int kind) { Self(s).announcements.push_back(kind); });
        Add(GameEvents::OnAchievementUnlocked,
            [](void* s, int id) { Self(s).achievements.push_back(id); });
        Add(GameEvents::OnSetHudState, [](void* s, bool shown) {
            Self(s).Note("OnSetHudState");
            Self(s).hudStates.push_back(shown);
        });
        Add(GameEvents::OnSetReloadInteractivity,
            [](void* s, bool usable) { Self(s).reloadButton.push_back(usable); });
        Add(GameEvents::OnKillPlayer, [](void* s, std::string_view flag, bool value) {
            Self(s).killPlayer.emplace_back(std::string(flag), value);
        });
        Add(GameEvents::OnGameOver,
            [](void* s, std::string_view r, std::string_view t, std::string_view sc,
               std::string_view k, std::string_view o, std::string_view l, std::string_view a,
               std::string_view kS, int pC) {
                Self(s).Note("OnGameOver");
                Self(s).gameOvers.push_back({std::string(r), std::string(t), std::string(sc),
                                             std::string(k), std::string(o), std::string(l),
                                             std::string(a), std::string(kS), pC,
                                             eng::Time::realtimeSinceStartup()});
            });
    }

  private:
    static HubRecorder& Self(void* s) { return *static_cast<HubRecorder*>(s); }
    void Note(const char* name) { order.emplace_back(name); }

    template <class... Args, class F>
    void Add(eng::Event<Args...>& event, F fn) {
        hooks_.push_back(std::make_unique<Hook<Args...>>(
            event, this, static_cast<typename eng::Event<Args...>::Function>(fn)));
    }

    std::vector<std::unique_ptr<HookBase>> hooks_;
};

// The real scene on the headless backend at 60 frames a second, a hub recorder, and a voice
// for the character so that its sounds can be heard.
class GameFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        eng::Time::Reset();
        eng::LocalAdvertService::settings = {};
        refs = content::BuildScene(scene);
        // The loop is tested on its own: no creatures come out (tests/enemies has them).
        for (const char* spawner : {"Enemy Spawner", "USD Enemy Spawner"})
            if (eng::GameObject* go = scene.Find(spawner)) go->SetActive(false);
        game = GameManager::_gameManager;
        data = GlobalData::_globalData;
        eng::GameObject& voice = scene.CreateObject("Test Player Voice");
        playerSource = &voice.AddComponent<eng::AudioSource>();
        PlayerAudioController& audio = voice.AddComponent<PlayerAudioController>();
        audio.playerSource = playerSource;
        audio.playerHitClip = &eng::AudioLibrary::Get("sfx.player.hurt");
        audio.playerDeadClip = &eng::AudioLibrary::Get("sfx.player.death");
        scene.Wake();
        game->playerAudio = &audio;
    }
    void TearDown() override { eng::Time::Reset(); }

    // Starts a game and runs until play has begun. A launch still running is skipped first, as
    // a player's first touch would: its skip area lies over every control.
    void StartPlaying() {
        if (LaunchSequenceManager* launch = LaunchSequenceManager::_launchSequenceManager)
            launch->RevealGameScene();
        GameEvents::StartTheGame();
        ASSERT_TRUE(backend.RunUntil([this] { return game->gameBeingPlayed; }, 1000));
    }
    // Runs until the results are out (they come in slowed-down time after a game over).
    void RunUntilResults() {
        const std::size_t before = hub.gameOvers.size();
        ASSERT_TRUE(backend.RunUntil([&] { return hub.gameOvers.size() > before; }, 2000));
    }
    // Runs until the protection after a blow has run out.
    void WaitOutInvincibility() {
        ASSERT_TRUE(backend.RunUntil([this] { return !game->playerIsInvincible; }, 600));
    }
    // What an attacker does when it strikes: lower the health, then tell the hub.
    void StrikePlayer() {
        if (game->playerIsInvincible || game->playerHealthStatus <= 0) return;
        --game->playerHealthStatus;
        GameEvents::CausePlayerDamage(game->playerHealthStatus, "playerHit");
    }

    eng::Scene scene;
    content::SceneRefs refs;
    eng::HeadlessBackend backend{scene, kFrame};
    HubRecorder hub;
    GameManager* game = nullptr;
    GlobalData* data = nullptr;
    eng::AudioSource* playerSource = nullptr;
};

}  // namespace testing_game
