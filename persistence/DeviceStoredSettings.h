#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "persistence/RecordMember.h"

// The settings of this device: music, sound effects and the display's resolution scaling. A new
// record holds false, false and 0.
class DeviceStoredSettings {
  public:
    static constexpr std::string_view kClassName = "DeviceStoredSettings";
    static constexpr std::size_t kMemberCount = 3;
    // Every member, in the order of the stream.
    static const std::array<RecordMember<DeviceStoredSettings>, kMemberCount> kMembers;

    bool musicOn = false;
    bool soundOn = false;
    float gfxQualitySetting = 0.0f;

    bool operator==(const DeviceStoredSettings&) const = default;
};

inline constexpr std::array<RecordMember<DeviceStoredSettings>, DeviceStoredSettings::kMemberCount>
    DeviceStoredSettings::kMembers = {{
        {"musicOn", &DeviceStoredSettings::musicOn},
        {"soundOn", &DeviceStoredSettings::soundOn},
        {"gfxQualitySetting", &DeviceStoredSettings::gfxQualitySetting},
    }};
static_assert(DeviceStoredSettings::kMembers.back().name == "gfxQualitySetting",
              "a member is missing");
