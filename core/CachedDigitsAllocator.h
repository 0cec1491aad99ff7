#pragma once

namespace eng {
class Text;
}

// Writes a clock part (0 to 99) to a text widget through the shared two-digit texts, and only
// when it changed, so the clock never formats a number during play.
class CachedDigitsAllocator {
  public:
    // Writes newValue's two digits when it differs from lastValue (-1 forces a write).
    // A value outside 0 to 99 is logged and writes nothing; so does a missing widget, silently.
    static void DigitAllocator(int lastValue, int newValue, eng::Text* text);
};
