#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/services/LocalGameService.h"

namespace eng {

// How the command line (and the environment) chooses the local game service of a run:
//
//     --service MODE          ok, offline, fail-open, fail-commit, fail-read, corrupt-payload
//                             (else CONTAINMENT_SERVICE, else ok)
//     --service-latency MS    answers come that much later (0: between this frame and the next)
//     --service-dir DIR       the service's folder (else "service" inside the data folder)
struct LocalServiceOptions {
    static constexpr const char* kModeVariable = "CONTAINMENT_SERVICE";

    std::string mode;
    int latencyMs = 0;
    std::string folder;

    // Adds the three options to a CLI11 application.
    template <class CliApp>
    void AddTo(CliApp& app) {
        app.add_option("--service", mode,
                       "game service mode: ok, offline, fail-open, fail-commit, fail-read, "
                       "corrupt-payload (default: $CONTAINMENT_SERVICE, else ok)");
        app.add_option("--service-latency", latencyMs,
                       "game service answers come this many milliseconds later");
        app.add_option("--service-dir", folder,
                       "the game service's folder (default: \"service\" in the data folder)");
    }

    // The mode asked for; nothing (with a message on standard error) for an unknown name or a
    // negative latency.
    std::optional<LocalGameService::Mode> ChosenMode() const;
    // The folder asked for, else "service" inside dataFolder.
    std::string ChosenFolder(std::string_view dataFolder) const;
};

}  // namespace eng
