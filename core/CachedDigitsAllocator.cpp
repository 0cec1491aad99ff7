/*
 * Shows a clock part by looking it up in the shared table, so 7 appears as "07".
 */
#include "core/CachedDigitsAllocator.h"

#include "core/CachedStrings.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

void CachedDigitsAllocator::DigitAllocator(int lastValue, int newValue, eng::Text* text) {
    // This comes before the range check, so an unchanged bad value is not logged again.
    if (lastValue == newValue || !text) return;
    if (newValue < 0 || newValue >= static_cast<int>(CachedStrings::cachedDigits.size())) {
        eng::Log::Warning("DigitAllocator: %d has no two-digit text", newValue);
        return;
    }
    text->SetText(CachedStrings::cachedDigits[newValue]);
}
