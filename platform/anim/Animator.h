#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentSystem.h"

namespace eng {

class GameObject;
class Light2D;
class Sprite;
class SpriteRenderer;
class Transform;

// Plays an AnimatorController on its object: keeps the parameter values, runs the state
// machine, applies the clips' curves to the objects they name and delivers the clips' events
// to the AnimationEventReceiver components of its object. Every enabled animator advances once
// per frame after the routines.
//
// Binding: the first time it wakes (or when its controller changes) the animator finds the
// object of every curve path and records the current value of every animated property.
// Rebind() puts those values back.
//
// Enabling: an animator that is switched off holds its pose and ignores time; its parameters
// can still be set. When it is switched on again it starts over in the default state (unless
// `keepStateOnDisable`), keeping its parameter values.
//
// Time: each frame the state advances by the frame's game time (or real time in
// UnscaledTime mode) x `speed` x the state's speed x its speed parameter. A frame with no time
// step (game time at time scale 0) changes nothing.
class Animator : public Behaviour {
  public:
    enum class UpdateMode { GameTime, UnscaledTime };

    const AnimatorController* controller = nullptr;
    float speed = 1.0f;
    UpdateMode updateMode = UpdateMode::GameTime;
    bool keepStateOnDisable = false;

    // Parameters by name. An unknown name or a name of another type logs a line and does
    // nothing (getters return false / 0).
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    // A trigger stays set until a transition that tests it fires or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;

    bool IsInState(std::string_view stateName) const;
    // Empty before the animator has a state.
    const std::string& currentStateName() const;
    // Time in the current state in passes of its clip: 0.5 half way through the first pass,
    // 2 at the end of the second. Keeps growing past 1 for clips that do not loop.
    float normalizedTime() const;

    // Switches to the state at once (from its start), as a transition would.
    void Play(std::string_view stateName);
    // Parameters back to their defaults, the default state from its start, and every animated
    // property back to its value from when the animator bound it.
    void Rebind();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class ComponentSystem<Animator>;

    // One animated property of one object.
    struct Binding {
        AnimatedProperty property;
        Transform* transform = nullptr;
        SpriteRenderer* renderer = nullptr;
        Light2D* light = nullptr;
        GameObject* object = nullptr;
        float defaultValue = 0.0f;
        const Sprite* defaultSprite = nullptr;
    };
    struct CurveBinding {
        const AnimationCurve* curve;
        AnimatedProperty property;  // the curve's
        std::array<int, 4> slots;   // colour curves use four; -1: nothing to animate
        AnimationCurve::Span span;  // where the curve found the last time it was evaluated at
    };
    struct Range {
        int begin = 0;
        int end = 0;
    };
    struct Value {
        float f = 0.0f;
        int i = 0;
    };

    bool Tick();  // always busy
    void Advance(float delta);
    // Binds the controller the first time and whenever it changed; false without one.
    bool EnsureBound() { return controller == bound_ ? bound_ != nullptr : BindController(); }
    bool BindController();
    void Bind();
    int BindSlot(GameObject* object, AnimatedProperty property, const char* clipName,
                 const std::string& path);
    // Puts a state's curves of one property next to each other, so that writing a pose goes
    // through the properties one after the other (the order of writes changes nothing else).
    void GroupByProperty(Range curves);
    void ResetParameters();
    void EnterState(int state);
    // Fires the clip events between two clip times; false when a receiver switched the
    // animator off or moved it to another state.
    bool FireEvents(double from, double to, bool includeFrom) {
        if (!playing_.events) return true;
        // Most steps go on from the last one and end before the next event.
        if (!includeFrom && from == eventsPassedTo_ && from <= to && to < nextEventAt_) {
            eventsPassedTo_ = to;
            return true;
        }
        return PassEvents(from, to, includeFrom);
    }
    bool PassEvents(double from, double to, bool includeFrom);
    void Deliver(const AnimationEvent& event);
    // Takes the receivers among the components added since it last looked.
    void FindReceivers();
    bool Holds(const AnimatorController::ResolvedTransition& t) const;
    const AnimatorController::ResolvedTransition* FindTransition() const;
    // The smallest exit time above the normalised time among the transitions that can fire
    // now; infinity when there is none.
    float NextExitTime() const;
    // The least clip time of this state whose normalised time is `normalized` or more (the
    // frame then compares clip times, without a division); NaN when it cannot be told.
    double ClipTimeOf(float normalized) const;
    // The normalised time is still below the next exit time.
    bool BeforeNextExit() const;
    void ConsumeTriggers(const AnimatorController::ResolvedTransition& t);
    void RestoreDefaults(int state);
    void ApplyPose();
    // Writes the value unless the property already has it.
    void Write(Binding& b, float value);
    // Sets a parameter's value; a change makes the transitions worth testing again.
    void SetValue(int parameter, Value value);
    void WriteDefault(Binding& b);
    float StateSpeed() const;
    int Parameter(std::string_view name, AnimatorParameterType type, const char* op) const;

    const AnimatorController* bound_ = nullptr;
    // The AnimationEventReceiver components of the object, in their order, among its first
    // componentsSeen_ components (an object only ever gains components).
    std::vector<AnimationEventReceiver*> receivers_;
    std::size_t componentsSeen_ = 0;
    std::array<Value, AnimatorController::kMaxParameters> values_{};
    std::vector<Binding> bindings_;
    std::vector<CurveBinding> curveBindings_;
    std::vector<int> restoreSlots_;    // per state: the bindings its clip does not animate
    std::vector<Range> stateCurves_;   // per state, into curveBindings_
    std::vector<Range> stateRestore_;  // per state, into restoreSlots_
    int state_ = -1;
    // What the frame needs of the current state, taken when it is entered.
    struct Playing {
        const AnimatorState* state = nullptr;
        const std::vector<AnimationEvent>* events = nullptr;  // none: the clip has no events
        double length = 1.0;
        bool loop = false;
        float speed = 1.0f;
        int timeParameter = -1;
        int speedParameter = -1;
        Range curves;
    } playing_;
    double stateTime_ = 0.0;  // clip seconds since the state was entered
    double passStart_ = 0.0;  // looping states: clip seconds at the start of this pass
    // Clip seconds up to which this state's events have been passed (NaN: none yet), and the
    // time of the first event after that; a step on from there that ends sooner passes none.
    double eventsPassedTo_ = std::numeric_limits<double>::quiet_NaN();
    double nextEventAt_ = 0.0;
    // The transitions are tested again only when a parameter or the state changed, or the
    // normalised time reached the next exit time of one of them.
    bool transitionsDirty_ = true;
    float nextExitTime_ = 0.0f;
    double nextExitAt_ = 0.0;      // its clip time (see ClipTimeOf)
    unsigned generation_ = 0;      // grows at every state entry
    bool entryPending_ = false;    // the entered state's time-0 events are still to fire
    bool restorePending_ = false;  // write defaults of the entered state still to apply
    bool joined_ = false;
};

}  // namespace eng
