#pragma once

#include <array>
#include <string_view>

// Texts made once and shared, so that nothing is formatted or allocated for them during play:
// the hundred two-digit texts of the HUD clock, the hints, the fail reasons, the player's hurt
// trigger and the empty text. All of them are constants in static storage.
class CachedStrings {
  public:
    static constexpr std::string_view playerHitAnimString = "playerHit";

  private:
    static constexpr std::array<char, 200> kDigitPairs = [] {
        std::array<char, 200> chars{};
        for (int n = 0; n < 100; ++n) {
            chars[2 * n] = static_cast<char>('0' + n / 10);
            chars[2 * n + 1] = static_cast<char>('0' + n % 10);
        }
        return chars;
    }();

  public:
    // Element n is n with two decimal digits: "00", "01", ..., "99".
    static constexpr std::array<std::string_view, 100> cachedDigits = [] {
        std::array<std::string_view, 100> digits{};
        for (int n = 0; n < 100; ++n) digits[n] = std::string_view(kDigitPairs.data() + 2 * n, 2);
        return digits;
    }();

    static constexpr int kLoadingTipCount = 57;
    // One of them shows each time the title fades back in; some hold <i> and <b> tags.
    static const std::array<std::string_view, kLoadingTipCount> loadingTips;

    static constexpr std::string_view playerKilled = "You were killed by an entity";
    static constexpr std::string_view containmentBreach = "An entity escaped into the wild";
    static constexpr std::string_view emptyString = "";
};
