#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace eng {

class Scene;
class Behaviour;

// One object of the scene: a name, a transform, an active flag, a physics layer and its
// components. Objects are made by Scene::CreateObject and owned by the scene.
class GameObject {
  public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const {
        return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
    }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Activating wakes and enables the behaviours of this object and its active children;
    // deactivating disables them and stops their routines.
    void SetActive(bool active);
    bool destroyed() const { return destroyPending_; }

    // Physics layer number (0 to 31).
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer & 31; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }

    // The first component of a kind that has a `kKind` bit (see Component::kinds).
    template <class T>
    T* FindKind() const {
        for (const auto& c : components_)
            if (c->kinds() & T::kKind) return static_cast<T*>(c.get());
        return nullptr;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        return nullptr;
    }

    // This object first, then its children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform_.children()) {
            const GameObject& go = child->gameObject();
            if (!includeInactive && !go.activeSelf()) continue;
            if (T* found = go.GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
        for (Transform* child : transform_.children()) {
            const GameObject& go = child->gameObject();
            if (!includeInactive && !go.activeSelf()) continue;
            go.GetComponentsInChildren<T>(out, includeInactive);
        }
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The first child with this name, searched depth first; nullptr if none.
    GameObject* FindChild(std::string_view name) const;

  private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);

    Scene* scene_;
    std::string name_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool awoken_ = false;
    bool destroyPending_ = false;
    int layer_ = 0;
};

}  // namespace eng
