#pragma once

namespace eng {

// One-line diagnostics on standard error, from any thread (lines never interleave; a sink is
// called from the thread that logs). printf-style and allocation-free, so a log line
// during play does not disturb the no-allocation rule.
class Log {
  public:
    enum class Level { Debug, Info, Warning, Error, Silent };

    static void SetLevel(Level level);
    static Level GetLevel();

    // Where lines go besides standard error: one sink at a time (nullptr: none), called with
    // the level and the formatted line. Tests read the log through it.
    using Sink = void (*)(void* context, Level level, const char* line);
    static void SetSink(Sink sink, void* context);

    static void Debug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void Info(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void Warning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void Error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
};

}  // namespace eng
