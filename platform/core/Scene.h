#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace eng {

class Behaviour;

// Work that runs once per frame after the routines: animators, particles, camera blends.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void AdvanceFrame() = 0;
};

// Turns platform input into pointer, key and widget callbacks at the start of a frame.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void PollInput() = 0;
};

// The one scene: owns its objects, runs their lifecycle and the frame.
//
// A frame: time advances, input is polled, then Start (for behaviours that have not started)
// and Update run in enable order, then routines resume in start order, then the frame systems
// advance, then objects marked for destruction go.
class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr, bool active = true);
    // Marks the object and its children for destruction at the end of the frame; from now on
    // they receive no lifecycle call but OnDisable and OnDestroy.
    void Destroy(GameObject& object);

    // Wakes every active object that has not woken yet, in creation order: Awake of each of its
    // behaviours, then OnEnable of each enabled one. Called once after the scene is built;
    // objects made later wake when they are activated or when Wake is called again.
    void Wake();
    bool awake() const { return awake_; }

    // One frame with this real step.
    void Step(float unscaledDelta);

    void AddFrameSystem(FrameSystem* system);
    void RemoveFrameSystem(FrameSystem* system);
    void SetInputSource(InputSource* input) { input_ = input; }

    RoutineScheduler& routines() { return routines_; }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    GameObject* Find(std::string_view name) const;

    // Lifecycle plumbing used by GameObject and Behaviour.
    void ActivateTree(GameObject& root);
    void DeactivateTree(GameObject& root);
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void WakeBehaviour(Behaviour& b);

private:
    void WakeObject(GameObject& object);
    void RunUpdates();
    void DestroyPending();
    void CompactUpdateList();

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Enable order: the behaviours that update every frame or still have to start; disabled
    // slots are nullptr until compacted.
    std::vector<Behaviour*> updateList_;
    int updateHoles_ = 0;
    int unstarted_ = 0;  // enabled behaviours whose Start has not run
    std::vector<FrameSystem*> systems_;
    std::vector<GameObject*> pendingDestroy_;
    RoutineScheduler routines_;
    InputSource* input_ = nullptr;
    bool awake_ = false;
    bool inUpdate_ = false;
};

}  // namespace eng
