/*
 * Simulates a rewarded advert service on a canvas, driven by Update once a frame. Initialize
 * starts a countdown in untilReady_, after which the listener hears that an advert is ready; Show
 * uses it up and either opens the canvas or leaves an answer in pending_ for Update to deliver.
 * CloseAdvert ends a shown advert and reports the result. The mode in the shared settings decides
 * which of these paths is taken.
 */
#include "platform/ads/LocalAdvertService.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace eng {

std::optional<LocalAdvertService::Mode> LocalAdvertService::ParseMode(std::string_view name) {
    if (name == "ok") return Mode::Ok;
    if (name == "never-ready") return Mode::NeverReady;
    if (name == "fail") return Mode::Fail;
    if (name == "error") return Mode::Error;
    return std::nullopt;
}

void LocalAdvertService::Awake() {
    if (advertCanvas) advertCanvas->SetEnabled(false);
}

void LocalAdvertService::Initialize(std::string_view gameId, bool testMode) {
    gameId_ = gameId;
    testMode_ = testMode;
    initialized_ = true;
    ready_ = false;
    untilReady_ = settings.readyDelay;
    if (gameId_.empty()) {
        initialized_ = false;
        if (listener_) listener_->OnAdvertError("test adverts: no game id to start with");
        return;
    }
    if (settings.mode == Mode::Error && listener_)
        listener_->OnAdvertError("test adverts: the service reports an error");
}

bool LocalAdvertService::IsReady(std::string_view placement) const {
    return ready_ && settings.mode != Mode::NeverReady && placement == placementId;
}

void LocalAdvertService::Show(std::string_view placement) {
    // One show at a time: a call during an advert, or before a queued answer is delivered, is
    // dropped without an answer of its own.
    if (showing_ || pending_ != Pending::None) return;
    if (!IsReady(placement)) {
        pending_ = Pending::Failed;
        return;
    }
    // The advert is used up even in the modes that show nothing, so the full delay has to pass
    // again.
    ready_ = false;
    untilReady_ = settings.readyDelay;
    if (settings.mode == Mode::Fail) {
        pending_ = Pending::Failed;
        return;
    }
    if (settings.mode == Mode::Error) {
        pending_ = Pending::Error;
        return;
    }
    showing_ = true;
    shownFor_ = 0.0f;
    // No real countdown value is negative, so -1 makes ShowCountdown write the texts afresh for
    // each advert.
    secondsShown_ = -1;
    ShowCountdown();
    if (advertCanvas) advertCanvas->SetEnabled(true);
    if (listener_) listener_->OnAdvertStarted(placementId);
}

void LocalAdvertService::CloseAdvert() {
    if (!showing_) return;
    const AdvertResult result = watchedToTheEnd() ? AdvertResult::Finished : AdvertResult::Skipped;
    // Cleared before the listener is told, so a CloseAdvert called from inside the callback
    // returns at once.
    showing_ = false;
    if (advertCanvas) advertCanvas->SetEnabled(false);
    if (listener_) listener_->OnAdvertFinished(placementId, result);
}

// The answers of a show that did not happen come a frame later, as a real service's would.
void LocalAdvertService::Update() {
    const float step = Time::unscaledDeltaTime();
    if (pending_ == Pending::Failed) {
        // Reset before the callback, so a Show made from inside it is not dropped and can queue
        // its own answer.
        pending_ = Pending::None;
        if (listener_) listener_->OnAdvertFinished(placementId, AdvertResult::Failed);
    } else if (pending_ == Pending::Error) {
        pending_ = Pending::None;
        if (listener_) listener_->OnAdvertError("test adverts: the advert could not be shown");
    }
    if (showing_) {
        shownFor_ += step;
        ShowCountdown();
        // The wait for the next advert stands still while one is on screen; it runs only after the
        // close.
        return;
    }
    if (!initialized_ || ready_ || settings.mode == Mode::NeverReady) return;
    untilReady_ -= step;
    if (untilReady_ > 0.0f) return;
    ready_ = true;
    if (listener_) listener_->OnAdvertReady(placementId);
}

void LocalAdvertService::ShowCountdown() {
    const float length = settings.advertSeconds;
    if (progressBar) progressBar->SetFillAmount(length > 0.0f ? shownFor_ / length : 1.0f);
    // Rounded up, so with 5 seconds in all and 2.3 shown, the 2.7 left reads as 3, and 0 appears
    // only once the full length has passed.
    const int left = static_cast<int>(std::ceil(std::fmax(0.0f, length - shownFor_)));
    // The bar moves every frame, but the texts are set only when the whole second changes.
    if (left == secondsShown_) return;
    secondsShown_ = left;
    if (countdownText) {
        char line[48];
        if (left > 0)
            std::snprintf(line, sizeof line, "Reward in %d", left);
        else
            std::snprintf(line, sizeof line, "Reward earned");
        countdownText->SetText(line);
    }
    if (closeLabel) closeLabel->SetText(left > 0 ? "SKIP" : "CLOSE");
}

}  // namespace eng
