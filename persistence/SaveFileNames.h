#pragma once

#include <cstddef>
#include <string_view>

// The saved files in the per-application data directory. Each name is appended to the
// directory's path as it stands.
struct SaveFileNames {
    static constexpr std::string_view kPlayer = "/gamesave.save";
    static constexpr std::string_view kDeviceSettings = "/devicesettings.save";

    // A saved record is under a kilobyte; a file beyond this is not one of ours and is not read.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
};
