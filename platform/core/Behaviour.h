#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace eng {

// A component with a lifecycle. For an object that is active in the hierarchy:
// Awake once, then OnEnable each time it becomes enabled, Start before its first Update,
// Update every frame while enabled, OnDisable when it stops being enabled, OnDestroy at the end.
// Hub subscriptions belong in OnEnable and OnDisable.
class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and awake.
    bool isActiveAndEnabled() const { return live_; }

    // Runs the routine up to its first wait and keeps it running until it ends, it is
    // stopped, or this behaviour's object is deactivated. On an inactive object nothing runs.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A behaviour that does not override Update leaves the scene's update list after its
    // first frame: this base version only marks it as having nothing to do each frame.
    virtual void Update() { updates_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class Scene;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;     // OnEnable has run and OnDisable has not
    bool updates_ = true;   // false once the base Update has run: no per-frame work
    int updateIndex_ = -1;  // slot in the scene's update list
};

}  // namespace eng
