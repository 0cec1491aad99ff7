#pragma once

#include "platform/core/Behaviour.h"

// The booster shop. Other screens ask it whether it is open before they show themselves.
class StoreManager : public eng::Behaviour {
  public:
    static inline StoreManager* _storeManager = nullptr;

    bool storeIsOpen = false;

    // The shop is closed when there is none.
    static bool IsOpen() { return _storeManager && _storeManager->storeIsOpen; }

  protected:
    void Awake() override;
    void OnDestroy() override;
};
