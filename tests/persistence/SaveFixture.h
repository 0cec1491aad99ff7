#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/SceneBuilder.h"
#include "persistence/NrbfReader.h"
#include "persistence/NrbfWriter.h"
#include "persistence/SaveGameManager.h"
#include "platform/camera/Screen.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/storage/DataDirectory.h"
#include "tests/platform/storage/TempDirectory.h"

namespace testing_game {

// The real scene started on a data folder of its own, as many times as a test quits and starts
// the game again.
class SaveFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // One run of the game, from its start to its quit.
    struct Session {
        eng::Scene scene;
        content::SceneRefs refs;
        eng::HeadlessBackend backend{scene, kFrame};
    };

    void TearDown() override {
        session.reset();
        eng::DataDirectory::SetCurrent(std::nullopt);
        eng::Screen::SetResolutionScale(1.0f);
        eng::Time::Reset();
    }

    // Builds the scene on the folder without running a frame.
    void Build() {
        session.reset();
        eng::Time::Reset();
        eng::DataDirectory::SetCurrent(eng::DataDirectory(dir.path()));
        session = std::make_unique<Session>();
        session->refs = content::BuildScene(session->scene);
    }
    // Starts the game and runs until the saved records are loaded and every save has ended.
    void Launch() {
        Build();
        ASSERT_TRUE(RunUntilSaved());
    }
    bool RunUntilSaved() {
        return session->backend.RunUntil(
            [] {
                const SaveGameManager* m = SaveGameManager::_saveGameManger;
                return m->firstLoadEnded() && m->savesSettled();
            },
            600);
    }
    // Saves everything and runs until the files are written.
    void SaveAndWait() {
        manager().SaveGame();
        ASSERT_TRUE(RunUntilSaved());
    }

    SaveGameManager& manager() const { return *SaveGameManager::_saveGameManger; }

    std::string PathOf(const char* name) const { return dir / name; }
    template <class Record>
    std::optional<Record> ReadFile(const char* name) const {
        return NrbfReader::Read<Record>(TempDirectory::Contents(PathOf(name))).record;
    }
    std::optional<PlayerStoredData> SavedPlayer() const {
        return ReadFile<PlayerStoredData>("gamesave.save");
    }
    template <class Record>
    void Put(const char* name, const Record& record) const {
        TempDirectory::Put(PathOf(name), NrbfWriter().Write(record));
    }

    TempDirectory dir;
    std::unique_ptr<Session> session;
};

}  // namespace testing_game
