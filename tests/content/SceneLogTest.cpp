#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "content/SceneBuilder.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/LaunchSequenceManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

// Every warning and error logged while it is alive.
class LogRecorder {
  public:
    LogRecorder() { eng::Log::SetSink(&Record, this); }
    ~LogRecorder() { eng::Log::SetSink(nullptr, nullptr); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    std::vector<std::string> lines;

  private:
    static void Record(void* self, eng::Log::Level level, const char* line) {
        if (level >= eng::Log::Level::Warning)
            static_cast<LogRecorder*>(self)->lines.emplace_back(line, std::strlen(line));
    }
};

// A misspelt sprite, clip or animation parameter only shows as a log line: building the scene
// and playing a game through must log none.
TEST(SceneLogTest, BuildingTheSceneAndPlayingAGameLogNoWarningOrError) {
    eng::Time::Reset();
    LogRecorder log;
    {
        eng::Scene scene;
        content::BuildScene(scene);
        eng::HeadlessBackend backend(scene, 1.0f / 60.0f);
        backend.RunFrames(60);
        if (LaunchSequenceManager* launch = LaunchSequenceManager::_launchSequenceManager)
            launch->RevealGameScene();
        GameEvents::StartTheGame();
        ASSERT_TRUE(backend.RunUntil(
            [] { return GameManager::_gameManager && GameManager::_gameManager->gameBeingPlayed; },
            2000));
        // Creatures come, nobody shoots: the game ends by itself.
        const double begun = eng::Time::time();
        ASSERT_TRUE(backend.RunUntil([] { return !GameManager::_gameManager->gameBeingPlayed; },
                                     60 * 60 * 10));
        EXPECT_GT(eng::Time::time() - begun, 10.0);  // a game was played, not cut short
        backend.RunFrames(600);
    }
    eng::Time::Reset();
    std::string all;
    for (const std::string& line : log.lines) all += line + "\n";
    EXPECT_TRUE(log.lines.empty()) << all;
}

}  // namespace
