/*
 * Moves the player record and the device settings between their files, an optional cloud copy and
 * the live objects of the scene. A load reads a record, clamps it and hands the values to their
 * owners; a save collects the owners' values into the record and then writes it. Each of the two
 * records has its own flags, so that a save neither overlaps another one nor comes before the
 * first load has ended; such a request is held and made once later. Awake has to come first,
 * because it sets the file paths.
 */
#include "persistence/SaveGameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "audio/GlobalAudioManager.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/GlobalData.h"
#include "economy/CurrencyManager.h"
#include "economy/IAPsManager.h"
#include "economy/RepeatPlayReward.h"
#include "persistence/GooglePlayCloudSaves.h"
#include "persistence/NrbfReader.h"
#include "persistence/SaveFileNames.h"
#include "platform/camera/Screen.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/storage/DataDirectory.h"
#include "platform/ui/Slider.h"
#include "player/CameraShaker.h"
#include "services/AchivementsManager.h"
#include "services/BadgeInformation.h"
#include "services/HiscoresManager.h"
#include "ui/HairSelectorImage.h"
#include "ui/MobileResolutionSetter.h"
#include "ui/PauseGame.h"
#include "ui/SkinSelectorImage.h"

namespace {

// The badge flags of the player record, by badge id.
constexpr bool PlayerStoredData::*kBadgeFlags[AchivementsManager::kBadgeCount] = {
    &PlayerStoredData::scoreBadgeUnlocked,    &PlayerStoredData::killsBadgeUnlocked,
    &PlayerStoredData::oneShotsBadgeUnlocked, &PlayerStoredData::lastDitchBadgeUnlocked,
    &PlayerStoredData::accuracyBadgeUnlocked, &PlayerStoredData::killstreaksBadgeUnlocked};

// The hiscores page's bests, in the order of the record's members.
struct BestField {
    float PlayerStoredData::*saved;
    float HiscoresManager::*shown;
};
// The pairs of member pointers let one loop copy in either direction: LoadInSavedValues goes from
// saved to shown, SetSaveDataValues from shown to saved.
constexpr BestField kBests[] = {
    {&PlayerStoredData::userBestTime, &HiscoresManager::currentBestTime},
    {&PlayerStoredData::userBestScore, &HiscoresManager::currentBestScore},
    {&PlayerStoredData::userBestKills, &HiscoresManager::currentBestKills},
    {&PlayerStoredData::userBestOneShots, &HiscoresManager::currentBestOneShots},
    {&PlayerStoredData::userBestCloseCalls, &HiscoresManager::currentBestCloseCalls},
    {&PlayerStoredData::userBestAccuracy, &HiscoresManager::currentBestAccuracy},
    {&PlayerStoredData::userBestKillstreaks, &HiscoresManager::currentBestKillstreaks},
};

// The boosters' games left, as saved.
struct BoosterField {
    std::int32_t PlayerStoredData::*saved;
    std::int32_t IAPsManager::*left;
};
constexpr BoosterField kBoosters[] = {
    {&PlayerStoredData::extraLifeRemaining, &IAPsManager::extraLifeRemaining},
    {&PlayerStoredData::moreAmmoRemaining, &IAPsManager::moreAmmoRemaining},
    {&PlayerStoredData::fastReloadRemaining, &IAPsManager::fastReloadRemaining},
    {&PlayerStoredData::betterLuckRemaining, &IAPsManager::betterLuckRemaining},
    {&PlayerStoredData::laserSightRemaining, &IAPsManager::laserSightRemaining},
};

// The default colour buttons of the character-colour screen.
constexpr int kDefaultHairButton = 8;
constexpr int kDefaultSkinButton = 2;

// The size of the buffer a cloud payload is written into; the stream is followed by zeros.
constexpr std::size_t kPayloadBufferBytes = 1024;

// Drops the leading slash for the log, so "/gamesave.save" is reported as "gamesave.save".
constexpr std::string_view kPlayerFileName = SaveFileNames::kPlayer.substr(1);
constexpr std::string_view kDeviceFileName = SaveFileNames::kDeviceSettings.substr(1);

// Brings value into [low, high], with `fallback` for NaN; says so when it changes.
void Clamp(std::string_view file, std::string_view member, float& value, float low, float high,
           float fallback) {
    // NaN has to be tested first: it compares false with both bounds, so std::clamp would hand it
    // back unchanged.
    const float valid = std::isnan(value) ? fallback : std::clamp(value, low, high);
    // A value already in range leaves here without a log line. NaN equals nothing, so it goes on
    // to be replaced.
    if (valid == value) return;
    eng::Log::Warning("save: %.*s: %.*s %g is out of range; %g is used",
                      static_cast<int>(file.size()), file.data(), static_cast<int>(member.size()),
                      member.data(), static_cast<double>(value), static_cast<double>(valid));
    value = valid;
}

void Clamp(std::string_view file, std::string_view member, std::int32_t& value, std::int32_t low,
           std::int32_t high) {
    // std::clamp requires that low is not above high, which is up to the caller.
    const std::int32_t valid = std::clamp(value, low, high);
    if (valid == value) return;
    eng::Log::Warning("save: %.*s: %.*s %d is out of range; %d is used",
                      static_cast<int>(file.size()), file.data(), static_cast<int>(member.size()),
                      member.data(), value, valid);
    value = valid;
}

// The range of a settings slider, or 0 to 1 without one.
void SliderRange(const eng::Slider* slider, float& low, float& high) {
    low = slider ? slider->minValue() : 0.0f;
    high = slider ? slider->maxValue() : 1.0f;
}

// The alpha counts too, so opaque black (0, 0, 0, 1) is a real colour and only (0, 0, 0, 0) is
// taken as unset.
bool AllZero(const ColourValues& values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return v == 0.0f; });
}

}  // namespace

void SaveGameManager::Awake() {
    // An instance whose claim fails leaves before its file paths are set.
    if (!eng::ClaimSingleton(_saveGameManger, this)) return;
    if (const eng::DataDirectory* folder = eng::DataDirectory::current()) {
        playerFile_ = SavedRecordFile(folder->PathOf(SaveFileNames::kPlayer));
        deviceFile_ = SavedRecordFile(folder->PathOf(SaveFileNames::kDeviceSettings));
    }
}

void SaveGameManager::Start() {
    // Only the device settings are loaded from here; the player record waits for a call to
    // LoadGame.
    StartRoutine(LoadDeviceSettings());
}

void SaveGameManager::OnDestroy() {
    eng::ReleaseSingleton(_saveGameManger, this);
}

void SaveGameManager::EndFirstLoad() {
    // Set before the held save is released, since SaveGame would otherwise just hold the request
    // again. Later loads pass through here too, and for them the flag is already set.
    firstLoadEnded_ = true;
    ReleaseHeldSave();
}

void SaveGameManager::ReleaseHeldSave() {
    if (!saveHeld_) return;
    // Cleared before the call, because SaveGame may have to hold the request again and that new
    // mark must survive.
    saveHeld_ = false;
    SaveGame();
}

void SaveGameManager::SaveGame() {
    if (isWipBuild) return;
    // Comes before the tests on the player record, so the device settings can be saved even while
    // the player save is held.
    DeviceSave();
    if (!filesEnabled()) return;
    // Asked for before the first load or while another save or load runs: made once that has
    // ended (once, however often it was asked for), so the latest values are always saved.
    if (!firstLoadEnded_ || saveDataChangeInProgress) {
        saveHeld_ = true;
        return;
    }
    // Set here and not in the routine, so that a second request finds it at once.
    // SaveGameDataLocally clears it after the write.
    saveDataChangeInProgress = true;
    // The cloud save routine fills the record, writes the local file through
    // SaveGameDataLocally and then sends the cloud copy.
    if (GooglePlayCloudSaves* cloud = GooglePlayCloudSaves::_gpCloudSaves)
        cloud->StartRoutine(cloud->SaveGameGpCloud());
    else
        StartRoutine(SaveGameDataLocally());
}

bool SaveGameManager::savesSettled() const {
    const GooglePlayCloudSaves* cloud = GooglePlayCloudSaves::_gpCloudSaves;
    // A held request counts as unsettled, since it will still become a save. Whether the first
    // load has ended is not tested.
    return !saveDataChangeInProgress && !deviceSettingsChangeInProgress && !saveHeld_ &&
           !deviceSaveHeld_ && !(cloud && (cloud->savingData || cloud->loadingData));
}

void SaveGameManager::DeviceSave() {
    if (!filesEnabled()) return;
    // A save before the load has ended would overwrite the stored settings with the engine's
    // starting values.
    if (!deviceLoadEnded_ || deviceSettingsChangeInProgress) {
        deviceSaveHeld_ = true;
        return;
    }
    deviceSettingsChangeInProgress = true;
    StartRoutine(SaveDeviceSettings());
}

void SaveGameManager::ReleaseHeldDeviceSave() {
    if (!deviceSaveHeld_) return;
    deviceSaveHeld_ = false;
    DeviceSave();
}

void SaveGameManager::LoadGame() {
    // Unlike a save, a load asked for while another change runs is dropped and not held.
    if (isWipBuild || saveDataChangeInProgress) return;
    // Stays set until the load ends in LoadInSavedValues, SetDefaultValues or the last branch of
    // LoadLocalSaveGame. A new way to end a load must clear it as well, or later saves would be
    // held for good.
    saveDataChangeInProgress = true;
    // The cloud load routine falls back to the local file.
    if (GooglePlayCloudSaves* cloud = GooglePlayCloudSaves::_gpCloudSaves)
        cloud->StartRoutine(cloud->LoadGameGpCloud());
    else
        StartRoutine(LoadLocalSaveGame());
}

std::vector<std::uint8_t> SaveGameManager::GetSaveDataByteArray() const {
    std::vector<std::uint8_t> bytes;
    GetSaveDataByteArray(bytes);
    return bytes;
}

void SaveGameManager::GetSaveDataByteArray(std::vector<std::uint8_t>& bytes) const {
    static const PlayerStoredData kEmpty;
    // Without a record the payload is that of a new, all-zero one, so callers always get a
    // complete stream.
    NrbfWriter().WriteTo(_playerData ? *_playerData : kEmpty, bytes);
    // A stream of 900 bytes gets 124 zeros, while one longer than the buffer keeps its own size.
    // LoadCloudSaveData relies on this padding to notice damage.
    if (bytes.size() < kPayloadBufferBytes) bytes.resize(kPayloadBufferBytes, 0);
}

void SaveGameManager::LoadCloudSaveData(std::span<const std::uint8_t> bytes) {
    // Replaces the former record before the payload is read, so a payload that fails leaves a
    // zeroed record for the local load to start from.
    _playerData = std::make_unique<PlayerStoredData>();
    auto result = NrbfReader::Read<PlayerStoredData>(bytes);
    // The buffer behind a cloud copy is zeros after the stream: anything else means the
    // payload was damaged on its way and may not be what was saved.
    const auto after = bytes.subspan(std::min(result.streamLength, bytes.size()));
    // With a stream of 900 bytes in a payload of 1024, the last 124 bytes are checked. The
    // std::min above keeps the subspan within the payload if the reported length is larger.
    if (result.record &&
        std::any_of(after.begin(), after.end(), [](std::uint8_t b) { return b != 0; })) {
        // Dropping the record sends this case down the same path as a payload that could not be
        // read.
        result.record.reset();
        result.error = "bytes other than zeros follow its stream";
    }
    if (!result.record) {
        eng::Log::Error("save: the cloud copy cannot be read (%s); the local file is loaded",
                        result.error.c_str());
        StartRoutine(LoadLocalSaveGame());
        return;
    }
    *_playerData = *result.record;
    ClampToValidRanges(*_playerData);
    // The record is passed by reference so that corrections made to it are kept; _playerData must
    // not be replaced before the routine has finished with it.
    StartRoutine(LoadInSavedValues(*_playerData));
}

void SaveGameManager::SaveColourValues(eng::Color colour, ColourValues& values) {
    // The order red, green, blue, alpha is what GetColourFromValues reads back, so the two must
    // change together.
    values = {colour.r, colour.g, colour.b, colour.a};
}

eng::Color SaveGameManager::GetColourFromValues(const ColourValues& values) {
    return {values[0], values[1], values[2], values[3]};
}

void SaveGameManager::SetColourValues(std::span<const float> newValues,
                                      std::span<float> oldValues) {
    // Copies as many values as the shorter span holds: four values into a span of two copy the
    // first two, and a longer target keeps its tail.
    std::copy_n(newValues.begin(), std::min(newValues.size(), oldValues.size()), oldValues.begin());
}

eng::Vec2 SaveGameManager::GetVectorFromValues(std::span<const float> values) {
    // The span must hold at least two values, as indexing does not check.
    return {values[0], values[1]};
}

void SaveGameManager::SetVector2Values(std::span<const float> newValues,
                                       std::span<float> oldValues) {
    SetColourValues(newValues, oldValues);
}

eng::Routine SaveGameManager::LoadDeviceSettings() {
    const auto loaded = deviceFile_.Load<DeviceStoredSettings>();
    if (!loaded.record) {
        // Missing or unreadable: the engine's own values stay.
        deviceLoadEnded_ = true;
        // If a save was asked for during the load, it is made now from the engine's own values.
        ReleaseHeldDeviceSave();
        co_await eng::NextFrame{};
        co_return;
    }
    _deviceSettings = std::make_unique<DeviceStoredSettings>(*loaded.record);
    ClampToValidRanges(*_deviceSettings);
    StartRoutine(LoadInSavedDeviceSettings(*_deviceSettings));
    co_await eng::NextFrame{};
}

eng::Routine SaveGameManager::LoadInSavedDeviceSettings(const DeviceStoredSettings& record) {
    // The argument is *_deviceSettings itself, which a save started by the events below would
    // refill. The copy keeps the loaded values steady until both events are sent.
    const DeviceStoredSettings settings = record;
    MobileResolutionSetter* resolution = MobileResolutionSetter::_mobileResolutionSetter;
    // The test is on the factor in force before the record is applied.
    if (resolution && eng::Screen::resolutionScale() < resolution->minDpi)
        eng::Screen::SetResolutionScale(resolution->defaultDpiScaling);
    else
        eng::Screen::SetResolutionScale(settings.gfxQualitySetting);
    if (resolution) resolution->UpdateGfxSlider();
    if (GlobalAudioManager* audio = GlobalAudioManager::_globalAudioManager) {
        // The fields are set before the events go out, because a save that a listener asks for
        // reads its values from them.
        audio->musicOn = settings.musicOn;
        audio->soundOn = settings.soundOn;
    }
    // The toggles write the settings back as they hear these: they are the loaded ones now.
    deviceLoadEnded_ = true;
    // A save held during the load is dropped, as it was asked for before the loaded values were in
    // force. Requests raised by the two events below are taken as usual.
    deviceSaveHeld_ = false;
    GameEvents::SetMusicState(settings.musicOn);
    GameEvents::SetSoundsState(settings.soundOn);
    co_await eng::NextFrame{};
}

eng::Routine SaveGameManager::SaveDeviceSettings() {
    if (!_deviceSettings) _deviceSettings = std::make_unique<DeviceStoredSettings>();
    // The write has to wait for this routine, or the file would get the values of the previous
    // fill.
    co_await eng::WaitForRoutine{StartRoutine(SetDeviceSettingsValues())};
    deviceFile_.Save(*_deviceSettings);  // a failure is logged and the old file stays
    // Must be cleared before the held save is released, or DeviceSave would find it set and hold
    // the request again.
    deviceSettingsChangeInProgress = false;
    ReleaseHeldDeviceSave();
    co_await eng::NextFrame{};
}

eng::Routine SaveGameManager::SetDeviceSettingsValues() {
    if (!_deviceSettings) _deviceSettings = std::make_unique<DeviceStoredSettings>();
    // Without an audio manager the two flags keep what the record holds, while the resolution
    // scale is read in any case.
    if (const GlobalAudioManager* audio = GlobalAudioManager::_globalAudioManager) {
        _deviceSettings->musicOn = audio->musicOn;
        _deviceSettings->soundOn = audio->soundOn;
    }
    _deviceSettings->gfxQualitySetting = eng::Screen::resolutionScale();
    co_await eng::NextFrame{};
}

eng::Routine SaveGameManager::LoadLocalSaveGame() {
    const auto loaded = playerFile_.Load<PlayerStoredData>();
    if (loaded.record) {
        _playerData = std::make_unique<PlayerStoredData>(*loaded.record);
        ClampToValidRanges(*_playerData);
        StartRoutine(LoadInSavedValues(*_playerData));
    } else if (filesEnabled() && !loaded.fileFound) {
        // No file means a first run: the defaults are applied and saved at once. A file that
        // exists but cannot be read takes the other branch, which applies no defaults and starts
        // no save unless one was already held.
        SetDefaultValues();
    } else {
        // Unreadable with no readable backup (already logged), or no data folder: every object
        // keeps its starting values.
        if (!_playerData) _playerData = std::make_unique<PlayerStoredData>();
        saveDataChangeInProgress = false;
        EndFirstLoad();
    }
    co_await eng::NextFrame{};
}

eng::Routine SaveGameManager::LoadInSavedValues(PlayerStoredData& record) {
    GlobalData* data = GlobalData::_globalData;
    if (data) data->totalTimePlayed = record.totalPlayTime;

    if (CurrencyManager* currency = CurrencyManager::_currencyManager) {
        currency->playerCurrentCurrency = record.playerCurrentCurrency;
        currency->SetPlayerCurrency(record.playerCurrentCurrency);
    }
    if (GameManager* game = GameManager::_gameManager)
        game->gameOversSinceLastAd = record.gameOversSinceLastAd;
    if (RepeatPlayReward* reward = RepeatPlayReward::_repeatPlayReward)
        reward->gamesSinceLastThanksReward = record.gamesSinceLastThanksReward;
    if (IAPsManager* boosters = IAPsManager::_iapsManager) {
        for (const BoosterField& booster : kBoosters)
            boosters->*booster.left = record.*booster.saved;
        // Called once all the counts are copied, so that it works on a complete set.
        boosters->LoadInUserValues();
    }

    if (HiscoresManager* hiscores = HiscoresManager::_hiscoresManager) {
        for (const BestField& best : kBests) hiscores->*best.shown = record.*best.saved;
        hiscores->ShowLoadedBests();
    }

    if (AchivementsManager* badges = AchivementsManager::_achievementsManager) {
        // Limits the loop to badges that have both a flag and an entry: with four entries only ids
        // 0 to 3 are set.
        const int count = std::min<int>(AchivementsManager::kBadgeCount,
                                        static_cast<int>(badges->badgeInfo.size()));
        for (int id = 0; id < count; ++id)
            if (BadgeInformation* badge = badges->badgeInfo[id])
                badge->badgeIsUnlocked = record.*kBadgeFlags[id];
        badges->LoadBadgesState();
    }

    if (GameManager* game = GameManager::_gameManager) {
        game->musicMoodChoice = record.musicMoodChoice;
        game->LoadMusicMoodChoice();
    }

    if (data) {
        data->currentHairColourValues = record.hairColourVals;
        data->currentSkinColourValues = record.skinColourVals;
        // One unset colour is enough to reset both, so a saved skin colour is replaced too when
        // the hair is all zeros. A new record always takes this branch.
        if (AllZero(record.hairColourVals) || AllZero(record.skinColourVals)) {
            data->SetDefaultHairAndSkinColour();
            // The record is corrected along with the live data, because the colour events below
            // take their colours and button ids from it.
            record.hairButtonId = kDefaultHairButton;
            record.skinButtonId = kDefaultSkinButton;
            SetColourValues(data->currentHairColourValues, record.hairColourVals);
            SetColourValues(data->currentSkinColourValues, record.skinColourVals);
        } else {
            if (HairSelectorImage::_hairSelectorImage)
                HairSelectorImage::_hairSelectorImage->currentButtonId = record.hairButtonId;
            if (SkinSelectorImage::_skinSelectorImage)
                SkinSelectorImage::_skinSelectorImage->currentButtonId = record.skinButtonId;
        }
    }
    // Sent after the block above, so listeners get the default colours where these replaced unset
    // ones.
    GameEvents::NewSkinColour(GetColourFromValues(record.skinColourVals), record.skinButtonId);
    GameEvents::NewHairColour(GetColourFromValues(record.hairColourVals), record.hairButtonId);

    const float shake = record.screenShakeValue;
    const float flash = record.flashIntensityValue;
    if (CameraShaker::_cameraShaker) CameraShaker::_cameraShaker->camShakeSettingFraction = shake;
    if (data) data->currentFlashIntensity = flash;
    GameEvents::ChangeFlashIntensity(flash);
    if (PauseGame* pause = PauseGame::_pauseGameMenu) {
        pause->LoadShakeSliderValue(shake);
        pause->LoadFlashSliderValue(flash);
    }

    // Cleared only once the values are handed out: a save that a listener asks for earlier is
    // held, and so cannot collect a half-loaded scene. It must still precede EndFirstLoad, which
    // may start that save.
    saveDataChangeInProgress = false;
    EndFirstLoad();
    co_await eng::NextFrame{};
}

eng::Routine SaveGameManager::SaveGameDataLocally() {
    if (!_playerData) _playerData = std::make_unique<PlayerStoredData>();
    // The record must be filled before it is written, so the routine waits here.
    co_await eng::WaitForRoutine{StartRoutine(SetSaveDataValues())};
    playerFile_.Save(*_playerData);  // a failure is logged and the old file stays
    // As with the device settings, the flag has to be cleared before the held save is released.
    saveDataChangeInProgress = false;
    ReleaseHeldSave();
    co_await eng::NextFrame{};
}

eng::Routine SaveGameManager::SetSaveDataValues() {
    if (!_playerData) _playerData = std::make_unique<PlayerStoredData>();
    PlayerStoredData& record = *_playerData;

    // Only the time since the previous fill is new play.
    const double now = eng::Time::realtimeSinceStartup();
    // Fills at 100 and 160 seconds add 60 to the total. The lower limit of 0 keeps the total from
    // shrinking if the clock reads earlier than the last fill.
    record.totalPlayTime += static_cast<float>(std::max(0.0, now - lastFillRealtime_));
    // Moving the mark on at each fill keeps the same stretch of time from being counted twice.
    lastFillRealtime_ = now;
    GlobalData* data = GlobalData::_globalData;
    // The live total is brought up to date as well, so it agrees with the record.
    if (data) data->totalTimePlayed = record.totalPlayTime;

    // A value whose owner is not in the scene keeps what the record holds.
    if (const HiscoresManager* hiscores = HiscoresManager::_hiscoresManager)
        for (const BestField& best : kBests) record.*best.saved = hiscores->*best.shown;
    if (const CurrencyManager* currency = CurrencyManager::_currencyManager)
        record.playerCurrentCurrency = currency->playerCurrentCurrency;
    if (const GameManager* game = GameManager::_gameManager) {
        record.gameOversSinceLastAd = game->gameOversSinceLastAd;
        record.musicMoodChoice = game->musicMoodChoice;
    }
    if (const RepeatPlayReward* reward = RepeatPlayReward::_repeatPlayReward)
        record.gamesSinceLastThanksReward = reward->gamesSinceLastThanksReward;
    if (const IAPsManager* boosters = IAPsManager::_iapsManager)
        for (const BoosterField& booster : kBoosters)
            record.*booster.saved = boosters->*booster.left;
    if (const AchivementsManager* badges = AchivementsManager::_achievementsManager) {
        const int count = std::min<int>(AchivementsManager::kBadgeCount,
                                        static_cast<int>(badges->badgeInfo.size()));
        for (int id = 0; id < count; ++id)
            if (badges->badgeInfo[id]) record.*kBadgeFlags[id] = badges->IsUnlocked(id);
    }
    if (const CameraShaker* shaker = CameraShaker::_cameraShaker)
        record.screenShakeValue = shaker->camShakeSettingFraction;
    if (data) {
        record.flashIntensityValue = data->currentFlashIntensity;
        SetColourValues(data->currentHairColourValues, record.hairColourVals);
        SetColourValues(data->currentSkinColourValues, record.skinColourVals);
    }
    // Each id comes from its own selector, so one can be refreshed while the other keeps its
    // recorded value.
    if (HairSelectorImage::_hairSelectorImage)
        record.hairButtonId = HairSelectorImage::_hairSelectorImage->currentButtonId;
    if (SkinSelectorImage::_skinSelectorImage)
        record.skinButtonId = SkinSelectorImage::_skinSelectorImage->currentButtonId;
    co_await eng::NextFrame{};
}

void SaveGameManager::SetDefaultValues() {
    if (GlobalAudioManager* audio = GlobalAudioManager::_globalAudioManager) {
        // Set ahead of the events for the same reason as in LoadInSavedDeviceSettings: a save
        // reads these fields.
        audio->musicOn = true;
        audio->soundOn = true;
    }
    GameEvents::SetMusicState(true);
    GameEvents::SetSoundsState(true);
    GlobalData* data = GlobalData::_globalData;
    if (data) data->SetDefaultHairAndSkinColour();
    PauseGame* pause = PauseGame::_pauseGameMenu;
    if (CameraShaker::_cameraShaker) CameraShaker::_cameraShaker->camShakeSettingFraction = 1.0f;
    if (pause) pause->LoadShakeSliderValue(1.0f);
    if (data) data->currentFlashIntensity = 1.0f;
    if (pause) pause->LoadFlashSliderValue(1.0f);
    if (MobileResolutionSetter* resolution = MobileResolutionSetter::_mobileResolutionSetter) {
        eng::Screen::SetResolutionScale(resolution->defaultDpiScaling);
        resolution->UpdateGfxSlider();
    }
    saveDataChangeInProgress = false;
    // Set directly and not through EndFirstLoad, which would release a held save and so lead to a
    // second one beside the save below.
    firstLoadEnded_ = true;
    // The save below covers a held request, so the mark is removed. All three flags must be
    // settled first, or SaveGame would hold instead of writing.
    saveHeld_ = false;
    SaveGame();  // the first files are written at once
}

void SaveGameManager::ClampToValidRanges(PlayerStoredData& record) const {
    constexpr std::string_view file = kPlayerFileName;
    constexpr float kHuge = std::numeric_limits<float>::max();
    constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
    // A best or a time that is not a finite count of something is dropped to 0.
    auto count = [&](std::string_view name, float& value) {
        // Turning infinity into NaN makes Clamp use the fallback 0. Otherwise positive infinity
        // would become the largest float and remain as a best that cannot be beaten.
        if (std::isinf(value)) value = std::numeric_limits<float>::quiet_NaN();
        Clamp(file, name, value, 0.0f, kHuge, 0.0f);
    };
    count("totalPlayTime", record.totalPlayTime);
    count("userBestTime", record.userBestTime);
    count("userBestScore", record.userBestScore);
    count("userBestKills", record.userBestKills);
    count("userBestOneShots", record.userBestOneShots);
    count("userBestCloseCalls", record.userBestCloseCalls);
    count("userBestAccuracy", record.userBestAccuracy);
    count("userBestKillstreaks", record.userBestKillstreaks);
    // With the largest integer as the upper bound only negative values change: -3 becomes 0.
    Clamp(file, "playerCurrentCurrency", record.playerCurrentCurrency, 0, kMaxInt);
    Clamp(file, "gameOversSinceLastAd", record.gameOversSinceLastAd, 0, kMaxInt);
    Clamp(file, "gamesSinceLastThanksReward", record.gamesSinceLastThanksReward, 0, kMaxInt);
    Clamp(file, "extraLifeRemaining", record.extraLifeRemaining, 0, kMaxInt);
    Clamp(file, "moreAmmoRemaining", record.moreAmmoRemaining, 0, kMaxInt);
    Clamp(file, "fastReloadRemaining", record.fastReloadRemaining, 0, kMaxInt);
    Clamp(file, "betterLuckRemaining", record.betterLuckRemaining, 0, kMaxInt);
    Clamp(file, "laserSightRemaining", record.laserSightRemaining, 0, kMaxInt);

    const PauseGame* pause = PauseGame::_pauseGameMenu;
    float low = 0.0f, high = 1.0f;
    // Without the pause menu the range is 0 to 1. Both bounds are overwritten on each call, so one
    // slider's range does not carry over to the next.
    SliderRange(pause ? pause->camShakeSlider : nullptr, low, high);
    // The fallback is the upper bound, so a NaN becomes the strongest setting, not the weakest.
    Clamp(file, "screenShakeValue", record.screenShakeValue, low, high, high);
    SliderRange(pause ? pause->flashIntensitySlider : nullptr, low, high);
    Clamp(file, "flashIntensityValue", record.flashIntensityValue, low, high, high);
    // Channels are clamped one by one and a NaN becomes 0. A colour of four NaNs thus ends up all
    // zero, and LoadInSavedValues then replaces it with the default.
    for (float& channel : record.hairColourVals)
        Clamp(file, "hairColourVals", channel, 0.0f, 1.0f, 0.0f);
    for (float& channel : record.skinColourVals)
        Clamp(file, "skinColourVals", channel, 0.0f, 1.0f, 0.0f);
    // Moods are numbered from 0, so the last valid choice is one below their count.
    Clamp(file, "musicMoodChoice", record.musicMoodChoice, 0, GlobalAudioManager::kMoodCount - 1);
}

void SaveGameManager::ClampToValidRanges(DeviceStoredSettings& record) const {
    const MobileResolutionSetter* resolution = MobileResolutionSetter::_mobileResolutionSetter;
    const float low = resolution ? resolution->minDpi : 0.5f;
    const float fallback = resolution ? resolution->defaultDpiScaling : 1.0f;
    // An infinite scale says nothing about the wanted quality, so it gets the default and not the
    // nearest bound.
    if (std::isinf(record.gfxQualitySetting))
        record.gfxQualitySetting = std::numeric_limits<float>::quiet_NaN();
    // Without a resolution setter 0.2 becomes 0.5, 3 becomes 1 and NaN becomes 1. With one, its
    // minDpi must not be above 1, as std::clamp needs ordered bounds.
    Clamp(kDeviceFileName, "gfxQualitySetting", record.gfxQualitySetting, low, 1.0f, fallback);
}
