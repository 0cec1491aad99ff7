#pragma once

#include <string_view>

#include "platform/core/Behaviour.h"

namespace eng {
class UiImage;
}

// The heart strip (four hearts, a quarter of the fill each) or its outline: three hearts at
// every reset, four with "Extra Life", one fewer per hit (the outline keeps its hearts).
class HealthIconsListener : public eng::Behaviour {
  public:
    eng::UiImage* heartsImage = nullptr;  // own
    float healthReductionIncrement = 0.25f;
    float heartsFillDefault = 0.75f;
    bool isOutline = false;

    void ReduceHeartIconsFill(int health, std::string_view animString);
    void IncreaseHealth();
    void ResetToDefaultState();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
