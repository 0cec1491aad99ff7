#pragma once

namespace eng {

class GameObject;
class Transform;
class Scene;

// Anything attached to a scene object: renderers, colliders, behaviours.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;

  protected:
    // Called once the component is on its object (scene() works from here on), before any
    // lifecycle call: components that the scene's systems look up join their registry here.
    virtual void Attached() {}

  private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

}  // namespace eng
