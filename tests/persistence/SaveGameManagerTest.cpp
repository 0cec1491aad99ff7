/*
 * Runs the real scene on a temporary data folder and checks what SaveGameManager writes, loads,
 * repairs and refuses. A typical test puts a record in the folder, launches, changes values
 * through the game's singletons, saves, and then looks at the file or launches again. The
 * singletons belong to the running session, so they have to be fetched anew after each start.
 * Folder, clock and resolution scale are shared by the whole process, and SaveFixture sets them
 * back after every test.
 */
#include "persistence/SaveGameManager.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "audio/GlobalAudioManager.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/GlobalData.h"
#include "economy/CurrencyManager.h"
#include "economy/IAPsManager.h"
#include "economy/RepeatPlayReward.h"
#include "platform/core/Application.h"
#include "platform/storage/DurableFile.h"
#include "platform/ui/Text.h"
#include "player/CameraShaker.h"
#include "services/HiscoresManager.h"
#include "tests/persistence/SaveFixture.h"
#include "ui/HairSelectorImage.h"
#include "ui/MainMenuOptions.h"
#include "ui/SkinSelectorImage.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Names = std::vector<std::string>;
using testing_game::SaveFixture;

// Puts a colour into the element order of the saved record: red, green, blue, alpha.
ColourValues Values(eng::Color c) {
    return {c.r, c.g, c.b, c.a};
}

// Counts the lines that hold both texts, in either order. A last line without a newline counts
// too, and an empty log gives 0.
std::size_t LinesWith(const std::string& log, const std::string& a, const std::string& b) {
    std::size_t count = 0;
    std::size_t start = 0;
    while (start < log.size()) {
        std::size_t end = log.find('\n', start);
        // Without a final newline the line ends with the log, and the step past it then ends the
        // loop.
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(start, end - start);
        if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) ++count;
        start = end + 1;
    }
    return count;
}

class SaveGameManagerTest : public SaveFixture {};

TEST_F(SaveGameManagerTest, AFirstStartWritesBothFilesWithTheFirstRunValues) {
    // What a crash in an earlier run's write left behind goes too.
    TempDirectory::Put(PathOf("gamesave.save.tmp-Ab12Cd"), {1, 2, 3});
    // Makes the leftover an hour old in both access and modification time. The folder listing at
    // the end of the test expects it to be gone.
    const std::time_t old = std::time(nullptr) - 3600;
    const timespec times[2] = {{old, 0}, {old, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, PathOf("gamesave.save.tmp-Ab12Cd").c_str(), times, 0), 0);
    ASSERT_NO_FATAL_FAILURE(Launch());
    const auto player = SavedPlayer();
    ASSERT_TRUE(player);
    const GlobalData& data = *GlobalData::_globalData;
    PlayerStoredData expected;
    // The play time depends on the clock, so it is copied from the file. That lets one comparison
    // cover all the other members, and the time gets its own bound below.
    expected.totalPlayTime = player->totalPlayTime;
    expected.screenShakeValue = 1.0f;
    expected.flashIntensityValue = 1.0f;
    expected.hairColourVals = Values(data.hairColorDefault);
    expected.skinColourVals = Values(data.skinColourDefault);
    // 8 and 2 are the button ids that go with the default hair and skin colours.
    expected.hairButtonId = 8;
    expected.skinButtonId = 2;
    EXPECT_EQ(*player, expected);
    EXPECT_LT(player->totalPlayTime, 2.0f);  // the load comes after the sign-in, at 1 s

    const auto device = ReadFile<DeviceStoredSettings>("devicesettings.save");
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->musicOn);
    EXPECT_TRUE(device->soundOn);
    EXPECT_EQ(device->gfxQualitySetting, 1.0f);
    // Each beside its last good copy, and nothing else.
    EXPECT_EQ(dir.Entries(), (Names{"devicesettings.save", "devicesettings.save.backup",
                                    "gamesave.save", "gamesave.save.backup"}));
    // The backup has to be a byte-for-byte copy, not merely a record with equal values.
    EXPECT_EQ(TempDirectory::Contents(PathOf("gamesave.save.backup")),
              TempDirectory::Contents(PathOf("gamesave.save")));
}

TEST_F(SaveGameManagerTest, EverythingSavedComesBackAfterAQuit) {
    // The purchases and the badge are only put in the first file and never set in the running
    // game, so they must survive a load, a save and another load.
    PlayerStoredData before;
    before.extraLifeRemaining = 2;
    before.laserSightRemaining = 1;
    before.killsBadgeUnlocked = true;
    Put("gamesave.save", before);
    ASSERT_NO_FATAL_FAILURE(Launch());

    CurrencyManager::_currencyManager->playerCurrentCurrency = 1234;
    HiscoresManager& hiscores = *HiscoresManager::_hiscoresManager;
    hiscores.currentBestTime = 75.5f;
    hiscores.currentBestScore = 4200.0f;
    hiscores.currentBestKills = 37.0f;
    hiscores.currentBestOneShots = 12.0f;
    hiscores.currentBestCloseCalls = 3.0f;
    hiscores.currentBestAccuracy = 87.5f;
    hiscores.currentBestKillstreaks = 4.0f;
    GameManager::_gameManager->gameOversSinceLastAd = 1;
    GameManager::_gameManager->musicMoodChoice = 7;
    RepeatPlayReward::_repeatPlayReward->gamesSinceLastThanksReward = 5;
    const eng::Color hair = eng::Color::Hex(0xc0ffee);
    const eng::Color skin = eng::Color::Hex(0x8d5524);
    // The colours go in through the events a colour choice raises, each with the id of its button,
    // so that the listeners' part is tested as well.
    GameEvents::NewHairColour(hair, 3);
    GameEvents::NewSkinColour(skin, 5);
    CameraShaker::_cameraShaker->camShakeSettingFraction = 0.25f;
    GlobalData::_globalData->currentFlashIntensity = 0.5f;
    GlobalAudioManager::_globalAudioManager->musicOn = false;
    GlobalAudioManager::_globalAudioManager->soundOn = false;
    eng::Screen::SetResolutionScale(0.75f);
    ASSERT_NO_FATAL_FAILURE(SaveAndWait());

    // The scale is not part of the session and would still be 0.75 after the restart. Setting it
    // to 1 first means that the 0.75 expected below can only come from the file.
    eng::Screen::SetResolutionScale(1.0f);
    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_EQ(CurrencyManager::_currencyManager->playerCurrentCurrency, 1234);
    EXPECT_EQ(CurrencyManager::_currencyManager->playerCurrencyText->text(), "1234");
    // Launch has replaced the session, so the manager is looked up again; the hiscores reference
    // above belongs to the run that ended.
    const HiscoresManager& loaded = *HiscoresManager::_hiscoresManager;
    EXPECT_EQ(loaded.currentBestTime, 75.5f);
    EXPECT_EQ(loaded.currentBestScore, 4200.0f);
    EXPECT_EQ(loaded.currentBestKills, 37.0f);
    EXPECT_EQ(loaded.currentBestOneShots, 12.0f);
    EXPECT_EQ(loaded.currentBestCloseCalls, 3.0f);
    EXPECT_EQ(loaded.currentBestAccuracy, 87.5f);
    EXPECT_EQ(loaded.currentBestKillstreaks, 4.0f);
    EXPECT_EQ(GameManager::_gameManager->gameOversSinceLastAd, 1);
    EXPECT_EQ(GameManager::_gameManager->musicMoodChoice, 7);
    EXPECT_EQ(RepeatPlayReward::_repeatPlayReward->gamesSinceLastThanksReward, 5);
    EXPECT_EQ(IAPsManager::_iapsManager->extraLifeRemaining, 2);
    EXPECT_EQ(IAPsManager::_iapsManager->laserSightRemaining, 1);
    EXPECT_EQ(GlobalData::_globalData->currentHairColourValues, Values(hair));
    EXPECT_EQ(GlobalData::_globalData->currentSkinColourValues, Values(skin));
    EXPECT_EQ(HairSelectorImage::_hairSelectorImage->currentButtonId, 3);
    EXPECT_EQ(SkinSelectorImage::_skinSelectorImage->currentButtonId, 5);
    EXPECT_EQ(CameraShaker::_cameraShaker->camShakeSettingFraction, 0.25f);
    EXPECT_EQ(GlobalData::_globalData->currentFlashIntensity, 0.5f);
    EXPECT_FALSE(GlobalAudioManager::_globalAudioManager->musicOn);
    EXPECT_FALSE(GlobalAudioManager::_globalAudioManager->soundOn);
    EXPECT_EQ(eng::Screen::resolutionScale(), 0.75f);

    // The file is read once more after the second start, which must not have lost the values that
    // this test never set in the game.
    const auto saved = SavedPlayer();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->extraLifeRemaining, 2);
    EXPECT_EQ(saved->laserSightRemaining, 1);
    EXPECT_TRUE(saved->killsBadgeUnlocked);
}

// The sliders, colours and mood are saved only with the player record: QUIT saves them first.
TEST_F(SaveGameManagerTest, QuittingFromTheMenuSavesWhatWasChangedThere) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    GameManager::_gameManager->musicMoodChoice = 9;
    CameraShaker::_cameraShaker->camShakeSettingFraction = 0.3f;
    MainMenuOptions::_mainMenuOptions->QuitGame();
    // The quit request is awaited rather than expected at once, because the save has to end before
    // it.
    const bool quit =
        session->backend.RunUntil([] { return eng::Application::quitRequested(); }, 600);
    // The request is cleared before the assertion, so that a failure here does not leave it set
    // for later tests.
    eng::Application::ClearQuitRequest();
    ASSERT_TRUE(quit);
    const auto saved = SavedPlayer();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->musicMoodChoice, 9);
    EXPECT_EQ(saved->screenShakeValue, 0.3f);
}

TEST_F(SaveGameManagerTest, LoadedBestsShowInTheirTextForms) {
    struct Case {
        float time, accuracy, score;
        const char *timeText, *accuracyText, *scoreText;
    };
    const Case cases[] = {
        {75.5f, 87.5f, 4200.0f, "01:15:50", "87.50%", "4200"},
        {3725.25f, 100.0f, 0.0f, "02:05:25", "100.00%", "0"},
        {0.0f, 0.0f, 350.0f, "00:00:00", "0.00%", "350"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeText);
        PlayerStoredData record;
        record.userBestTime = c.time;
        record.userBestAccuracy = c.accuracy;
        record.userBestScore = c.score;
        Put("gamesave.save", record);
        // Build is used instead of Launch because it runs no frame: the texts must be attached
        // before the load fills them in.
        Build();
        HiscoresManager& hiscores = *HiscoresManager::_hiscoresManager;
        eng::GameObject& texts = session->scene.CreateObject("Test Hiscore Texts");
        hiscores.timeText = &texts.AddComponent<eng::Text>();
        hiscores.accuracyText = &session->scene.CreateObject("a", &texts).AddComponent<eng::Text>();
        hiscores.scoreText = &session->scene.CreateObject("s", &texts).AddComponent<eng::Text>();
        ASSERT_TRUE(RunUntilSaved());
        EXPECT_EQ(hiscores.timeText->text(), c.timeText);
        EXPECT_EQ(hiscores.accuracyText->text(), c.accuracyText);
        EXPECT_EQ(hiscores.scoreText->text(), c.scoreText);
    }
}

// A colour of four zeros counts as never chosen. One such colour resets both, so the valid skin is
// replaced too, and the button ids 4 and 6 become 8 and 2 to match the default colours.
TEST_F(SaveGameManagerTest, ARecordWithAnUnsetColourGetsBothDefaultColours) {
    PlayerStoredData record;
    record.skinColourVals = {0.5f, 0.4f, 0.3f, 1.0f};  // the hair is all zeros
    record.hairButtonId = 4;
    record.skinButtonId = 6;
    Put("gamesave.save", record);
    ASSERT_NO_FATAL_FAILURE(Launch());
    const GlobalData& data = *GlobalData::_globalData;
    EXPECT_EQ(data.currentHairColourValues, Values(data.hairColorDefault));
    EXPECT_EQ(data.currentSkinColourValues, Values(data.skinColourDefault));
    EXPECT_EQ(HairSelectorImage::_hairSelectorImage->currentButtonId, 8);
    EXPECT_EQ(SkinSelectorImage::_skinSelectorImage->currentButtonId, 2);
    // The replacement must reach the file as well, or the unset colour would come back at the next
    // start.
    ASSERT_NO_FATAL_FAILURE(SaveAndWait());
    const auto saved = SavedPlayer();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->hairButtonId, 8);
    EXPECT_EQ(saved->skinButtonId, 2);
    EXPECT_EQ(saved->hairColourVals, Values(data.hairColorDefault));
}

// Values no game can reach are brought into range as they load, each with a line.
TEST_F(SaveGameManagerTest, OutOfRangeValuesAreClampedOnLoad) {
    // NaN compares false with every number, so a check made only of "below the minimum" and "above
    // the maximum" would let it pass.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    PlayerStoredData record;
    record.playerCurrentCurrency = -50;
    record.gameOversSinceLastAd = -3;
    record.userBestScore = nan;
    record.userBestTime = -10.0f;
    // Infinity becomes 0, like NaN and negative bests, and is not cut down to some largest value.
    record.userBestKills = std::numeric_limits<float>::infinity();
    // Two elements are out of range, 1.5 and -0.5. They become 1 and 0, and each gets its own
    // line, hence the count of 2 below.
    record.hairColourVals = {1.5f, -0.5f, 0.5f, 1.0f};
    record.skinColourVals = {0.2f, 0.2f, 0.2f, 1.0f};
    record.musicMoodChoice = 99;
    record.screenShakeValue = 7.0f;
    record.flashIntensityValue = nan;
    Put("gamesave.save", record);
    DeviceStoredSettings device;
    device.gfxQualitySetting = 40.0f;
    Put("devicesettings.save", device);

    ::testing::internal::CaptureStderr();
    ASSERT_NO_FATAL_FAILURE(Launch());
    const std::string log = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(CurrencyManager::_currencyManager->playerCurrentCurrency, 0);
    EXPECT_EQ(GameManager::_gameManager->gameOversSinceLastAd, 0);
    EXPECT_EQ(HiscoresManager::_hiscoresManager->currentBestScore, 0.0f);
    EXPECT_EQ(HiscoresManager::_hiscoresManager->currentBestTime, 0.0f);
    EXPECT_EQ(HiscoresManager::_hiscoresManager->currentBestKills, 0.0f);
    EXPECT_EQ(GlobalData::_globalData->currentHairColourValues,
              (ColourValues{1.0f, 0.0f, 0.5f, 1.0f}));
    // A mood past the end becomes the last one, since the moods are numbered from 0.
    EXPECT_EQ(GameManager::_gameManager->musicMoodChoice, GlobalAudioManager::kMoodCount - 1);
    EXPECT_EQ(CameraShaker::_cameraShaker->camShakeSettingFraction, 1.0f);
    // NaN turns into 1 here but into 0 for the score: the value that replaces it depends on the
    // member.
    EXPECT_EQ(GlobalData::_globalData->currentFlashIntensity, 1.0f);
    EXPECT_EQ(eng::Screen::resolutionScale(), 1.0f);
    for (const char* member : {"playerCurrentCurrency", "gameOversSinceLastAd", "userBestScore",
                               "userBestTime", "userBestKills", "musicMoodChoice",
                               "screenShakeValue", "flashIntensityValue", "gfxQualitySetting"})
        EXPECT_EQ(LinesWith(log, member, "out of range"), 1u) << member << "\n" << log;
    EXPECT_EQ(LinesWith(log, "hairColourVals", "out of range"), 2u) << log;
    // A readable file stays where it is.
    const Names entries = dir.Entries();
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "gamesave.save"), 1);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "gamesave.save.unreadable"), 0);
}

// Files that cannot be read: the game starts, says so in one line, keeps the file aside
// untouched and takes the record from the backup when there is one.
TEST_F(SaveGameManagerTest, AnUnreadableFileIsKeptAsideAndTheBackupRestored) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
    };
    // With the default library name this record is 809 bytes long. The member names lie between
    // bytes 60 and 594, so the cut at 400 ends the file in the middle of them.
    const Bytes good = NrbfWriter().Write(PlayerStoredData{});
    const std::vector<Case> cases = {
        {"empty", [](const std::string& p) { TempDirectory::Put(p, {}); }},
        {"garbage", [](const std::string& p) { TempDirectory::Put(p, Bytes(64, 0x5A)); }},
        {"truncated",
         [&](const std::string& p) {
             TempDirectory::Put(p, Bytes(good.begin(), good.begin() + 400));
         }},
        {"the device settings",
         [](const std::string& p) {
             // A well-formed stream of the wrong class: it has to be refused for its contents, not
             // for its form.
             TempDirectory::Put(p, NrbfWriter().Write(DeviceStoredSettings{}));
         }},
        {"a directory", [](const std::string& p) { ::mkdir(p.c_str(), 0755); }},
        {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
        {"unreadable permissions",
         [](const std::string& p) {
             TempDirectory::Put(p, NrbfWriter().Write(PlayerStoredData{}));
             ::chmod(p.c_str(), 0);
         }},
    };
    // The superuser reads any file: the refusal is made the way everyone else meets it.
    if (::geteuid() == 0)
        eng::DurableFile::calls.openForReading = [](const char* path, int flags) {
            struct stat info {};
            if (::stat(path, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0444) == 0) {
                errno = EACCES;
                return -1;
            }
            return ::open(path, flags);
        };

    PlayerStoredData backup;
    backup.playerCurrentCurrency = 640;
    backup.userBestScore = 9000.0f;
    for (const Case& c : cases) {
        // Each kind of file is tried with and without a backup, which decides between the backup's
        // 640 and a start from 0.
        for (const bool withBackup : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (withBackup ? ", with a backup" : ", no backup"));
            // A folder for each round, because the file kept aside would otherwise still be there
            // in the next one.
            TempDirectory fresh;
            const std::string file = fresh / "gamesave.save";
            c.make(file);
            if (withBackup)
                TempDirectory::Put(fresh / "gamesave.save.backup", NrbfWriter().Write(backup));
            // lstat looks at the file without opening it, which also works for the FIFO and for
            // the file without permissions.
            struct stat before {};
            ASSERT_EQ(::lstat(file.c_str(), &before), 0);
            // Contents are taken only from a regular file with a read permission. Opening a FIFO
            // to read could wait for a writer that never comes.
            const Bytes beforeBytes = S_ISREG(before.st_mode) && (before.st_mode & 0444)
                                          ? TempDirectory::Contents(file)
                                          : Bytes{};

            // These are the steps of Launch written out, because the folder is the fresh one and
            // the log must be captured from before the scene is built. The old session ends before
            // the folder changes under it.
            session.reset();
            eng::Time::Reset();
            eng::DataDirectory::SetCurrent(eng::DataDirectory(fresh.path()));
            ::testing::internal::CaptureStderr();
            session = std::make_unique<Session>();
            session->refs = content::BuildScene(session->scene);
            // The result is kept and asserted only after the log is collected, so that the capture
            // is ended even when the start fails.
            const bool started = RunUntilSaved();
            const std::string log = ::testing::internal::GetCapturedStderr();
            ASSERT_TRUE(started);

            // Exactly one error line may name the file, with a backup or without.
            EXPECT_EQ(LinesWith(log, "[error]", "gamesave.save"), 1u) << log;
            EXPECT_EQ(CurrencyManager::_currencyManager->playerCurrentCurrency,
                      withBackup ? 640 : 0);
            EXPECT_EQ(HiscoresManager::_hiscoresManager->currentBestScore,
                      withBackup ? 9000.0f : 0.0f);

            // Kept aside as it was; the next save writes a good file in its place.
            const std::string aside = fresh / "gamesave.save.unreadable";
            struct stat after {};
            ASSERT_EQ(::lstat(aside.c_str(), &after), 0);
            // The same inode shows that the file was renamed and not copied, which also works for
            // a directory or a FIFO.
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
            ::chmod(aside.c_str(), before.st_mode & 07777 ? before.st_mode & 07777 : 0600);
            // The bytes are compared for the garbage, truncated and device settings cases. The
            // others have no contents or could not be read beforehand, so the inode and mode have
            // to do for them.
            if (S_ISREG(after.st_mode) && !beforeBytes.empty()) {
                EXPECT_EQ(TempDirectory::Contents(aside), beforeBytes);
            }
            // One more than the loaded balance, so the file must come from this save: 641 with the
            // backup, 1 without.
            CurrencyManager::_currencyManager->playerCurrentCurrency += 1;
            ASSERT_NO_FATAL_FAILURE(SaveAndWait());
            const auto saved = NrbfReader::Read<PlayerStoredData>(TempDirectory::Contents(file));
            ASSERT_TRUE(saved.record) << saved.error;
            EXPECT_EQ(saved.record->playerCurrentCurrency, withBackup ? 641 : 1);
            // The session has to end before the fresh folder goes out of scope and its files with
            // it.
            session.reset();
        }
    }
    // The replaced call is shared by the whole process and would otherwise stay in force for later
    // tests.
    eng::DurableFile::RestoreSystemCalls();
}

// Only the backup exists here, with no damaged file to set aside, and the balance must still come
// from it.
TEST_F(SaveGameManagerTest, AMissingFileIsRestoredFromItsBackup) {
    PlayerStoredData backup;
    backup.playerCurrentCurrency = 75;
    Put("gamesave.save.backup", backup);
    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_EQ(CurrencyManager::_currencyManager->playerCurrentCurrency, 75);
}

// A save asked for before the record is loaded waits for the load, so it can never write the
// starting values over the player's record.
TEST_F(SaveGameManagerTest, ASaveBeforeTheFirstLoadIsHeldUntilItEnds) {
    PlayerStoredData record;
    record.playerCurrentCurrency = 500;
    // Both colours are set, since an unset one would make the load put in the defaults.
    record.hairColourVals = {0.1f, 0.2f, 0.3f, 1.0f};
    record.skinColourVals = {0.4f, 0.5f, 0.6f, 1.0f};
    Put("gamesave.save", record);
    const Bytes stored = TempDirectory::Contents(PathOf("gamesave.save"));
    // No frame has run after Build, so the record is not loaded yet when the save is asked for.
    Build();
    manager().SaveGame();
    // The save must not have started: no change is under way and the file still has its old bytes.
    EXPECT_FALSE(manager().saveDataChangeInProgress);
    EXPECT_EQ(TempDirectory::Contents(PathOf("gamesave.save")), stored);
    ASSERT_TRUE(RunUntilSaved());
    // 500 in the game and in the file shows that the held save ran after the load; run earlier, it
    // would have stored the starting balance of 0.
    EXPECT_EQ(CurrencyManager::_currencyManager->playerCurrentCurrency, 500);
    const auto saved = SavedPlayer();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->playerCurrentCurrency, 500);
    EXPECT_GT(saved->totalPlayTime, 0.0f);  // written after the load, by the held save
}

// A save asked for while one is under way follows it, so the last values always reach the file.
TEST_F(SaveGameManagerTest, ASaveDuringASaveFollowsIt) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    CurrencyManager& currency = *CurrencyManager::_currencyManager;
    currency.playerCurrentCurrency = 10;
    manager().SaveGame();
    // The next two requests test something only while the first save is still running, so this is
    // asserted first.
    ASSERT_TRUE(manager().saveDataChangeInProgress);
    currency.playerCurrentCurrency = 20;
    manager().SaveGame();
    EXPECT_TRUE(manager().saveDataChangeInProgress);
    currency.playerCurrentCurrency = 25;
    manager().SaveGame();
    ASSERT_TRUE(RunUntilSaved());
    // 10 was being saved when 20 and then 25 were asked for. The two later requests may share one
    // save, but it has to take the values of the last.
    EXPECT_EQ(SavedPlayer()->playerCurrentCurrency, 25);

    // While the player record is on its way (the cloud copy, say), a save still writes the
    // device settings.
    manager().saveDataChangeInProgress = true;
    currency.playerCurrentCurrency = 30;
    GlobalAudioManager::_globalAudioManager->soundOn = false;
    manager().SaveGame();
    EXPECT_TRUE(manager().deviceSettingsChangeInProgress);
    // Waits for the device settings alone, because the player flag above remains set.
    ASSERT_TRUE(session->backend.RunUntil(
        [this] { return !manager().deviceSettingsChangeInProgress; }, 60));
    EXPECT_FALSE(ReadFile<DeviceStoredSettings>("devicesettings.save")->soundOn);
    // The balance of 30 must not have reached the file, which still holds the 25 of the last
    // complete save.
    EXPECT_EQ(SavedPlayer()->playerCurrentCurrency, 25);
}

TEST_F(SaveGameManagerTest, ADevelopmentBuildSavesOnlyTheDeviceSettings) {
    PlayerStoredData record;
    record.playerCurrentCurrency = 30;
    Put("gamesave.save", record);
    const Bytes stored = TempDirectory::Contents(PathOf("gamesave.save"));
    Build();
    // Set after Build but before the first frame, in time to keep the stored 30 from being loaded.
    manager().isWipBuild = true;
    session->backend.RunFrames(10);
    EXPECT_EQ(CurrencyManager::_currencyManager->playerCurrentCurrency, 0);  // not loaded
    // A balance unlike the stored 30, so a save of the player record would change the bytes
    // compared below.
    CurrencyManager::_currencyManager->playerCurrentCurrency = 90;
    manager().SaveGame();
    GameEvents::SetMusicState(false);  // the toggle writes the device file
    session->backend.RunFrames(10);
    EXPECT_EQ(TempDirectory::Contents(PathOf("gamesave.save")), stored);
    EXPECT_TRUE(ReadFile<DeviceStoredSettings>("devicesettings.save"));
}

// The total grows by the real time between saves, not by the whole time since the start at
// every fill.
TEST_F(SaveGameManagerTest, PlayTimeGrowsByTheTimeBetweenSaves) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    // Long frames cover the 100 seconds in about 200 steps. They also make the tolerances below
    // coarse: 2 seconds are only four frames.
    session->backend.SetDelta(0.5f);
    session->backend.RunSeconds(100.0);
    ASSERT_NO_FATAL_FAILURE(SaveAndWait());
    // The last fill of a save is a few half-second frames before it ends (the sign-in, the
    // local write, and the cloud step's second local write while signed out).
    const float first = SavedPlayer()->totalPlayTime;
    EXPECT_NEAR(first, eng::Time::realtimeSinceStartup(), 2.0);
    // The wider margin allows for the launch and the save, which add their own time to the 100
    // seconds.
    EXPECT_NEAR(first, 100.0f, 6.0f);
    session->backend.RunSeconds(100.0);
    ASSERT_NO_FATAL_FAILURE(SaveAndWait());
    // About 200 seconds are expected. Adding the whole time since the start at each save would
    // give roughly 100 + 200 = 300.
    EXPECT_NEAR(SavedPlayer()->totalPlayTime, eng::Time::realtimeSinceStartup(), 2.0);
    // The running game and the file must agree exactly, or the next save would continue from a
    // different total.
    EXPECT_EQ(GlobalData::_globalData->totalTimePlayed, SavedPlayer()->totalPlayTime);
}

// An award is saved as it starts, before its count: a game that dies during the count keeps it.
TEST_F(SaveGameManagerTest, AnAwardIsSavedBeforeItsCountStarts) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    CurrencyManager& currency = *CurrencyManager::_currencyManager;
    currency.GiveCurrency(150, false, currency.thanksRewardString);
    // Six frames of 1/60 s are 0.1 s: enough for the save to be written, but well before the
    // count.
    session->backend.RunFrames(6);  // the count starts after half a second
    ASSERT_TRUE(currency.changingPlayerCurrency);
    // The text still shows the old balance while the file already holds the new one, so the save
    // did not wait for the count.
    EXPECT_EQ(currency.playerCurrencyText->text(), "0");
    EXPECT_EQ(SavedPlayer()->playerCurrentCurrency, 150);
}

// A balance loaded at the top of its range takes an award without overflowing: it stays at
// the largest balance, and that is what is saved.
TEST_F(SaveGameManagerTest, AnAwardAtTheLargestBalanceStaysThere) {
    PlayerStoredData record;
    // Ten below the largest 32-bit integer, so the award of 100 would pass it by 90.
    record.playerCurrentCurrency = std::numeric_limits<std::int32_t>::max() - 10;
    Put("gamesave.save", record);
    ASSERT_NO_FATAL_FAILURE(Launch());
    CurrencyManager& currency = *CurrencyManager::_currencyManager;
    currency.GiveCurrency(100, false, currency.earnedCurrencyString);
    EXPECT_EQ(currency.playerCurrentCurrency, std::numeric_limits<std::int32_t>::max());
    // The count has to end first, and any save still under way after it, before the file shows the
    // final balance.
    ASSERT_TRUE(session->backend.RunUntil([&] { return !currency.changingPlayerCurrency; }, 300));
    ASSERT_TRUE(RunUntilSaved());
    EXPECT_EQ(SavedPlayer()->playerCurrentCurrency, std::numeric_limits<std::int32_t>::max());
}

// The cloud record has a balance of 222 and the local file one of 11, so the number in the game
// tells which of them was applied.
TEST_F(SaveGameManagerTest, CloudBytesAreAppliedOrFallBackToTheLocalFile) {
    PlayerStoredData local;
    local.playerCurrentCurrency = 11;
    Put("gamesave.save", local);
    ASSERT_NO_FATAL_FAILURE(Launch());

    PlayerStoredData cloud;
    cloud.playerCurrentCurrency = 222;
    cloud.userBestKills = 9.0f;
    NrbfWriter writer;
    Bytes payload = writer.Write(cloud);
    // The reader has to stop at the end record and accept the 300 zeros after it.
    payload.resize(payload.size() + 300, 0);  // trailing zeros as the service keeps them
    manager().LoadCloudSaveData(payload);
    ASSERT_TRUE(RunUntilSaved());
    EXPECT_EQ(CurrencyManager::_currencyManager->playerCurrentCurrency, 222);
    EXPECT_EQ(HiscoresManager::_hiscoresManager->currentBestKills, 9.0f);

    // The bytes handed to the service read back to the current record.
    const Bytes out = manager().GetSaveDataByteArray();
    const auto back = NrbfReader::Read<PlayerStoredData>(out);
    ASSERT_TRUE(back.record) << back.error;
    EXPECT_EQ(back.record->playerCurrentCurrency, 222);

    ::testing::internal::CaptureStderr();
    // Empty bytes cannot be a record, so the local file is loaded instead and one error line
    // mentions the cloud. The expected 11 also requires that applying the cloud record did not
    // write its 222 to that file.
    manager().LoadCloudSaveData({});
    ASSERT_TRUE(RunUntilSaved());
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(CurrencyManager::_currencyManager->playerCurrentCurrency, 11);
    EXPECT_EQ(LinesWith(log, "[error]", "cloud"), 1u) << log;
}

// These helpers are static and need no scene, so the test does without the fixture. The elements
// all differ, which makes a swapped pair visible.
TEST(SaveGameManagerHelpersTest, ColoursAndVectorsCopyElementByElement) {
    ColourValues values{};
    SaveGameManager::SaveColourValues({0.1f, 0.2f, 0.3f, 0.4f}, values);
    EXPECT_EQ(values, (ColourValues{0.1f, 0.2f, 0.3f, 0.4f}));
    const eng::Color colour = SaveGameManager::GetColourFromValues(values);
    EXPECT_EQ(colour.g, 0.2f);
    EXPECT_EQ(colour.a, 0.4f);
    ColourValues copy{};
    // The source comes first and the target second, as in the other two copying helpers.
    SaveGameManager::SetColourValues(values, copy);
    EXPECT_EQ(copy, values);
    const float pair[2] = {3.0f, -4.0f};
    float into[2] = {};
    SaveGameManager::SetVector2Values(pair, into);
    EXPECT_EQ(SaveGameManager::GetVectorFromValues(into).y, -4.0f);
}

}  // namespace
