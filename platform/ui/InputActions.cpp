/*
 * Turns key and pad names into holds on actions, and those holds into presses of buttons and
 * movement of sliders. Each down, up or release-all notes whether the action was held, alters its
 * hold state and hands the earlier answer to Changed, which acts only on a real change between let
 * go and held. Buttons are served from there at once, while sliders move in Update for as long as
 * the action stays held. Action ids are indices into a list that only grows, so an id stays good
 * once defined, and mapping or binding needs one that exists already.
 */
#include "platform/ui/InputActions.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace eng {
namespace {

bool SameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

Vec2 Centre(const Widget::Rect& r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

}  // namespace

// The entry lasts until the destructor, so main() also meets disabled instances and has to skip
// them, and a Selectable being destroyed can reach the bindings of every instance.
void InputActions::Attached() {
    Registry<InputActions>::Of(scene()).Add(this);
}
InputActions::~InputActions() {
    Registry<InputActions>::Of(scene()).Remove(this);
}

InputActions* InputActions::main(Scene& scene) {
    for (InputActions* a : Registry<InputActions>::Of(scene).all())
        if (a->isActiveAndEnabled()) return a;
    return nullptr;
}

int InputActions::DefineAction(std::string_view name) {
    const int found = FindAction(name);
    if (found >= 0) return found;
    actions_.push_back({std::string(name)});
    return static_cast<int>(actions_.size()) - 1;
}

int InputActions::FindAction(std::string_view name) const {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (actions_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool InputActions::Valid(int action) const {
    return action >= 0 && action < static_cast<int>(actions_.size());
}

// Each call adds an entry with its own held flag, so one key may drive several actions and one
// action may have several keys.
void InputActions::MapKey(std::string_view key, int action) {
    if (!Valid(action)) {
        // A string_view need not end in a zero, so its length is passed as the precision.
        Log::Error("InputActions: key \"%.*s\" mapped to unknown action %d",
                   static_cast<int>(key.size()), key.data(), action);
        return;
    }
    keys_.push_back({std::string(key), action});
}

void InputActions::BindButton(int action, Button& button) {
    if (!Valid(action)) {
        Log::Error("InputActions: button bound to unknown action %d", action);
        return;
    }
    Binding b;
    b.action = action;
    b.button = &button;
    bindings_.push_back(b);
}

void InputActions::BindSlider(int action, Slider& slider, float valuePerSecond) {
    if (!Valid(action)) {
        Log::Error("InputActions: slider bound to unknown action %d", action);
        return;
    }
    Binding b;
    b.action = action;
    b.slider = &slider;
    b.valuePerSecond = valuePerSecond;
    bindings_.push_back(b);
}

void InputActions::KeyDown(std::string_view key) {
    for (Key& k : keys_) {
        // The held flag swallows repeated downs, so keysHeld counts keys and not events. With
        // Space and Pad A on one action, both down gives 2, and the action is let go only after
        // both are up.
        if (k.held || !SameKey(k.name, key)) continue;
        const bool was = actions_[k.action].held();
        k.held = true;
        ++actions_[k.action].keysHeld;
        Changed(k.action, was);
    }
}

void InputActions::KeyUp(std::string_view key) {
    for (Key& k : keys_) {
        if (!k.held || !SameKey(k.name, key)) continue;
        const bool was = actions_[k.action].held();
        k.held = false;
        --actions_[k.action].keysHeld;
        Changed(k.action, was);
    }
}

void InputActions::ActionDown(int action) {
    if (!Valid(action)) return;
    const bool was = actions_[action].held();
    actions_[action].directHeld = true;
    Changed(action, was);
}

void InputActions::ActionUp(int action) {
    if (!Valid(action)) return;
    const bool was = actions_[action].held();
    actions_[action].directHeld = false;
    Changed(action, was);
}

void InputActions::ActionDown(std::string_view name) {
    const int action = FindAction(name);
    if (action < 0)
        Log::Warning("InputActions: no action \"%.*s\"", static_cast<int>(name.size()),
                     name.data());
    // For an unknown name this passes -1 on, which the id overload drops.
    ActionDown(action);
}

void InputActions::ActionUp(std::string_view name) {
    const int action = FindAction(name);
    if (action < 0)
        Log::Warning("InputActions: no action \"%.*s\"", static_cast<int>(name.size()),
                     name.data());
    ActionUp(action);
}

void InputActions::ReleaseAll() {
    // The flags must be cleared together with the counts: a key still marked held would have its
    // next down skipped, and a late KeyUp would take keysHeld below 0.
    for (Key& k : keys_) k.held = false;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        const bool was = actions_[i].held();
        actions_[i].keysHeld = 0;
        actions_[i].directHeld = false;
        // Letting go because the window lost focus is no click: nothing may fire on alt-tab.
        Changed(static_cast<int>(i), was, false);
    }
}

bool InputActions::IsHeld(int action) const {
    return Valid(action) && actions_[action].held();
}

unsigned InputActions::PressCount(int action) const {
    return Valid(action) ? actions_[action].presses : 0u;
}

void InputActions::Changed(int action, bool wasHeld, bool click) {
    const bool held = actions_[action].held();
    if (held == wasHeld) return;
    if (held) ++actions_[action].presses;
    for (Binding& b : bindings_) {
        if (b.action != action) continue;
        // Every press and release starts from zero, so a fraction left by one hold does not leak
        // into the next.
        b.carry = 0.0f;
        if (!b.button) continue;
        if (held) {
            // Read before the press, because onPointerDown may disable the button and so start a
            // new epoch; the release then carries the old one and is ignored.
            b.epoch = b.button->epoch();
            // A refused press leaves the flag false, so letting go of the action sends this button
            // nothing.
            b.pressed = b.button->Press(Centre(b.button->WorldRect()));
        } else if (b.pressed) {
            b.pressed = false;
            b.button->Release(click, b.epoch);
        }
    }
}

void InputActions::Update() {
    const float dt = Time::unscaledDeltaTime();
    for (Binding& b : bindings_) {
        if (!b.slider || !actions_[b.action].held() || !b.slider->IsInteractable()) continue;
        Slider& s = *b.slider;
        // With whole numbers, 2 per second and steps of 0.1 s, the carry goes 0.2, 0.4 while the
        // value rounds back to where it was. At 0.6 the value moves by 1 and the carry becomes
        // -0.4, so the next move comes 0.5 s later and the rate holds.
        b.carry += b.valuePerSecond * dt;
        const float before = s.value();
        s.SetValue(before + b.carry);
        b.carry -= s.value() - before;
        // The range may run backwards, with minValue above maxValue, so its ends are sorted first.
        const float lo = std::min(s.minValue(), s.maxValue());
        const float hi = std::max(s.minValue(), s.maxValue());
        // Movement against an end is dropped; it would otherwise pile up during the hold and make
        // the slider jump once something else moved the value back.
        if ((s.value() <= lo && b.carry < 0.0f) || (s.value() >= hi && b.carry > 0.0f))
            b.carry = 0.0f;
    }
}

void InputActions::OnDisable() {
    ReleaseAll();
}

// Called from the Selectable destructor, when the Button or Slider part is already gone, so only
// addresses are compared. The binding stays in the list with a null target, which Changed and
// Update step over.
void InputActions::Forget(const Selectable& selectable) {
    for (Binding& b : bindings_) {
        if (b.button == &selectable) b.button = nullptr;
        if (b.slider == &selectable) b.slider = nullptr;
    }
}

}  // namespace eng
