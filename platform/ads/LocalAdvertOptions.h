#pragma once

#include "platform/ads/LocalAdvertService.h"

namespace eng {

// How the command line (and the environment) chooses the test adverts of a run:
//
//     --ads MODE              ok, never-ready, fail, error (else CONTAINMENT_ADS, else ok)
//     --ads-delay SECONDS     until an advert is ready, after the start and after each advert
struct LocalAdvertOptions {
    static constexpr const char* kModeVariable = "CONTAINMENT_ADS";

    std::string mode;
    float readyDelay = LocalAdvertSettings{}.readyDelay;

    // Adds the two options to a CLI11 application.
    template <class CliApp>
    void AddTo(CliApp& app) {
        app.add_option("--ads", mode,
                       "test adverts: ok, never-ready (none is ever ready), fail (every advert "
                       "fails to show), error (the service reports errors and shows none) "
                       "(default: $CONTAINMENT_ADS, else ok)");
        app.add_option("--ads-delay", readyDelay,
                       "seconds until a test advert is ready, at the start and after each one");
    }

    // Sets LocalAdvertService::settings; false (with a message on standard error) for an
    // unknown mode or a delay outside 0 to 3600 seconds.
    bool Apply() const;
};

}  // namespace eng
