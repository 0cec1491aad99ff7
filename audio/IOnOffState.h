#pragma once

// A toggle of the main menu that flips a setting on or off.
class IOnOffState {
  public:
    virtual ~IOnOffState();
    virtual void AdjustState() = 0;
};
