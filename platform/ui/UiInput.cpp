/*
 * Turns raw pointer events into hover, press, drag and release calls on selectables. Each event
 * converts its screen position to canvas units, finds its slot in a fixed table and, where needed,
 * asks TargetAt what lies underneath. A slot remembers what it holds and what it hovers over, each
 * with the epoch read at that time; a stored reference counts as live while the selectable still
 * reports the same epoch. Callbacks can run in the middle of an event, so slot fields are updated
 * before the calls that may trigger them.
 */
#include "platform/ui/UiInput.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiDrawOrder.h"

namespace eng {

void UiInput::Attached() {
    Registry<UiInput>::Of(scene()).Add(this);
}
UiInput::~UiInput() {
    Registry<UiInput>::Of(scene()).Remove(this);
}

UiInput* UiInput::main(Scene& scene) {
    for (UiInput* input : Registry<UiInput>::Of(scene).all())
        if (input->isActiveAndEnabled()) return input;
    return nullptr;
}

Selectable* UiInput::TargetAt(Scene& scene, Vec2 canvasPoint) {
    GameObject* hit = UiDrawOrder::Raycast(scene, canvasPoint);
    for (GameObject* go = hit; go; go = go->parent()) {
        for (const auto& component : go->components()) {
            // The kind bit is what makes the static_cast below valid.
            if (!(component->kinds() & Selectable::kKind)) continue;
            auto* s = static_cast<Selectable*>(component.get());
            if (s->isActiveAndEnabled()) return s;
        }
        // A nested canvas lets the climb go on to its parents; a canvas with no parent canvas ends
        // it, after its own components have been tried.
        const Canvas* c = go->FindKind<Canvas>();
        if (c && !c->parentCanvas()) break;
    }
    return nullptr;
}

UiInput::Pointer* UiInput::Find(std::int64_t id) {
    for (Pointer& p : pointers_)
        if (p.used && p.id == id) return &p;
    return nullptr;
}

const UiInput::Pointer* UiInput::Find(std::int64_t id) const {
    for (const Pointer& p : pointers_)
        if (p.used && p.id == id) return &p;
    return nullptr;
}

UiInput::Pointer* UiInput::Acquire(std::int64_t id) {
    if (Pointer* p = Find(id)) return p;
    for (Pointer& p : pointers_) {
        if (p.used) continue;
        // Clears what the slot's previous pointer left behind, so no old hold or hover carries
        // over.
        p = Pointer{};
        p.id = id;
        p.used = true;
        return &p;
    }
    Log::Warning("UiInput: more than %d pointers at once, pointer %lld ignored", kMaxPointers,
                 static_cast<long long>(id));
    return nullptr;
}

void UiInput::HoverOver(Pointer& p, Selectable* over) {
    // A hover whose epoch has moved on counts as none: the old selectable gets no Exit, and coming
    // over the same one again sends a new Enter.
    const bool hovering = p.hovered && p.hovered->epoch() == p.hoverEpoch;
    if (hovering && p.hovered == over) return;
    Selectable* old = hovering ? p.hovered : nullptr;
    p.hovered = over;
    if (over) p.hoverEpoch = over->epoch();
    if (old) old->Exit(old->epoch());
    if (over) over->Enter();
}

void UiInput::PointerDown(std::int64_t pointerId, Vec2 screenPixel) {
    Pointer* p = Acquire(pointerId);
    if (!p) return;
    if (p->down) {
        Log::Warning("UiInput: pointer %lld went down twice; the first press is cancelled",
                     static_cast<long long>(pointerId));
        Selectable* held = p->held;
        // Cleared before Release, so code called from there no longer finds this press through
        // HeldBy.
        p->held = nullptr;
        if (held) held->Release(false, p->heldEpoch);
    }
    const Vec2 point = Canvas::ScreenToCanvas(screenPixel);
    Selectable* target = TargetAt(scene(), point);
    HoverOver(*p, target);
    p->down = true;
    p->held = nullptr;
    // The epoch before the press: a press whose own callback disables the target is over.
    const unsigned epoch = target ? target->epoch() : 0;
    // A refused press leaves held null while down stays true, so later moves still hover but drag
    // nothing.
    if (target && target->Press(point)) {
        p->held = target;
        p->heldEpoch = epoch;
    }
}

void UiInput::PointerMove(std::int64_t pointerId, Vec2 screenPixel) {
    // The mouse may move before any button goes down, so its first move takes a slot. Moves of an
    // unknown finger are dropped.
    Pointer* p = pointerId == kMousePointer ? Acquire(pointerId) : Find(pointerId);
    if (!p) return;
    const Vec2 point = Canvas::ScreenToCanvas(screenPixel);
    // A finger that holds a widget is over that widget or over nothing until it lifts: no
    // look through the whole interface on every move of a held slider. The mouse and free
    // fingers hover over what they cross.
    const bool holding = p->down && p->held && p->held->epoch() == p->heldEpoch;
    if (holding && p->id != kMousePointer)
        HoverOver(*p, p->held->WorldRect().Contains(point) ? p->held : nullptr);
    else
        HoverOver(*p, TargetAt(scene(), point));
    // Reads held afresh, since the hover calls above may have led to Forget clearing it.
    if (p->down && p->held) p->held->Drag(point, p->heldEpoch);
}

void UiInput::PointerUp(std::int64_t pointerId, Vec2 screenPixel) {
    Pointer* p = Find(pointerId);
    if (!p || !p->down) return;
    const Vec2 point = Canvas::ScreenToCanvas(screenPixel);
    Selectable* target = TargetAt(scene(), point);
    if (p->id == kMousePointer) HoverOver(*p, target);
    // Testing held first matters: with nothing held and nothing underneath, both pointers are null
    // and would compare equal.
    End(*p, p->held && target == p->held, false);
}

void UiInput::PointerCancel(std::int64_t pointerId) {
    if (Pointer* p = Find(pointerId)) End(*p, false, true);
}

void UiInput::CancelAll() {
    for (Pointer& p : pointers_)
        if (p.used) PointerCancel(p.id);
}

// Releases first and ends the hover second. After a normal up the mouse keeps its slot and hover,
// as it is still over something; a finger, or a cancelled mouse, gives up both.
void UiInput::End(Pointer& p, bool inside, bool forget) {
    Selectable* held = p.held;
    p.held = nullptr;
    p.down = false;
    if (held) held->Release(inside, p.heldEpoch);
    if (forget || p.id != kMousePointer) {
        HoverOver(p, nullptr);
        p.used = false;
    }
}

Selectable* UiInput::HeldBy(std::int64_t pointerId) const {
    const Pointer* p = Find(pointerId);
    return p && p->held && p->held->epoch() == p->heldEpoch ? p->held : nullptr;
}

Selectable* UiInput::HoveredBy(std::int64_t pointerId) const {
    const Pointer* p = Find(pointerId);
    return p && p->hovered && p->hovered->epoch() == p->hoverEpoch ? p->hovered : nullptr;
}

int UiInput::pointerCount() const {
    int n = 0;
    for (const Pointer& p : pointers_) n += p.used ? 1 : 0;
    return n;
}

void UiInput::OnDisable() {
    CancelAll();
}

// The epoch checks read through the stored pointers, so these must be nulled before the selectable
// is destroyed. No Release or Exit is sent from here.
void UiInput::Forget(const Selectable& selectable) {
    for (Pointer& p : pointers_) {
        if (p.held == &selectable) p.held = nullptr;
        if (p.hovered == &selectable) p.hovered = nullptr;
    }
}

}  // namespace eng
