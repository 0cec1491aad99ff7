#include "persistence/GooglePlayCloudSaves.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/SceneBuilder.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "economy/CurrencyManager.h"
#include "persistence/NrbfReader.h"
#include "persistence/NrbfWriter.h"
#include "persistence/SaveGameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/LocalGameService.h"
#include "platform/storage/DataDirectory.h"
#include "platform/ui/Text.h"
#include "services/AchivementsManager.h"
#include "services/GooglePlayAuthentication.h"
#include "services/HiscoresManager.h"
#include "tests/platform/storage/TempDirectory.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Mode = eng::LocalGameService::Mode;

constexpr float kFrame = 1.0f / 60.0f;

// What the service holds of the cloud copy, read from its file.
struct CloudCopy {
    std::int64_t playedMs = 0;
    std::string description;
    Bytes payload;
};

// Devices of one player: each its own data folder, all sharing one service folder. One device
// runs at a time, from its start to its quit, like a player switching phones.
class CloudSaveTest : public ::testing::Test {
  protected:
    struct Session {
        eng::Scene scene;
        content::SceneRefs refs;
        eng::HeadlessBackend backend{scene, kFrame};
        std::unique_ptr<eng::LocalGameService> service;  // goes before the scene
    };

    void SetUp() override { eng::Log::SetLevel(eng::Log::Level::Warning); }
    void TearDown() override {
        session.reset();
        eng::DataDirectory::SetCurrent(std::nullopt);
        eng::Time::Reset();
        eng::Log::SetLevel(eng::Log::Level::Info);
    }

    // Starts the game on a device and runs until sign-in, the first load and every save have
    // ended.
    void Launch(const TempDirectory& device, Mode mode = Mode::Ok, int latencyMs = 0) {
        session.reset();
        eng::Time::Reset();
        eng::DataDirectory::SetCurrent(eng::DataDirectory(device.path()));
        session = std::make_unique<Session>();
        session->refs = content::BuildScene(session->scene);
        session->service =
            std::make_unique<eng::LocalGameService>(serviceFolder.path(), mode, latencyMs);
        session->service->Connect(session->scene);
        ASSERT_TRUE(RunUntilSettled());
    }
    bool RunUntilSettled(std::int64_t maxFrames = 900) {
        return session->backend.RunUntil(
            [] {
                const SaveGameManager& m = *SaveGameManager::_saveGameManger;
                const GooglePlayCloudSaves& c = *GooglePlayCloudSaves::_gpCloudSaves;
                const GooglePlayAuthentication& a = *GooglePlayAuthentication::_gpAuthentication;
                return m.firstLoadEnded() && !m.saveDataChangeInProgress &&
                       !m.deviceSettingsChangeInProgress && !c.savingData && !c.loadingData &&
                       !a.awaitingResponse;
            },
            maxFrames);
    }
    void SaveAndWait() {
        manager().SaveGame();
        ASSERT_TRUE(RunUntilSettled());
    }
    void Play(double seconds) { session->backend.RunSeconds(seconds); }

    static SaveGameManager& manager() { return *SaveGameManager::_saveGameManger; }
    static GooglePlayCloudSaves& cloud() { return *GooglePlayCloudSaves::_gpCloudSaves; }
    static int& Balance() { return CurrencyManager::_currencyManager->playerCurrentCurrency; }

    static void PutLocal(const TempDirectory& device, const PlayerStoredData& record) {
        TempDirectory::Put(device / "gamesave.save", NrbfWriter().Write(record));
    }
    static std::optional<PlayerStoredData> Local(const TempDirectory& device) {
        return NrbfReader::Read<PlayerStoredData>(TempDirectory::Contents(device / "gamesave.save"))
            .record;
    }
    std::string CloudFile() const { return serviceFolder / "saved-gp_saveData.game"; }
    std::optional<CloudCopy> Cloud() const {
        const Bytes file = TempDirectory::Contents(CloudFile());
        const std::string text(file.begin(), file.end());
        const auto payloadAt = text.find("\npayload ");
        if (file.empty() || payloadAt == std::string::npos) return std::nullopt;
        CloudCopy copy;
        const auto played = text.find("played-ms ");
        copy.playedMs = std::stoll(text.substr(played + 10));
        const auto description = text.find("description ") + 12;
        copy.description = text.substr(description, text.find('\n', description) - description);
        const auto bytesAt = text.find('\n', payloadAt + 1) + 1;
        copy.payload.assign(file.begin() + static_cast<std::ptrdiff_t>(bytesAt), file.end());
        return copy;
    }
    std::optional<PlayerStoredData> CloudRecord() const {
        const auto copy = Cloud();
        if (!copy) return std::nullopt;
        return NrbfReader::Read<PlayerStoredData>(copy->payload).record;
    }
    // A cloud copy as another device would have left it.
    void PutCloud(const Bytes& payload, std::int64_t playedMs) const {
        std::string text = "containment-service-saved-game 1\nversion 7\nplayed-ms " +
                           std::to_string(playedMs) +
                           "\nmodified 1766600000\ndescription Saved game at noon\npayload " +
                           std::to_string(payload.size()) + "\n";
        text.append(payload.begin(), payload.end());
        TempDirectory::Put(CloudFile(), Bytes(text.begin(), text.end()));
    }
    static PlayerStoredData Record(int balance, float playedSeconds) {
        PlayerStoredData record;
        record.playerCurrentCurrency = balance;
        record.totalPlayTime = playedSeconds;
        record.hairColourVals = {0.2f, 0.1f, 0.1f, 1.0f};
        record.skinColourVals = {0.8f, 0.6f, 0.4f, 1.0f};
        return record;
    }

    TempDirectory serviceFolder, phone, tablet;
    std::unique_ptr<Session> session;
};

TEST_F(CloudSaveTest, FirstSignInWithALocalFileAndNoCloudCopyLoadsTheLocalFile) {
    PutLocal(phone, Record(300, 40.0f));
    ASSERT_NO_FATAL_FAILURE(Launch(phone));
    EXPECT_TRUE(session->service->IsAuthenticated());
    EXPECT_EQ(Balance(), 300);
    EXPECT_FALSE(Cloud()) << "a load alone wrote a cloud copy";

    // The next save writes the local file and the first cloud copy, the same record.
    Balance() = 320;
    ASSERT_NO_FATAL_FAILURE(SaveAndWait());
    ASSERT_TRUE(Local(phone));
    EXPECT_EQ(Local(phone)->playerCurrentCurrency, 320);
    const auto copy = Cloud();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->description.rfind("Saved game at ", 0), 0u) << copy->description;
    EXPECT_GT(copy->description.size(), 14u);
    ASSERT_TRUE(CloudRecord());
    EXPECT_EQ(*CloudRecord(), *Local(phone));
    EXPECT_EQ(copy->playedMs, std::llround(Local(phone)->totalPlayTime * 1000.0));
}

TEST_F(CloudSaveTest, AReadableCloudCopyWinsOverADifferentLocalFile) {
    PutCloud(NrbfWriter().Write(Record(900, 600.0f)), 600000);
    PutLocal(phone, Record(15, 20.0f));
    const Bytes local = TempDirectory::Contents(phone / "gamesave.save");
    ASSERT_NO_FATAL_FAILURE(Launch(phone));
    EXPECT_EQ(Balance(), 900);
    EXPECT_EQ(TempDirectory::Contents(phone / "gamesave.save"), local);  // until the next save
    ASSERT_NO_FATAL_FAILURE(SaveAndWait());
    EXPECT_EQ(Local(phone)->playerCurrentCurrency, 900);
}

// A cloud copy that is no complete player record never replaces the local one.
TEST_F(CloudSaveTest, ADamagedCloudPayloadFallsBackToTheLocalFile) {
    Bytes good = NrbfWriter().Write(Record(900, 600.0f));
    Bytes garbage = good;
    garbage.resize(good.size() + 40, 0);
    garbage.back() = 0x5a;
    DeviceStoredSettings settings;
    struct Row {
        const char* name;
        Bytes payload;
        Mode mode;
    };
    const Row rows[] = {
        {"cut short on its way", good, Mode::CorruptPayload},
        {"cut short when stored", Bytes(good.begin(), good.begin() + 60), Mode::Ok},
        {"garbage after the stream", garbage, Mode::Ok},
        {"the device-settings record", NrbfWriter().Write(settings), Mode::Ok},
    };
    for (const Row& row : rows) {
        PutCloud(row.payload, 600000);
        PutLocal(phone, Record(15, 20.0f));
        const Bytes local = TempDirectory::Contents(phone / "gamesave.save");
        ASSERT_NO_FATAL_FAILURE(Launch(phone, row.mode));
        EXPECT_EQ(Balance(), 15) << row.name;
        EXPECT_EQ(TempDirectory::Contents(phone / "gamesave.save"), local) << row.name;
    }
}

TEST_F(CloudSaveTest, AFailedReadLoadsTheLocalFile) {
    PutCloud(NrbfWriter().Write(Record(900, 600.0f)), 600000);
    PutLocal(phone, Record(15, 20.0f));
    ASSERT_NO_FATAL_FAILURE(Launch(phone, Mode::FailRead));
    EXPECT_EQ(Balance(), 15);
}

TEST_F(CloudSaveTest, AFailedOpenWhileSavingWritesTheLocalFileAgainAndClearsBothFlags) {
    PutLocal(phone, Record(15, 20.0f));
    ASSERT_NO_FATAL_FAILURE(Launch(phone, Mode::FailOpen, 100));
    EXPECT_EQ(Balance(), 15);  // the load's open failed too
    Balance() = 40;
    manager().SaveGame();
    ASSERT_TRUE(session->backend.RunUntil([] { return !manager().saveDataChangeInProgress; }, 60));
    EXPECT_EQ(Local(phone)->playerCurrentCurrency, 40);
    EXPECT_TRUE(cloud().savingData);  // the open is on its way
    Balance() = 55;                   // between the first local write and the failed open
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Local(phone)->playerCurrentCurrency, 55);
    EXPECT_FALSE(cloud().savingData);
    EXPECT_FALSE(cloud().loadingData);
    EXPECT_FALSE(Cloud());
    // Nothing stays blocked: the next save runs.
    Balance() = 60;
    ASSERT_NO_FATAL_FAILURE(SaveAndWait());
    EXPECT_EQ(Local(phone)->playerCurrentCurrency, 60);
}

// A save refused while a commit is unanswered (an award just after the results' save, say)
// is made once the answer comes, so a player who quits then keeps it.
TEST_F(CloudSaveTest, ASaveWhileACommitIsUnansweredIsMadeOnceItIsAnswered) {
    ASSERT_NO_FATAL_FAILURE(Launch(phone, Mode::Ok, 200));
    Balance() = 10;
    manager().SaveGame();
    ASSERT_TRUE(session->backend.RunUntil([] { return !manager().saveDataChangeInProgress; }, 60));
    ASSERT_TRUE(cloud().savingData);
    Balance() = 20;
    manager().SaveGame();
    EXPECT_FALSE(manager().saveDataChangeInProgress);  // refused, and its flag released
    EXPECT_EQ(Local(phone)->playerCurrentCurrency, 10);
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Local(phone)->playerCurrentCurrency, 20);
    EXPECT_EQ(CloudRecord()->playerCurrentCurrency, 20);

    Balance() = 30;
    ASSERT_NO_FATAL_FAILURE(SaveAndWait());
    EXPECT_EQ(Local(phone)->playerCurrentCurrency, 30);
    EXPECT_EQ(CloudRecord()->playerCurrentCurrency, 30);
}

// A failed commit leaves nothing more to do for the save it carried (the local file has it),
// but a save refused meanwhile would be lost: it is made once the failure is known.
TEST_F(CloudSaveTest, ASaveRefusedDuringACommitThatFailsIsMadeAfterwards) {
    ASSERT_NO_FATAL_FAILURE(Launch(phone, Mode::FailCommit, 200));
    Balance() = 10;
    manager().SaveGame();
    ASSERT_TRUE(session->backend.RunUntil([] { return !manager().saveDataChangeInProgress; }, 60));
    Balance() = 20;
    manager().SaveGame();  // refused: the commit is on its way
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Local(phone)->playerCurrentCurrency, 20);
    EXPECT_FALSE(Cloud());
}

// Two devices of one player: what one earns, the other shows once signed in; after both play
// offline, the copy played for longer is the one both end up with.
TEST_F(CloudSaveTest, TwoDataFoldersSharingOneServiceFolderAreTwoDevicesOfOnePlayer) {
    ASSERT_NO_FATAL_FAILURE(Launch(phone));  // first run: defaults, first files
    Balance() = 400;
    HiscoresManager::_hiscoresManager->currentBestScore = 5000.0f;
    Play(30.0);
    ASSERT_NO_FATAL_FAILURE(SaveAndWait());

    ASSERT_NO_FATAL_FAILURE(Launch(tablet));
    EXPECT_EQ(Balance(), 400);
    EXPECT_EQ(HiscoresManager::_hiscoresManager->currentBestScore, 5000.0f);
    Play(5.0);
    ASSERT_NO_FATAL_FAILURE(SaveAndWait());

    // Offline: the phone plays long, the tablet a little; each keeps its own file.
    ASSERT_NO_FATAL_FAILURE(Launch(phone, Mode::Offline));
    EXPECT_FALSE(session->service->IsAuthenticated());
    EXPECT_EQ(Balance(), 400);
    Play(120.0);
    Balance() = 650;
    ASSERT_NO_FATAL_FAILURE(SaveAndWait());
    ASSERT_NO_FATAL_FAILURE(Launch(tablet, Mode::Offline));
    Play(10.0);
    Balance() = 999;
    ASSERT_NO_FATAL_FAILURE(SaveAndWait());
    EXPECT_EQ(CloudRecord()->playerCurrentCurrency, 400);

    // Online again: the phone's copy has the longer played time and wins on both.
    ASSERT_NO_FATAL_FAILURE(Launch(phone));
    EXPECT_EQ(Balance(), 650);
    ASSERT_NO_FATAL_FAILURE(SaveAndWait());
    EXPECT_EQ(CloudRecord()->playerCurrentCurrency, 650);
    ASSERT_NO_FATAL_FAILURE(Launch(tablet));
    EXPECT_EQ(Balance(), 650);
    ASSERT_NO_FATAL_FAILURE(SaveAndWait());
    EXPECT_EQ(Local(tablet)->playerCurrentCurrency, 650);
}

// Offline the whole game plays and saves locally: the results, bests and badges reach the local
// file, and nothing (no unlock, no report) reaches the service's folder.
TEST_F(CloudSaveTest, OfflineAGamePlaysAndSavesLocally) {
    ASSERT_NO_FATAL_FAILURE(Launch(phone, Mode::Offline));
    GameManager& game = *GameManager::_gameManager;
    GameEvents::StartTheGame();
    ASSERT_TRUE(session->backend.RunUntil([&] { return game.gameBeingPlayed; }, 1000));
    Play(3.0);
    game.enemiesKilled = 12;
    GameEvents::UnlockAchievement(1);
    game.GameOver();
    ASSERT_TRUE(session->backend.RunUntil(
        [] { return HiscoresManager::_hiscoresManager->currentBestKills == 12.0f; }, 2000));
    ASSERT_TRUE(RunUntilSettled());
    const auto saved = Local(phone);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->userBestKills, 12.0f);
    EXPECT_TRUE(saved->killsBadgeUnlocked);
    EXPECT_TRUE(AchivementsManager::_achievementsManager->IsUnlocked(1));
    EXPECT_TRUE(serviceFolder.Entries().empty());
}

}  // namespace
