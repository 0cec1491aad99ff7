#pragma once

#include "platform/core/Behaviour.h"

namespace eng {
class Text;
}

// The score of the current game, shown on the HUD.
class ScoreListener : public eng::Behaviour {
  public:
    static inline ScoreListener* _scoreListener = nullptr;

    eng::Text* scoreValueText = nullptr;  // its own widget, found when waking
    int score = 0;

    void UpdateTheScore(int amountEarned);
    void ResetToDefaultState();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void ShowScore();
};
