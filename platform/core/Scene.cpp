/*
 * Owns the scene's objects and drives their lifecycle and frame. Waking and activation lead
 * through WakeObject to EnableBehaviour, which puts behaviours in updateList_; Step runs Start and
 * Update from that list. A listed behaviour stores its slot in updateIndex_, and leaving the list
 * only nulls the slot, so a running loop keeps its place until CompactUpdateList closes the holes.
 * Destroy only marks and queues; the objects go in DestroyPending, at the end of Step or Wake.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"

namespace eng {
namespace {

template <class Fn>
void ForEachBehaviour(GameObject& go, Fn&& fn) {
    // By index: a lifecycle call may add components to the object.
    const auto& components = go.components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(components[i].get())) fn(*b);
}

}  // namespace

std::size_t SceneRegistry::NextTypeIndex() {
    static std::size_t next = 0;
    return next++;
}

// Slots skipped by the resize stay null: index 5 on a list of two makes six slots. The reference
// is good only until a call with a higher index moves the vector.
std::unique_ptr<SceneRegistry>& Scene::RegistrySlot(std::size_t typeIndex) {
    if (registries_.size() <= typeIndex) registries_.resize(typeIndex + 1);
    return registries_[typeIndex];
}

Scene::Scene() {
    Time::Reset();
    updateList_.reserve(4096);
    systems_.reserve(32);
    pendingDestroy_.reserve(64);
}

Scene::~Scene() {
    // Callbacks below can start routines again, hence the second stop after OnDestroy. The
    // OnDisable pass ends before the first OnDestroy, and no object is freed until both passes are
    // over.
    routines_.StopEverything();
    for (auto& object : objects_)
        if (!object->parent() && object->awoken_ && object->activeInHierarchy())
            DeactivateTree(*object);
    for (auto& object : objects_)
        if (object->awoken_)
            ForEachBehaviour(*object, [](Behaviour& b) {
                if (b.awoken_) b.OnDestroy();
            });
    routines_.StopEverything();
    // Freed here by hand, because members die in reverse order of declaration and routines_ and
    // updateList_ would otherwise be gone before the objects.
    objects_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent, bool active) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& go = *objects_.back();
    go.activeSelf_ = active;
    if (parent) go.transform().SetParent(&parent->transform());
    return go;
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : objects_)
        if (object->name() == name && !object->destroyPending_) return object.get();
    return nullptr;
}

// Only the top object is queued, while the whole subtree is marked. Destroying a parent and then
// its child queues one entry; the other way round queues both, and DestroyPending unlinks the
// child before it reaches the parent.
void Scene::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        go->destroyPending_ = true;
        for (Transform* child : go->transform().children()) stack.push_back(&child->gameObject());
    }
    pendingDestroy_.push_back(&object);
}

void Scene::Wake() {
    awake_ = true;
    // By index: Awake may create objects, which wake in the same pass when active.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& go = *objects_[i];
        if (!go.awoken_ && !go.destroyPending_ && go.activeInHierarchy()) WakeObject(go);
    }
    DestroyPending();
}

// Two passes, so that the object's Awake calls come before its first OnEnable. The conditions are
// tested again for each behaviour because a callback may disable, deactivate or destroy. An object
// that woke earlier goes straight to the second pass.
void Scene::WakeObject(GameObject& go) {
    if (!go.awoken_) {
        go.awoken_ = true;
        ForEachBehaviour(go, [this, &go](Behaviour& b) {
            if (!go.destroyPending_) WakeBehaviour(b);
        });
    }
    ForEachBehaviour(go, [this, &go](Behaviour& b) {
        if (b.enabled_ && !go.destroyPending_ && go.activeInHierarchy()) EnableBehaviour(b);
    });
}

void Scene::WakeBehaviour(Behaviour& b) {
    if (b.awoken_) return;
    b.awoken_ = true;
    b.Awake();
}

void Scene::EnableBehaviour(Behaviour& b) {
    if (b.live_) return;
    b.live_ = true;
    if (!b.started_) ++unstarted_;
    if (b.updates_ || !b.started_) {
        b.updateIndex_ = static_cast<int>(updateList_.size());
        updateList_.push_back(&b);
    }
    b.OnEnable();
}

void Scene::DisableBehaviour(Behaviour& b) {
    if (!b.live_) return;
    b.live_ = false;
    if (!b.started_) --unstarted_;
    if (b.updateIndex_ >= 0) {
        updateList_[b.updateIndex_] = nullptr;
        ++updateHoles_;
        b.updateIndex_ = -1;
    }
    b.OnDisable();
}

void Scene::ActivateTree(GameObject& root) {
    // Recursive rather than with a work list: activation happens during play and must not
    // allocate.
    if (!root.activeSelf_ || root.destroyPending_ || !root.activeInHierarchy()) return;
    WakeObject(root);
    const auto& children = root.transform().children();
    for (std::size_t i = 0; i < children.size(); ++i) ActivateTree(children[i]->gameObject());
}

void Scene::DeactivateTree(GameObject& root) {
    ForEachBehaviour(root, [this](Behaviour& b) {
        DisableBehaviour(b);
        routines_.StopAllOwnedBy(&b);
    });
    const auto& children = root.transform().children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->gameObject();
        if (child.activeSelf_) DeactivateTree(child);
    }
}

void Scene::Step(float unscaledDelta) {
    Time::Advance(unscaledDelta);
    if (input_) input_->PollInput(*this);
    RunUpdates();
    routines_.ResumeReady();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->AdvanceFrame();
    DestroyPending();
    // Needed although DestroyPending compacts too: that one returns early when nothing is queued,
    // and disabled behaviours leave holes as well.
    CompactUpdateList();
}

void Scene::RunUpdates() {
    inUpdate_ = true;
    // Fixed before the loop: a behaviour first enabled by some Start is appended past the end and
    // gets its own Start next frame.
    std::size_t count = updateList_.size();
    for (std::size_t i = 0; i < count && unstarted_ > 0; ++i) {
        Behaviour* b = updateList_[i];
        if (b && !b->started_ && !b->gameObject().destroyed()) {
            b->started_ = true;
            --unstarted_;
            b->Start();
        }
    }
    // Taken again, so a behaviour that started in an earlier frame and was re-enabled by a Start
    // still updates now.
    count = updateList_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = updateList_[i];
        if (!b || !b->started_ || b->gameObject().destroyed()) continue;
        b->Update();
        // The base Update ran: nothing to do each frame, so it leaves the list (a later
        // enable does not put it back).
        if (!b->updates_ && b->updateIndex_ >= 0) {
            updateList_[b->updateIndex_] = nullptr;
            b->updateIndex_ = -1;
            ++updateHoles_;
        }
    }
    inUpdate_ = false;
}

// Keeps the order: A, null, C becomes A, C, and C's updateIndex_ goes from 2 to 1.
void Scene::CompactUpdateList() {
    if (updateHoles_ == 0) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        Behaviour* b = updateList_[i];
        if (!b) continue;
        b->updateIndex_ = static_cast<int>(out);
        updateList_[out++] = b;
    }
    updateList_.resize(out);
    updateHoles_ = 0;
}

void Scene::DestroyPending() {
    if (pendingDestroy_.empty()) return;
    std::vector<GameObject*> roots;
    // Taken out first, so a Destroy called from OnDisable or OnDestroy queues for the next run
    // instead of changing the list being walked.
    roots.swap(pendingDestroy_);
    for (GameObject* root : roots) {
        if (root->awoken_ && root->activeInHierarchy()) DeactivateTree(*root);
        std::vector<GameObject*> subtree{root};
        for (std::size_t i = 0; i < subtree.size(); ++i)
            for (Transform* child : subtree[i]->transform().children())
                subtree.push_back(&child->gameObject());
        for (GameObject* go : subtree) {
            ForEachBehaviour(*go, [this](Behaviour& b) {
                routines_.StopAllOwnedBy(&b);
                if (b.awoken_) b.OnDestroy();
            });
        }
        // Otherwise the surviving parent would keep a pointer to a freed transform among its
        // children.
        root->transform().SetParent(nullptr);
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                      [&](const std::unique_ptr<GameObject>& o) {
                                          return std::find(subtree.begin(), subtree.end(),
                                                           o.get()) != subtree.end();
                                      }),
                       objects_.end());
    }
    CompactUpdateList();
}

// The scene keeps the bare pointer and never deletes it, so a system must be removed before it
// dies.
void Scene::AddFrameSystem(FrameSystem* system) {
    systems_.push_back(system);
}

void Scene::RemoveFrameSystem(FrameSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

}  // namespace eng
