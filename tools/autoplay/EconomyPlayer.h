#pragma once

#include "content/SceneRefs.h"
#include "tools/autoplay/PlayerHands.h"

// The autoplayer between games, with the Quib-Quibs: it watches the adverts it is offered to
// the end (or declines them), and whenever its balance covers a booster it goes to the shop
// (from a reward popup's shop choice, or from the results by way of the home screen's SHOP),
// buys what it can afford, a different booster each time, and closes the shop. One tap a
// frame, through the screens a player sees.
class EconomyPlayer {
  public:
    EconomyPlayer(const content::SceneRefs& refs, PlayerHands& hands, bool shop, bool adverts)
        : refs_(refs), hands_(hands), shop_(shop), adverts_(adverts) {}

    // Taps what the screens in front ask for; false when they ask for nothing of it (the
    // autoplayer then goes on to play).
    bool Act();

  private:
    bool ActInTheShop();
    // The shop position of a booster the balance covers, -1 for none.
    int Affordable() const;

    const content::SceneRefs& refs_;
    PlayerHands& hands_;
    bool shop_;
    bool adverts_;
    int nextItem_ = 0;  // where the search for an affordable booster starts
};
