#pragma once

#include <string_view>

namespace eng {

// How a rewarded advert ended: watched to the end, closed early, or not shown at all.
enum class AdvertResult { Finished, Skipped, Failed };

// What an advertising service tells the game. Every answer comes on the main thread.
class AdvertListener {
  public:
    virtual ~AdvertListener() = default;
    // The placement has an advert ready to show.
    virtual void OnAdvertReady(std::string_view placementId) = 0;
    virtual void OnAdvertStarted(std::string_view placementId) = 0;
    virtual void OnAdvertFinished(std::string_view placementId, AdvertResult result) = 0;
    // The service ran into trouble; an advert being shown may never finish.
    virtual void OnAdvertError(std::string_view message) = 0;
};

// A client of a rewarded-video advertising service.
class AdvertClient {
  public:
    virtual ~AdvertClient() = default;
    // The one listener told of the service's answers (nullptr: nobody).
    virtual void SetListener(AdvertListener* listener) = 0;
    // Starts the service for this game; testMode asks for test adverts only.
    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool IsReady(std::string_view placementId) const = 0;
    // Shows the placement's advert; the listener hears how it ended.
    virtual void Show(std::string_view placementId) = 0;
};

}  // namespace eng
