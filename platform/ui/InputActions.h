#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"

namespace eng {

class Button;
class Selectable;
class Slider;

// Keyboard and gamepad input as named actions ("Fire", "Reload", "AimUp", ...) bound to
// widgets, so that keys and pads go through exactly the same widget callbacks as touch.
//
// Built once with the scene (on the same object as UiInput, say):
//     const int fire = actions.DefineAction("Fire");
//     actions.MapKey("Space", fire);
//     actions.MapKey("Pad A", fire);
//     actions.BindButton(fire, fireButton);
//     actions.BindSlider(actions.DefineAction("AimUp"), aimSlider, +0.8f);
// The backend finds it with InputActions::main(scene) and, while it polls input at the start of a
// frame, reports key and pad button presses and releases by name with KeyDown / KeyUp (or
// actions directly with ActionDown / ActionUp), and calls ReleaseAll when the window loses
// focus. Key names are the backend's: keyboard keys by their usual names ("Space", "Escape",
// "Up", "R", "Left Ctrl"), pad buttons and triggers as "Pad " and the button's name ("Pad A",
// "Pad Start", "Pad LeftShoulder", "Pad DpUp", "Pad RightTrigger"); case does not matter.
//
// An action is held while any of its keys, or a direct ActionDown, holds it; repeated downs
// are ignored. Bindings:
// - Button: the action's press presses the button as a pointer would (onPointerDown), its
//   release releases it with a click (onPointerUp, onClick) - only if the button was shown
//   and interactable at the press; the click also needs it to be so at the release.
// - Slider: while the action is held, every frame (in this behaviour's Update) moves the
//   value by valuePerSecond times the real frame step (Time::unscaledDeltaTime), so it works
//   at any time scale, paused included; only while the slider is shown and interactable.
//   With wholeNumbers the fractions add up until they make a whole step.
// Nothing allocates after the scene is built.
class InputActions : public Behaviour {
  public:
    ~InputActions() override;

    // The first enabled InputActions of the scene, or nullptr.
    static InputActions* main(Scene& scene);

    // The action's id (defining a name twice gives the same id).
    int DefineAction(std::string_view name);
    // -1 for an unknown name.
    int FindAction(std::string_view name) const;
    void MapKey(std::string_view key, int action);
    void BindButton(int action, Button& button);
    void BindSlider(int action, Slider& slider, float valuePerSecond);

    void KeyDown(std::string_view key);
    void KeyUp(std::string_view key);
    void ActionDown(int action);
    void ActionUp(int action);
    // By name; an unknown name is logged and ignored.
    void ActionDown(std::string_view name);
    void ActionUp(std::string_view name);
    // Lets go of every action (keys are released while the window has no focus).
    void ReleaseAll();

    bool IsHeld(int action) const;
    // How many times the action has gone from let go to held (a press and release within one
    // frame counts too); 0 for an unknown action.
    unsigned PressCount(int action) const;

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    void Attached() override;
    friend class Selectable;

    struct Action {
        std::string name;
        int keysHeld = 0;
        bool directHeld = false;
        unsigned presses = 0;
        bool held() const { return keysHeld > 0 || directHeld; }
    };
    struct Key {
        std::string name;
        int action = -1;
        bool held = false;
    };
    struct Binding {
        int action = -1;
        Button* button = nullptr;
        Slider* slider = nullptr;
        float valuePerSecond = 0.0f;
        bool pressed = false;  // the button took this action's press
        unsigned epoch = 0;
        float carry = 0.0f;  // slider movement not yet applied (whole numbers)
    };

    bool Valid(int action) const;
    // Applies a change of an action's held state to its bindings.
    void Changed(int action, bool wasHeld, bool click = true);
    void Forget(const Selectable& selectable);

    std::vector<Action> actions_;
    std::vector<Key> keys_;
    std::vector<Binding> bindings_;
};

}  // namespace eng
