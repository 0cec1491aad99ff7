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

    // Bits naming the kinds of component that walks over the scene look for every frame (the
    // interface's widgets and canvases): a class with a `kKind` bit sets it when it is made, so
    // GameObject::FindKind finds it without a dynamic_cast.
    unsigned kinds() const { return kinds_; }

  protected:
    // Called once the component is on its object (scene() works from here on), before any
    // lifecycle call: components that the scene's systems look up join their registry here.
    virtual void Attached() {}
    void AddKind(unsigned kind) { kinds_ |= kind; }

  private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    unsigned kinds_ = 0;
};

}  // namespace eng
