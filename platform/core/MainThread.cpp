#include "platform/core/MainThread.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace eng {
namespace {

// Set while the program's static objects are made, before main() starts, on the main thread.
// Nothing touches the hub or the frame pool that early.
const std::thread::id g_mainThread = std::this_thread::get_id();

}  // namespace

bool MainThread::IsCurrent() {
    return std::this_thread::get_id() == g_mainThread;
}

void MainThread::Fail(const char* what) {
    std::fprintf(stderr, "fatal: %s off the main thread; the engine is single-threaded\n", what);
    std::abort();
}

}  // namespace eng
