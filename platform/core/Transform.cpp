/*
 * Composes points through the parent chain and back, and caches world values on demand. World
 * setters turn their argument into a local value and go through the local setters, so Moved clears
 * the caches below. Filling and clearing depend on one rule: nothing is known in a child that its
 * parent does not know.
 */
#include "platform/core/Transform.h"

#include <algorithm>

namespace eng {

Vec2 Transform::TransformPoint(Vec2 local) const {
    if (rotationTurnStale_) {
        Vec2::CosSin(localRotation_, rotationCos_, rotationSin_);
        rotationTurnStale_ = false;
    }
    Vec2 p = (local * localScale_).RotatedBy(rotationCos_, rotationSin_) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order: parent, offset, turn, scale. A zero scale cannot be
// undone and gives the zero vector.
Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = (p - localPosition_).Rotated(-localRotation_);
    return localScale_ != 0.0f ? p / localScale_ : Vec2{};
}

void Transform::SetPosition(Vec2 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

void Transform::KnowPosition() const {
    if (parent_) {
        // TransformPoint does not read the parent's cached position; this call keeps the rule that
        // lets ForgetWorld stop early. Without it, a later move higher up could leave this value
        // stale.
        if (!parent_->positionKnown_) parent_->KnowPosition();
        worldPosition_ = parent_->TransformPoint(localPosition_);
    } else {
        worldPosition_ = localPosition_;
    }
    positionKnown_ = true;
}

void Transform::KnowTurn() const {
    if (parent_) {
        if (!parent_->turnKnown_) parent_->KnowTurn();
        worldRotation_ = parent_->worldRotation_ + localRotation_;
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    turnKnown_ = true;
}

void Transform::ForgetWorld() {
    positionKnown_ = false;
    turnKnown_ = false;
    for (Transform* child : children_) child->Moved();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // Read before the chain changes, for the keepWorld branch. A world scale of 2 under a parent
    // of scale 4 then becomes a local 0.5.
    const Vec2 worldPos = position();
    const float worldRot = rotation();
    const float worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    Moved();
    if (keepWorld) {
        const float parentScale = parent_ ? parent_->lossyScale() : 1.0f;
        SetLocalScale(parentScale != 0.0f ? worldScale / parentScale : worldScale);
        SetRotation(worldRot);
        SetPosition(worldPos);
    }
}

}  // namespace eng
