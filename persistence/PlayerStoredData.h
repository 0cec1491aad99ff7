/*
 * Holds the player's progress and settings as plain public fields, beside a table that pairs each
 * field with its name in the stream. The writer walks the table and never names a field itself, so
 * a field left out of the table is not stored. Adding a member means changing the field list, the
 * table, the count and the final check together.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "persistence/ColourValues.h"
#include "persistence/RecordMember.h"

// The player's saved record: statistics, currency, boosters, badges and visual settings. It is
// stored in the player file and is the payload of the cloud save. A new record holds 0 in every
// number, false in every flag and two all-zero colours.
class PlayerStoredData {
  public:
    static constexpr std::string_view kClassName = "PlayerStoredData";
    static constexpr std::size_t kMemberCount = 29;
    // Every member, in the order of the stream.
    static const std::array<RecordMember<PlayerStoredData>, kMemberCount> kMembers;

    // A running total: each fill of the record adds the real time passed since the previous fill.
    float totalPlayTime = 0.0f;
    float userBestTime = 0.0f;
    float userBestScore = 0.0f;
    float userBestKills = 0.0f;
    float userBestOneShots = 0.0f;
    float userBestCloseCalls = 0.0f;
    float userBestAccuracy = 0.0f;
    float userBestKillstreaks = 0.0f;
    std::int32_t playerCurrentCurrency = 0;
    std::int32_t gameOversSinceLastAd = 0;
    std::int32_t gamesSinceLastThanksReward = 0;
    std::int32_t extraLifeRemaining = 0;
    std::int32_t moreAmmoRemaining = 0;
    std::int32_t fastReloadRemaining = 0;
    std::int32_t betterLuckRemaining = 0;
    std::int32_t laserSightRemaining = 0;
    // The save manager reaches these six flags by badge id through its own table, whose order must
    // follow the ids.
    bool scoreBadgeUnlocked = false;
    bool killsBadgeUnlocked = false;
    bool oneShotsBadgeUnlocked = false;
    bool lastDitchBadgeUnlocked = false;
    bool accuracyBadgeUnlocked = false;
    bool killstreaksBadgeUnlocked = false;
    // Loading brings this into the range of its slider, and the flash value likewise.
    float screenShakeValue = 0.0f;
    float flashIntensityValue = 0.0f;
    // All four values at zero mean that no colour was stored: if either colour is so, loading
    // replaces both, and both button ids, with the defaults.
    ColourValues hairColourVals{};
    ColourValues skinColourVals{};
    std::int32_t hairButtonId = 0;
    std::int32_t skinButtonId = 0;
    std::int32_t musicMoodChoice = 0;

    // Compares the floats by value, so a record that holds a NaN is not equal even to itself.
    bool operator==(const PlayerStoredData&) const = default;
};

// Defined outside the class because the table's declaration stands above the fields, whose names
// are not yet known there.
inline constexpr std::array<RecordMember<PlayerStoredData>, PlayerStoredData::kMemberCount>
    PlayerStoredData::kMembers = {{
        {"totalPlayTime", &PlayerStoredData::totalPlayTime},
        {"userBestTime", &PlayerStoredData::userBestTime},
        {"userBestScore", &PlayerStoredData::userBestScore},
        {"userBestKills", &PlayerStoredData::userBestKills},
        {"userBestOneShots", &PlayerStoredData::userBestOneShots},
        {"userBestCloseCalls", &PlayerStoredData::userBestCloseCalls},
        {"userBestAccuracy", &PlayerStoredData::userBestAccuracy},
        {"userBestKillstreaks", &PlayerStoredData::userBestKillstreaks},
        {"playerCurrentCurrency", &PlayerStoredData::playerCurrentCurrency},
        {"gameOversSinceLastAd", &PlayerStoredData::gameOversSinceLastAd},
        {"gamesSinceLastThanksReward", &PlayerStoredData::gamesSinceLastThanksReward},
        {"extraLifeRemaining", &PlayerStoredData::extraLifeRemaining},
        {"moreAmmoRemaining", &PlayerStoredData::moreAmmoRemaining},
        {"fastReloadRemaining", &PlayerStoredData::fastReloadRemaining},
        {"betterLuckRemaining", &PlayerStoredData::betterLuckRemaining},
        {"laserSightRemaining", &PlayerStoredData::laserSightRemaining},
        {"scoreBadgeUnlocked", &PlayerStoredData::scoreBadgeUnlocked},
        {"killsBadgeUnlocked", &PlayerStoredData::killsBadgeUnlocked},
        {"oneShotsBadgeUnlocked", &PlayerStoredData::oneShotsBadgeUnlocked},
        {"lastDitchBadgeUnlocked", &PlayerStoredData::lastDitchBadgeUnlocked},
        {"accuracyBadgeUnlocked", &PlayerStoredData::accuracyBadgeUnlocked},
        {"killstreaksBadgeUnlocked", &PlayerStoredData::killstreaksBadgeUnlocked},
        {"screenShakeValue", &PlayerStoredData::screenShakeValue},
        {"flashIntensityValue", &PlayerStoredData::flashIntensityValue},
        {"hairColourVals", &PlayerStoredData::hairColourVals},
        {"skinColourVals", &PlayerStoredData::skinColourVals},
        {"hairButtonId", &PlayerStoredData::hairButtonId},
        {"skinButtonId", &PlayerStoredData::skinButtonId},
        {"musicMoodChoice", &PlayerStoredData::musicMoodChoice},
    }};
// Too many entries do not compile, but too few would leave nameless ones at the end of the array,
// and the last name shows that. A new last member must be named here as well.
static_assert(PlayerStoredData::kMembers.back().name == "musicMoodChoice", "a member is missing");
