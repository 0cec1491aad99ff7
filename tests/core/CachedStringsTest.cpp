/*
 * Pins the contents of the shared string tables, then checks the digit writer that puts two-digit
 * numbers on a text widget. The writer is judged by the widget's text where a write is due and by
 * its revision where none is.
 */
#include <gtest/gtest.h>

#include "core/CachedDigitsAllocator.h"
#include "core/CachedStrings.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace {

TEST(CachedStringsTest, DigitsHintsAndReasons) {
    ASSERT_EQ(CachedStrings::cachedDigits.size(), 100u);
    for (int n = 0; n < 100; ++n) {
        // Tens, units and a terminator: 7 gives "07", 42 gives "42".
        const char expected[] = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10),
                                 0};
        EXPECT_EQ(CachedStrings::cachedDigits[n], expected);
    }
    EXPECT_EQ(CachedStrings::loadingTips.size(), 57u);
    EXPECT_EQ(CachedStrings::loadingTips.front(),
              "If you're struggling, try adding a booster from the In-Game shop");
    EXPECT_EQ(CachedStrings::loadingTips[34],
              "The most important thing to remember is alwa<b>[ERROR LOADING HINT]</b>");
    EXPECT_EQ(CachedStrings::loadingTips.back(),
              "Kill them all. Don't die. That's it. That's the hint");
    for (std::string_view tip : CachedStrings::loadingTips) EXPECT_FALSE(tip.empty());
    EXPECT_EQ(CachedStrings::playerKilled, "You were killed by an entity");
    EXPECT_EQ(CachedStrings::containmentBreach, "An entity escaped into the wild");
    EXPECT_EQ(CachedStrings::playerHitAnimString, "playerHit");
    EXPECT_TRUE(CachedStrings::emptyString.empty());
}

struct DigitCase {
    int last;
    int next;
    const char* shown;  // nullptr: nothing written
};

TEST(CachedDigitsAllocatorTest, WritesOnlyAChangedPart) {
    // A last value of -1 differs from every real one, so even 0 is written. Equal values write
    // nothing, and neither do 100 and -1, which lie outside the hundred entries.
    const DigitCase cases[] = {
        {-1, 0, "00"}, {7, 7, nullptr}, {41, 42, "42"}, {5, 100, nullptr}, {5, -1, nullptr}};
    // The log level outlives this test, so the old one is put back at the end.
    const eng::Log::Level level = eng::Log::GetLevel();
    eng::Log::SetLevel(eng::Log::Level::Silent);
    eng::Scene scene;
    for (const DigitCase& c : cases) {
        // A new widget per case starts at revision 0, which makes 0 below mean never written.
        eng::Text& text = scene.CreateObject("digits").AddComponent<eng::Text>();
        CachedDigitsAllocator::DigitAllocator(c.last, c.next, &text);
        if (c.shown) {
            EXPECT_EQ(text.text(), c.shown) << c.last << " -> " << c.next;
        } else {
            EXPECT_EQ(text.revision(), 0u) << c.last << " -> " << c.next;
        }
    }
    CachedDigitsAllocator::DigitAllocator(-1, 3, nullptr);  // no widget: nothing to do
    eng::Log::SetLevel(level);
}

}  // namespace
