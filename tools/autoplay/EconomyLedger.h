#pragma once

#include <cstdint>

// Keeps the books of the Quib-Quibs beside the game: every award as its popup opens (the
// amount the popup names), every purchase as a booster's counter rises (its cost in the shop).
// The balance must always equal what the books say, and neither it nor any counter may go
// below zero. The books open on the first frame the home screen shows, once the saved record
// is in. Nothing here allocates.
class EconomyLedger {
  public:
    EconomyLedger();
    ~EconomyLedger();
    EconomyLedger(const EconomyLedger&) = delete;
    EconomyLedger& operator=(const EconomyLedger&) = delete;

    // After a frame: false with `message` filled when a rule is broken.
    bool Check(char* message, int size);

    std::int64_t awarded() const { return awarded_; }
    std::int64_t spent() const { return spent_; }
    int purchases() const { return purchases_; }

  private:
    static constexpr int kBoosters = 5;
    void OnRewardPopup(bool shown);
    void ReadCounters(std::int32_t counters[kBoosters]) const;

    bool open_ = false;
    std::int64_t opening_ = 0;  // the balance when the books opened
    std::int64_t awarded_ = 0;
    std::int64_t spent_ = 0;
    int purchases_ = 0;
    std::int32_t counters_[kBoosters] = {};
};
