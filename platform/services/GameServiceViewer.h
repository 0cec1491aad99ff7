#pragma once

#include "platform/services/ServiceRecords.h"

namespace eng {

// Draws the game service's achievements and leaderboards views. The game supplies it (in its
// own style); a service that has no views of its own hands its records to the one registered.
class GameServiceViewer {
  public:
    virtual ~GameServiceViewer() = default;

    static GameServiceViewer* current() { return current_; }
    static void SetCurrent(GameServiceViewer* viewer) { current_ = viewer; }

    // signedIn false: nobody is signed in and the records are empty.
    virtual void ShowAchievements(const ServiceRecords& records, bool signedIn) = 0;
    virtual void ShowLeaderboards(const ServiceRecords& records, bool signedIn) = 0;

  private:
    static inline GameServiceViewer* current_ = nullptr;
};

}  // namespace eng
