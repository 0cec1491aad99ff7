/*
 * Filters printf-style messages by level, formats each into one line and sends it to standard
 * error and to the sink, if one is set. One macro makes the four public functions, which all pass
 * through Write.
 */
#include "platform/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {

Log::Level g_level = Log::Level::Info;
Log::Sink g_sink = nullptr;
void* g_sinkContext = nullptr;
// Lines may come from worker threads too (the sprite loader's): one at a time, whole.
std::mutex g_lineMutex;

void Write(Log::Level level, const char* tag, const char* fmt, va_list args) {
    // Silent ranks above Error, so at that level all four stop here.
    if (level < g_level) return;
    // Longer text is cut to 1023 characters.
    char line[1024];
    std::vsnprintf(line, sizeof line, fmt, args);
    std::lock_guard lock(g_lineMutex);
    std::fprintf(stderr, "[%s] %s\n", tag, line);
    // Runs with the lock held, so a sink must not log.
    if (g_sink) g_sink(g_sinkContext, level, line);
}

}  // namespace

void Log::SetLevel(Level level) {
    g_level = level;
}
Log::Level Log::GetLevel() {
    return g_level;
}
void Log::SetSink(Sink sink, void* context) {
    g_sink = sink;
    g_sinkContext = context;
}

#define CONTAINMENT_LOG_FN(name, level, tag) \
    void Log::name(const char* fmt, ...) {   \
        va_list args;                        \
        va_start(args, fmt);                 \
        Write(level, tag, fmt, args);        \
        va_end(args);                        \
    }

CONTAINMENT_LOG_FN(Debug, Level::Debug, "debug")
CONTAINMENT_LOG_FN(Info, Level::Info, "info")
CONTAINMENT_LOG_FN(Warning, Level::Warning, "warning")
CONTAINMENT_LOG_FN(Error, Level::Error, "error")

#undef CONTAINMENT_LOG_FN

}  // namespace eng
