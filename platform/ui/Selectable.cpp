/*
 * Counts the pointers and actions that hold or hover a control, and turns only the first arrival
 * and the last departure into callbacks. A holder hands back the epoch of its press with each drag
 * or release; LetGo zeroes both counts and moves the epoch on, so late calls from earlier holders
 * do nothing. Counts and tint are settled before a callback runs, so the callback sees the new
 * state.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputActions.h"
#include "platform/ui/UiInput.h"

namespace eng {

Selectable::Selectable() {
    AddKind(kKind);
}

Selectable::~Selectable() {
    // Both keep plain pointers to selectables, which must be dropped before this object's memory
    // goes.
    for (UiInput* input : Registry<UiInput>::Of(scene()).all()) input->Forget(*this);
    for (InputActions* actions : Registry<InputActions>::Of(scene()).all()) actions->Forget(*this);
}

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    RefreshTint();
}

Color Selectable::StateColor() const {
    if (!interactable_) return disabledColor;
    if (holds_ > 0) return pressedColor;
    if (hovers_ > 0) return highlightedColor;
    return normalColor;
}

void Selectable::RefreshTint() {
    if (targetGraphic) targetGraphic->tint_ = StateColor();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().FindKind<Graphic>();
    RefreshTint();
}

void Selectable::OnDisable() {
    LetGo();
}

void Selectable::LetGo() {
    // Noted before the counts are cleared, because the callbacks come last; a Release made from
    // inside one finds a new epoch and is ignored.
    const bool wasHeld = holds_ > 0;
    const bool wasHovered = hovers_ > 0;
    holds_ = 0;
    hovers_ = 0;
    ++epoch_;
    RefreshTint();
    if (wasHeld) {
        if (onPointerUp) onPointerUp();
        OnReleased(false);
    }
    if (wasHovered && onPointerExit) onPointerExit();
}

bool Selectable::Press(Vec2 canvasPoint) {
    if (!IsInteractable() || !AcceptsPress()) return false;
    // A further holder is counted and told true, so it has to release as well.
    if (++holds_ > 1) return true;
    RefreshTint();
    if (onPointerDown) onPointerDown();
    OnPressed(canvasPoint);
    return true;
}

void Selectable::Drag(Vec2 canvasPoint, unsigned epoch) {
    if (epoch == epoch_ && holds_ > 0) OnDragged(canvasPoint);
}

void Selectable::Release(bool inside, unsigned epoch) {
    // The order matters: a stale or surplus call stops before the count is lowered. With two
    // holders the first release takes it from 2 to 1 and ends here.
    if (epoch != epoch_ || holds_ == 0 || --holds_ > 0) return;
    RefreshTint();
    if (onPointerUp) onPointerUp();
    OnReleased(inside);
}

void Selectable::Enter() {
    if (++hovers_ > 1) return;
    RefreshTint();
    if (onPointerEnter) onPointerEnter();
}

void Selectable::Exit(unsigned epoch) {
    if (epoch != epoch_ || hovers_ == 0 || --hovers_ > 0) return;
    RefreshTint();
    if (onPointerExit) onPointerExit();
}

}  // namespace eng
