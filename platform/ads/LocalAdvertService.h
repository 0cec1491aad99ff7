#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/AdvertClient.h"
#include "platform/core/Behaviour.h"

namespace eng {

class Canvas;
class Text;
class UiImage;

// Failure injection for tests and tools:
//   Ok          adverts as below;
//   NeverReady  no advert ever gets ready (asked to show anyway: failed);
//   Fail        ready as usual, but every advert fails to show;
//   Error       ready as usual, but the service reports an error at start and whenever an
//               advert is asked for, and the advert never shows or finishes.
enum class AdvertMode { Ok, NeverReady, Fail, Error };

struct LocalAdvertSettings {
    AdvertMode mode = AdvertMode::Ok;
    float readyDelay = 2.0f;     // real seconds until an advert is ready
    float advertSeconds = 5.0f;  // real seconds of the advert before its reward
};

// An advertising service of our own that serves one placement with a test advert drawn by the
// game: a full-screen canvas clearly marked as a test, a countdown with a progress bar, and a
// close control that skips the advert before the end and collects the reward after it. The
// placement becomes ready readyDelay seconds (real time) after the service starts and again
// after each advert. Runs on the frame loop, so it is deterministic on the headless backend.
class LocalAdvertService : public Behaviour, public AdvertClient {
  public:
    using Mode = AdvertMode;
    // Set by the application or a tool before the scene is built.
    static inline LocalAdvertSettings settings;
    // "ok", "never-ready", "fail", "error".
    static std::optional<Mode> ParseMode(std::string_view name);

    // Scene references.
    std::string placementId = "rewardedVideo";
    Canvas* advertCanvas = nullptr;
    Text* countdownText = nullptr;
    UiImage* progressBar = nullptr;  // filled as the advert plays
    Text* closeLabel = nullptr;      // "SKIP" while the advert plays, "CLOSE" after

    // AdvertClient
    void SetListener(AdvertListener* listener) override { listener_ = listener; }
    void Initialize(std::string_view gameId, bool testMode) override;
    bool IsReady(std::string_view placement) const override;
    void Show(std::string_view placement) override;

    // The close control: skipped before the end, finished after it.
    void CloseAdvert();
    bool showing() const { return showing_; }
    bool watchedToTheEnd() const { return showing_ && shownFor_ >= settings.advertSeconds; }
    bool testMode() const { return testMode_; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    enum class Pending { None, Failed, Error };
    void ShowCountdown();

    AdvertListener* listener_ = nullptr;
    std::string gameId_;
    bool testMode_ = true;
    bool initialized_ = false;
    bool ready_ = false;
    bool showing_ = false;
    float untilReady_ = 0.0f;
    float shownFor_ = 0.0f;
    int secondsShown_ = -1;  // the whole seconds the countdown shows
    Pending pending_ = Pending::None;
};

}  // namespace eng
