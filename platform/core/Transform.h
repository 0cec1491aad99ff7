#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace eng {

class GameObject;

// Position, rotation (degrees, counter-clockwise) and uniform scale of an object, relative to
// its parent. World values are composed through the parent chain when first asked for and kept
// until this transform or one above it changes; the cosine and sine of the local rotation are
// kept too, so composing a chain costs no trigonometry while the rotation holds still.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec2 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec2 p) {
        localPosition_ = p;
        Moved();
    }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        rotationTurnStale_ = true;
        Moved();
    }
    float localScale() const { return localScale_; }
    void SetLocalScale(float s) {
        localScale_ = s;
        Moved();
    }

    Vec2 position() const {
        if (!positionKnown_) KnowPosition();
        return worldPosition_;
    }
    void SetPosition(Vec2 world);
    float rotation() const {
        if (!turnKnown_) KnowTurn();
        return worldRotation_;
    }
    void SetRotation(float worldDegrees);
    float lossyScale() const {
        if (!turnKnown_) KnowTurn();
        return worldScale_;
    }

    // A point given in this transform's space, in world space, and back.
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    Transform* parent() const { return parent_; }
    // Re-parents; with keepWorld the world position, rotation and scale stay as they were.
    void SetParent(Transform* parent, bool keepWorld = false);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_[i]; }
    bool IsChildOf(const Transform& ancestor) const;

  private:
    // Compose the world position, or the world rotation and scale, the parent's first: a
    // transform that knows one has a parent that knows it too, so forgetting can stop at a
    // transform that knows neither.
    void KnowPosition() const;
    void KnowTurn() const;
    void Moved() {
        if (positionKnown_ || turnKnown_) ForgetWorld();
    }
    void ForgetWorld();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec2 localPosition_{};
    float localRotation_ = 0.0f;
    // The cosine and sine of localRotation_, worked out when next needed after a change.
    mutable float rotationCos_ = 1.0f;
    mutable float rotationSin_ = 0.0f;
    mutable bool rotationTurnStale_ = false;
    float localScale_ = 1.0f;
    mutable bool positionKnown_ = false;
    mutable bool turnKnown_ = false;
    mutable Vec2 worldPosition_{};
    mutable float worldRotation_ = 0.0f;
    mutable float worldScale_ = 1.0f;
};

}  // namespace eng
