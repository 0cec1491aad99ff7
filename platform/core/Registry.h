#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Scene.h"

namespace eng {

// Every live instance of a component type in one scene, in the order they were attached, for
// the systems that draw or query them (renderers, lights, colliders, canvases). A component
// joins when it is attached to its object and leaves when it is destroyed; the scene is built
// before play, so play never grows the list. Each scene has its own, so two scenes (tests,
// tools) never see each other's components.
template <class T>
class Registry final : public SceneRegistry {
  public:
    static Registry& Of(Scene& scene) {
        std::unique_ptr<SceneRegistry>& slot = scene.RegistrySlot(TypeIndex());
        if (!slot) slot.reset(new Registry());
        return static_cast<Registry&>(*slot);
    }

    void Add(T* item) { items_.push_back(item); }
    void Remove(T* item) {
        items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
    }
    const std::vector<T*>& all() const { return items_; }

  private:
    Registry() = default;

    static std::size_t TypeIndex() {
        static const std::size_t index = NextTypeIndex();
        return index;
    }

    std::vector<T*> items_;
};

}  // namespace eng
