#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace eng {

class Behaviour;
class Scene;
template <class T>
class Registry;

// Work that runs once per frame after the routines: animators, particles, camera blends.
class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    virtual void AdvanceFrame() = 0;
};

// The base of the per-scene component registries (platform/core/Registry.h).
class SceneRegistry {
  public:
    virtual ~SceneRegistry() = default;

  protected:
    // A number for each registered type, from 0 up.
    static std::size_t NextTypeIndex();
};

// Turns platform input into pointer, key and widget callbacks at the start of a frame.
class InputSource {
  public:
    virtual ~InputSource() = default;
    virtual void PollInput(Scene& scene) = 0;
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

  private:
    friend class GameObject;
    friend class Behaviour;
    template <class T>
    friend class Registry;

    // Lifecycle plumbing used by GameObject and Behaviour.
    void ActivateTree(GameObject& root);
    void DeactivateTree(GameObject& root);
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void WakeBehaviour(Behaviour& b);

    // The registry of one component type (Registry<T>::Of), made on first use.
    std::unique_ptr<SceneRegistry>& RegistrySlot(std::size_t typeIndex);

    void WakeObject(GameObject& object);
    void RunUpdates();
    void DestroyPending();
    void CompactUpdateList();

    // Before the objects: components leave their registries as the objects go.
    std::vector<std::unique_ptr<SceneRegistry>> registries_;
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
