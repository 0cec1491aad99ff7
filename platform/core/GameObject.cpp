/*
 * Links objects, their components and the scene's lifecycle calls. An object counts as active when
 * it and all its ancestors are, so SetActive compares that combined state before and after the
 * change and tells the scene when it flips. Attach brings a component added to an already awake
 * object up to date at once.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"

namespace eng {

Transform& Component::transform() const {
    return gameObject_->transform();
}
Scene& Component::scene() const {
    return gameObject_->scene();
}

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* go = this; go; go = go->parent())
        if (!go->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    const bool now = activeInHierarchy();
    // Under an inactive parent both states are false, so the flag is stored and nothing is
    // enabled.
    if (destroyPending_ || !scene_->awake() || was == now) return;
    if (now)
        scene_->ActivateTree(*this);
    else
        scene_->DeactivateTree(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    // The owner pointer and the list entry are set first, so Attached can use scene() and find the
    // component on its object.
    raw->Attached();
    auto* behaviour = dynamic_cast<Behaviour*>(raw);
    if (!behaviour || !awoken_ || destroyPending_ || !activeInHierarchy()) return;
    scene_->WakeBehaviour(*behaviour);
    // Read again, because waking may have changed any of these.
    if (behaviour->enabled() && activeInHierarchy() && !destroyPending_)
        scene_->EnableBehaviour(*behaviour);
}

// A child's whole subtree is searched before its next sibling, so a deep match can win over a
// later direct child.
GameObject* GameObject::FindChild(std::string_view name) const {
    for (Transform* child : transform_.children()) {
        GameObject& go = child->gameObject();
        if (go.name() == name) return &go;
        if (GameObject* found = go.FindChild(name)) return found;
    }
    return nullptr;
}

}  // namespace eng
