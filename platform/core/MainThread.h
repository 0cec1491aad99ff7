#pragma once

namespace eng {

// The engine runs on one thread: the one that started the program. Where shared state is
// touched without locks (the hub, the routine frame pool), checked builds make sure that it
// is that thread; elsewhere the check costs nothing.
class MainThread {
  public:
    // Whether the calling thread is the main thread.
    static bool IsCurrent();

#ifdef ENG_THREAD_CHECKS
    static constexpr bool kChecked = true;
#else
    static constexpr bool kChecked = false;
#endif

    // Aborts with a message naming `what` when called off the main thread (checked builds).
    static void Check(const char* what) {
        if constexpr (kChecked) {
            if (!IsCurrent()) Fail(what);
        }
    }

  private:
    [[noreturn]] static void Fail(const char* what);
};

}  // namespace eng
