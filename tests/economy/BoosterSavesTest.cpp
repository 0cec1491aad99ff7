/*
 * Launches the game from a save written beforehand and reads the save back, to check that booster
 * counters and the balance are stored together. Each test puts a record in place, launches, acts
 * through events or the economy managers, and compares the saved player once saving is over. The
 * manager's saveDataChangeInProgress flag shows that a save is under way.
 */
#include <gtest/gtest.h>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "economy/CurrencyManager.h"
#include "economy/IAPsManager.h"
#include "economy/StoreManager.h"
#include "platform/ui/Text.h"
#include "tests/persistence/SaveFixture.h"

namespace {

using testing_game::SaveFixture;

class BoosterSavesTest : public SaveFixture {
  protected:
    IAPsManager& boosters() const { return *IAPsManager::_iapsManager; }
};

// The boosters applied as play begins are saved in one save, with every counter lowered.
TEST_F(BoosterSavesTest, AGameWithEveryCounterAtOneSavesOnceWithAllFiveAtZero) {
    PlayerStoredData record;
    record.extraLifeRemaining = record.moreAmmoRemaining = record.fastReloadRemaining =
        record.betterLuckRemaining = record.laserSightRemaining = 1;
    Put("gamesave.save", record);
    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_EQ(boosters().fastReloadRemaining, 1);
    EXPECT_EQ(boosters().fastReloadRemainingText->text(), "1");

    GameEvents::StartTheGame();
    int saves = 0;
    bool saving = false;
    ASSERT_TRUE(session->backend.RunUntil(
        [&] {
            const bool now = manager().saveDataChangeInProgress;
            // Adds one only when the flag is up now and was down at the last poll, so a save
            // lasting many frames counts once: down, up, up, down gives 1.
            saves += now && !saving;
            saving = now;
            return GameManager::_gameManager->gameBeingPlayed && !now;
        },
        60 * 20));
    session->backend.RunSeconds(1.0);
    EXPECT_EQ(saves, 1);
    const auto saved = SavedPlayer();
    ASSERT_TRUE(saved);
    for (std::int32_t left :
         {saved->extraLifeRemaining, saved->moreAmmoRemaining, saved->fastReloadRemaining,
          saved->betterLuckRemaining, saved->laserSightRemaining})
        EXPECT_EQ(left, 0);
}

// A purchase is in the saved record as its spend starts: booster and cost together.
TEST_F(BoosterSavesTest, ABoughtBoosterAndItsCostAreSavedAtOnceAndComeBackAfterAQuit) {
    PlayerStoredData record;
    // The purchase costs 250 and gives three games, so 260 leaves 10 and the counter goes from 0
    // to 3.
    record.playerCurrentCurrency = 260;
    Put("gamesave.save", record);
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_TRUE(boosters().PurchaseLaserSight(1));
    ASSERT_TRUE(manager().saveDataChangeInProgress);
    ASSERT_TRUE(RunUntilSaved());
    // The save already holds the final balance while the figure on screen is still moving, so
    // quitting in mid-count loses nothing.
    ASSERT_TRUE(CurrencyManager::_currencyManager->changingPlayerCurrency);  // still counting
    EXPECT_EQ(SavedPlayer()->laserSightRemaining, 3);
    EXPECT_EQ(SavedPlayer()->playerCurrentCurrency, 10);

    // No record is put in place this time, so the values seen after this launch come from the save
    // made by the purchase.
    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_EQ(boosters().laserSightRemaining, 3);
    EXPECT_EQ(boosters().laserSightRemainingText->text(), "3");
    EXPECT_EQ(CurrencyManager::_currencyManager->playerCurrentCurrency, 10);
}

}  // namespace
