/*
 * Turns the parsed option values into a service mode and a folder. Both methods only read the
 * fields that AddTo's options fill, so call them after the command line is parsed.
 */
#include "platform/services/LocalServiceOptions.h"

#include <cstdio>
#include <cstdlib>

namespace eng {

std::optional<LocalGameService::Mode> LocalServiceOptions::ChosenMode() const {
    const char* variable = std::getenv(kModeVariable);
    // An empty variable counts as unset, and a non-empty option wins over the variable.
    const std::string_view name = !mode.empty()           ? std::string_view(mode)
                                  : variable && *variable ? variable
                                                          : "ok";
    if (latencyMs < 0) {
        std::fprintf(stderr, "--service-latency must be 0 or more (got %d)\n", latencyMs);
        return std::nullopt;
    }
    const std::optional<LocalGameService::Mode> chosen = LocalGameService::ParseMode(name);
    if (!chosen) {
        std::string known;
        for (const std::string& m : LocalGameService::ModeNames())
            known += (known.empty() ? "" : ", ") + m;
        // The view's length is passed along because a plain %s would need a terminating zero.
        std::fprintf(stderr, "unknown game service mode \"%.*s\"%s; the modes are %s\n",
                     static_cast<int>(name.size()), name.data(),
                     mode.empty() ? " (from CONTAINMENT_SERVICE)" : "", known.c_str());
    }
    return chosen;
}

std::string LocalServiceOptions::ChosenFolder(std::string_view dataFolder) const {
    if (!folder.empty()) return folder;
    std::string chosen(dataFolder);
    // Both "/data" and "/data/" give "/data/service".
    if (!chosen.empty() && chosen.back() != '/') chosen += '/';
    return chosen + "service";
}

}  // namespace eng
