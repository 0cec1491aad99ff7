#pragma once

// The memory clean-up pass run at quiet moments: when the game pauses, when the screen starts
// to fade in and after the reset that follows a game.
class GarbageCollectionController {
  public:
    static void TriggerGarbageCollection();
};
