#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Scene.h"

namespace eng {

// The frame system that advances every enabled component of type T of one scene once per
// frame, in enable order (animators, particle systems). A component joins when it wakes and
// leaves when it is destroyed; the scene's system is made when the first one joins and removed
// with the last. Enabling and disabling during play allocate nothing: the list keeps room for
// every member that has joined.
//
// T provides a private `bool Tick()` and befriends ComponentSystem<T>. A member whose Tick
// returns false has nothing to do until something wakes it (Wake): it is passed over, without
// being touched, until then, keeping its place in the order.
template <class T>
class ComponentSystem final : public FrameSystem {
  public:
    static void Join(T& item) {
        Scene& scene = item.scene();
        ComponentSystem* system = Find(scene);
        if (!system) {
            systems_.push_back(std::unique_ptr<ComponentSystem>(new ComponentSystem(scene)));
            system = systems_.back().get();
            scene.AddFrameSystem(system);
        }
        ++system->members_;
        // A member can leave a hole and join again within one pass, hence twice the members.
        system->live_.reserve(2 * static_cast<std::size_t>(system->members_));
    }

    static void Leave(T& item) {
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            ComponentSystem& system = *systems_[i];
            if (system.scene_ != &item.scene()) continue;
            system.Remove(&item);
            if (--system.members_ == 0 && !system.advancing_) {
                system.scene_->RemoveFrameSystem(&system);
                systems_.erase(systems_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return;
        }
    }

    static void Enable(T& item) {
        if (ComponentSystem* system = Find(item.scene())) system->live_.push_back({&item, true});
    }
    static void Wake(T& item) {
        ComponentSystem* system = Find(item.scene());
        if (!system) return;
        for (Member& m : system->live_)
            if (m.item == &item) m.awake = true;
    }

    static void Disable(T& item) {
        if (ComponentSystem* system = Find(item.scene())) system->Remove(&item);
    }

    void AdvanceFrame() override {
        advancing_ = true;
        // Members enabled during the pass start on the next frame.
        const std::size_t count = live_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!live_[i].awake || !live_[i].item) continue;
            const bool busy = live_[i].item->Tick();
            // By index: the list may have grown while the member ticked.
            live_[i].awake = busy;
        }
        advancing_ = false;
        if (holes_ > 0) {
            live_.erase(std::remove_if(live_.begin(), live_.end(),
                                       [](const Member& m) { return m.item == nullptr; }),
                        live_.end());
            holes_ = 0;
        }
    }

  private:
    explicit ComponentSystem(Scene& scene) : scene_(&scene) {}

    static ComponentSystem* Find(const Scene& scene) {
        for (auto& system : systems_)
            if (system->scene_ == &scene) return system.get();
        return nullptr;
    }

    void Remove(T* item) {
        auto it = std::find_if(live_.begin(), live_.end(),
                               [item](const Member& m) { return m.item == item; });
        if (it == live_.end()) return;
        if (advancing_) {
            it->item = nullptr;
            ++holes_;
        } else {
            live_.erase(it);
        }
    }

    struct Member {
        T* item;
        bool awake;
    };

    Scene* scene_;
    std::vector<Member> live_;
    int members_ = 0;
    int holes_ = 0;
    bool advancing_ = false;

    static inline std::vector<std::unique_ptr<ComponentSystem>> systems_;
};

}  // namespace eng
