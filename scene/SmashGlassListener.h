#pragma once

#include <vector>

#include "platform/core/Behaviour.h"

class ISmashGlassAction;

// Hears the glass burst and carries out the actions on its own object, in the order in which
// they sit on it.
class SmashGlassListener : public eng::Behaviour {
  public:
    std::vector<ISmashGlassAction*> _iSmashGlassAction;  // collected when waking

    // OnGlassSmashed.
    void TriggerAction();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
