#pragma once

// The memory clean-up pass run at quiet moments: when the game pauses, when the screen starts
// to fade in and after the reset that follows a game. There is no collector in this game:
// memory goes back to the heap as soon as it is freed. What the pass does is hand the heap's
// free pages back to the system (with the GNU C library; elsewhere it does nothing). Pools
// and reserved lists keep their memory, so play afterwards still allocates nothing.
class GarbageCollectionController {
  public:
    static void TriggerGarbageCollection();
};
