#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {

class Selectable;

// Routes pointers to the interface. One lives on an object of the scene; the backend finds it
// with UiInput::main(scene) and, while it polls input at the start of a frame, reports
//     mouse button down / up / motion -> PointerDown / PointerUp / PointerMove(kMousePointer, p)
//     finger down / up / motion       -> PointerDown / PointerUp / PointerMove(fingerId, p)
//     a touch the system took back    -> PointerCancel(fingerId)
//     mouse left the window, no button held -> PointerCancel(kMousePointer) (ends its hover)
//     focus lost                      -> CancelAll()
// with p in screen pixels of eng::Screen (origin top left, y down). Each pointer id is its own
// pointer, so one finger can hold a button while another drags a slider. Finger ids other than
// kMousePointer are the backend's choice; mouse events that the platform makes up from touches
// should be dropped, or a finger would act twice.
//
// A pointer lands on the front-most shown raycast target under it (UiDrawOrder::Raycast) and
// goes to the nearest enabled Button or Slider on that object or above it; a raycast target
// with none above it (a panel) swallows the pointer, so nothing behind it is hit.
// - Down: the selectable it lands on captures the pointer until its up or cancel; when it took
//   the press (interactable, shown) it raises onPointerDown, and every move of that pointer
//   drags it (sliders follow). A capture that was refused stays inert.
// - Up: the capturing selectable is released, with a click when the pointer is still over it.
// - Cancel: released without a click.
// - Hover: every pointer enters and exits what it is over as it moves (touches from their down
//   to their up, the mouse whenever it moves); a selectable hears onPointerEnter when the first
//   pointer comes over it and onPointerExit when the last one leaves. A finger that holds a
//   selectable is over it while inside its rect and over nothing elsewhere, until it lifts.
// Up to kMaxPointers pointers (the mouse counts as one) are tracked in a fixed table; a further
// one is ignored with a log line. Nothing here allocates.
class UiInput : public Behaviour {
  public:
    static constexpr int kMaxPointers = 10;
    static constexpr std::int64_t kMousePointer = -1;

    ~UiInput() override;

    // The first enabled UiInput of the scene, or nullptr.
    static UiInput* main(Scene& scene);

    void PointerDown(std::int64_t pointerId, Vec2 screenPixel);
    void PointerMove(std::int64_t pointerId, Vec2 screenPixel);
    void PointerUp(std::int64_t pointerId, Vec2 screenPixel);
    void PointerCancel(std::int64_t pointerId);
    // Cancels every pointer (the window lost focus, the input was disabled).
    void CancelAll();

    // The selectable a pointer at this canvas point reaches; nullptr over nothing or over a
    // raycast target that has no selectable above it.
    static Selectable* TargetAt(Scene& scene, Vec2 canvasPoint);
    // What a pointer holds and is over (nullptr when nothing, or the pointer is unknown).
    Selectable* HeldBy(std::int64_t pointerId) const;
    Selectable* HoveredBy(std::int64_t pointerId) const;
    // Pointers now tracked (touches that are down, and the mouse once it has been seen).
    int pointerCount() const;

  protected:
    void OnDisable() override;

  private:
    void Attached() override;
    friend class Selectable;

    struct Pointer {
        std::int64_t id = 0;
        bool used = false;
        bool down = false;
        Selectable* held = nullptr;
        unsigned heldEpoch = 0;
        Selectable* hovered = nullptr;
        unsigned hoverEpoch = 0;
    };

    Pointer* Find(std::int64_t id);
    const Pointer* Find(std::int64_t id) const;
    Pointer* Acquire(std::int64_t id);
    void HoverOver(Pointer& p, Selectable* over);
    // Releases what the pointer holds (with a click if `inside`); then a touch, or any
    // pointer when `forget`, leaves what it is over and its slot is freed.
    void End(Pointer& p, bool inside, bool forget);
    // A selectable is going away: drop every reference to it.
    void Forget(const Selectable& selectable);

    std::array<Pointer, kMaxPointers> pointers_{};
};

}  // namespace eng
