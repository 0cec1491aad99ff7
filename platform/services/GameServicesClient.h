#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/services/SavedGameMetadata.h"
#include "platform/services/ServiceCallback.h"

namespace eng {

// How the game starts the service.
struct GameServicesConfig {
    bool savedGamesEnabled = false;
};

// The online game service as the game uses it: sign-in, achievements, leaderboards and cloud
// saved games. Every answer comes exactly once, on the main thread, between two frames (never
// inside the call that asked), so a caller may keep state for the answer after it asks.
class GameServicesClient {
  public:
    virtual ~GameServicesClient() = default;

    // The service the game talks to; none on a build without one.
    static GameServicesClient* current() { return current_; }
    static void SetCurrent(GameServicesClient* client) { current_ = client; }

    virtual void Initialize(const GameServicesConfig& config) = 0;
    virtual void SetDebugLogging(bool on) = 0;
    // Makes this the platform's active social service: requests are served from now on.
    virtual void Activate() = 0;

    virtual void Authenticate(ServiceCallback<bool> answer) = 0;
    virtual bool IsAuthenticated() const = 0;

    // Nothing is answered; an unlock nobody is signed in for is dropped.
    virtual void UnlockAchievement(std::string_view id) = 0;
    virtual void ReportScore(std::int64_t score, std::string_view leaderboard,
                             ServiceCallback<bool> answer) = 0;
    virtual void ShowAchievementsView() = 0;
    virtual void ShowLeaderboardsView() = 0;

    // A name that does not exist yet opens as a new, empty saved game (version 0).
    virtual void OpenSavedGame(
        std::string_view name, SavedGameDataSource source, SavedGameConflictStrategy strategy,
        ServiceCallback<SavedGameStatus, const SavedGameMetadata&> answer) = 0;
    // The answer carries the metadata the service holds afterwards: the commit's, or the other
    // device's copy when that one has the longer played time.
    virtual void CommitUpdate(
        const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
        std::span<const std::uint8_t> payload,
        ServiceCallback<SavedGameStatus, const SavedGameMetadata&> answer) = 0;
    // The bytes are valid during the answer only; a saved game never written has none.
    virtual void ReadBinaryData(
        const SavedGameMetadata& game,
        ServiceCallback<SavedGameStatus, std::span<const std::uint8_t>> answer) = 0;

  private:
    static inline GameServicesClient* current_ = nullptr;
};

}  // namespace eng
