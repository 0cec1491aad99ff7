#pragma once

// Something that happens when the containment glass bursts. A SmashGlassListener carries out
// every one of these on its object.
class ISmashGlassAction {
  public:
    virtual ~ISmashGlassAction();
    virtual void TriggerAction() = 0;
};
