/*
 * Turns the parsed options into the shared LocalAdvertService::settings, checking both values
 * before storing either, so a rejected run leaves the settings unchanged.
 */
#include "platform/ads/LocalAdvertOptions.h"

#include <cstdio>
#include <cstdlib>

namespace eng {

bool LocalAdvertOptions::Apply() const {
    const char* variable = std::getenv(kModeVariable);
    // The option wins over the environment variable, and a variable set to an empty string counts
    // as unset.
    const std::string_view name = !mode.empty()           ? std::string_view(mode)
                                  : variable && *variable ? variable
                                                          : "ok";
    const std::optional<AdvertMode> chosen = LocalAdvertService::ParseMode(name);
    if (!chosen) {
        std::fprintf(stderr,
                     "unknown test advert mode \"%.*s\"%s; the modes are ok, never-ready, fail, "
                     "error\n",
                     static_cast<int>(name.size()), name.data(),
                     mode.empty() ? " (from CONTAINMENT_ADS)" : "");
        return false;
    }
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(readyDelay >= 0.0f && readyDelay <= 3600.0f)) {
        std::fprintf(stderr, "--ads-delay must be 0 to 3600 seconds (got %g)\n",
                     static_cast<double>(readyDelay));
        return false;
    }
    LocalAdvertService::settings.mode = *chosen;
    LocalAdvertService::settings.readyDelay = readyDelay;
    return true;
}

}  // namespace eng
