#pragma once

#include <functional>

#include "platform/core/Math.h"
#include "platform/ui/Widget.h"

namespace eng {

class Graphic;

// The part that Button and Slider share: pointer callbacks, the interactable flag and the
// state tint of a target graphic.
//
// Pointers and actions reach a selectable through UiInput and InputActions only:
// - onPointerDown when it is pressed while interactable and shown (a non-interactable one
//   ignores new presses); a second finger on an already pressed selectable does not raise it
//   again;
// - onPointerUp exactly once for every onPointerDown: when the last pointer or action holding
//   it lets go (wherever that happens), when the pointer is cancelled, or at once when the
//   selectable is disabled, its object deactivated or a canvas above it switched off. It comes even
//   if the selectable stopped being interactable or shown meanwhile, so a held control always hears
//   its release;
// - onPointerEnter when the first pointer comes over it, onPointerExit when the last one
//   leaves (or it is disabled); these come whether or not it is interactable.
// Callbacks are set while the scene is built; invoking them allocates nothing.
//
// The target graphic (by default the first Graphic on the same object) is tinted, at once, by
// the colour of the state: disabled when not interactable, else pressed while held, else
// highlighted while hovered, else normal. The backend draws Graphic::DrawColor().
class Selectable : public Widget {
  public:
    static constexpr unsigned kKind = 1u << 3;

    Selectable();
    ~Selectable() override;

    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Graphic* targetGraphic = nullptr;

    std::function<void()> onPointerDown;
    std::function<void()> onPointerUp;
    std::function<void()> onPointerEnter;
    std::function<void()> onPointerExit;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable and shown: the state in which it takes presses and acts.
    bool IsInteractable() const { return interactable_ && IsShown(); }
    bool isPressed() const { return holds_ > 0; }
    bool isHovered() const { return hovers_ > 0; }
    // The tint of the present state.
    Color StateColor() const;

    bool IsRaycastTarget() const override { return true; }

  protected:
    void Awake() override;
    void OnDisable() override;

    // What a kind of selectable adds to the shared protocol.
    virtual bool AcceptsPress() const { return true; }
    virtual void OnPressed(Vec2 /*canvasPoint*/) {}
    virtual void OnDragged(Vec2 /*canvasPoint*/) {}
    // After onPointerUp; `inside` when the release happened over this selectable.
    virtual void OnReleased(bool /*inside*/) {}

  private:
    friend class UiInput;
    friend class InputActions;
    friend class Canvas;

    // The holder protocol. A holder keeps the epoch it pressed in; disabling the selectable
    // ends every hold and hover and starts a new epoch, so a later Release or Exit from an
    // old holder is ignored.
    unsigned epoch() const { return epoch_; }
    bool Press(Vec2 canvasPoint);
    void Drag(Vec2 canvasPoint, unsigned epoch);
    void Release(bool inside, unsigned epoch);
    void Enter();
    void Exit(unsigned epoch);
    void RefreshTint();
    // Ends every hold and hover at once, with their callbacks (a disable, a hidden canvas).
    void LetGo();

    bool interactable_ = true;
    int holds_ = 0;
    int hovers_ = 0;
    unsigned epoch_ = 0;
};

}  // namespace eng
