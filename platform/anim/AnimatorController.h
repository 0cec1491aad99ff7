#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace eng {

enum class AnimatorParameterType : std::uint8_t { Bool, Float, Int, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;  // bools and triggers: 0 or 1
};

// If / IfNot test bools and triggers; the others compare a float or int with the threshold.
enum class ConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

// A switch from one state (or from any state) to another. It fires when all its conditions
// hold and, with an exit time, once the state's normalised time (1 = the end of the first
// pass of its clip, 2 = the end of the second ...) has reached `exitTime`. Switching is
// immediate: the new state starts at time 0 and there is no crossfade.
struct AnimatorTransition {
    int from = -1;  // state index; -1 for any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Any-state transitions only: may fire while already in the destination state (which
    // restarts it). Off by default, so a held bool does not restart its state every frame.
    bool canTransitionToSelf = false;

    AnimatorTransition& If(std::string parameter) {
        return Add(std::move(parameter), ConditionMode::If, 0.0f);
    }
    AnimatorTransition& IfNot(std::string parameter) {
        return Add(std::move(parameter), ConditionMode::IfNot, 0.0f);
    }
    AnimatorTransition& Greater(std::string parameter, float threshold) {
        return Add(std::move(parameter), ConditionMode::Greater, threshold);
    }
    AnimatorTransition& Less(std::string parameter, float threshold) {
        return Add(std::move(parameter), ConditionMode::Less, threshold);
    }
    AnimatorTransition& Equals(std::string parameter, float threshold) {
        return Add(std::move(parameter), ConditionMode::Equals, threshold);
    }
    AnimatorTransition& NotEquals(std::string parameter, float threshold) {
        return Add(std::move(parameter), ConditionMode::NotEquals, threshold);
    }
    AnimatorTransition& ExitTime(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
    AnimatorTransition& CanTransitionToSelf(bool allowed = true) {
        canTransitionToSelf = allowed;
        return *this;
    }

  private:
    AnimatorTransition& Add(std::string parameter, ConditionMode mode, float threshold) {
        conditions.push_back({std::move(parameter), mode, threshold});
        return *this;
    }
};

// A state plays one clip (or none: an empty state lasts one second) at `speed`, times the
// float parameter named by `speedParameter` when one is given ("moveSpeed", "reloadSpeed").
// With `writeDefaults`, entering the state puts every property that the controller's clips
// animate, but this state's clip does not, back to its value from when the animator bound it.
struct AnimatorState {
    std::string name;
    const AnimationClip* clip = nullptr;
    float speed = 1.0f;
    std::string speedParameter;
    bool loop = false;  // from the clip unless set
    bool writeDefaults = true;

    AnimatorState& Speed(float s) {
        speed = s;
        return *this;
    }
    AnimatorState& SpeedParameter(std::string parameter) {
        speedParameter = std::move(parameter);
        return *this;
    }
    AnimatorState& Loop(bool l) {
        loop = l;
        return *this;
    }
    AnimatorState& WriteDefaults(bool w) {
        writeDefaults = w;
        return *this;
    }
    float length() const { return clip ? clip->length() : 1.0f; }
};

// The shared description of a state machine, built once with the scene content and used by
// any number of animators:
//
//     static AnimatorController c("Enemy");            // lives as long as the app
//     c.AddFloat("moveSpeed", 1); c.AddTrigger("gotShot"); c.AddBool("isAttacking");
//     AnimationClip& walk = c.AddClip("walk", 0.8f, true);
//     c.AddState("walk", &walk).SpeedParameter("moveSpeed");   // the first state is the default
//     c.AddState("hit", &hitClip);
//     c.AddAnyStateTransition("hit").If("gotShot");
//     c.AddTransition("hit", "walk").ExitTime(1);
//
// Transitions are tried in the order they were added, any-state ones first; the first that
// holds fires and consumes the triggers among its conditions.
class AnimatorController {
  public:
    static constexpr int kMaxParameters = 32;

    explicit AnimatorController(std::string name);
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    const std::string& name() const { return name_; }

    // Each returns the parameter's index, or -1 (with a log line) for a repeated name or when
    // the table is full.
    int AddBool(std::string name, bool defaultValue = false);
    int AddFloat(std::string name, float defaultValue = 0.0f);
    int AddInt(std::string name, int defaultValue = 0);
    int AddTrigger(std::string name);

    // A clip owned by the controller.
    AnimationClip& AddClip(std::string name, float length, bool loop);
    AnimatorState& AddState(std::string name, const AnimationClip* clip);
    void SetDefaultState(std::string_view name);
    // From and to name states added before; an unknown name gives a transition that never
    // fires, with a log line.
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
    AnimatorTransition& AddAnyStateTransition(std::string_view to);

    int parameterCount() const { return static_cast<int>(parameters_.size()); }
    const AnimatorParameter& parameter(int i) const { return parameters_[i]; }
    int FindParameter(std::string_view name) const;
    int stateCount() const { return static_cast<int>(states_.size()); }
    const AnimatorState& state(int i) const { return states_[i]; }
    int FindState(std::string_view name) const;
    int defaultState() const { return defaultState_; }
    const AnimatorTransition& transition(int i) const { return transitions_[i]; }

    // Resolved form used by animators while they play: names turned into indices once.
    struct ResolvedCondition {
        int parameter;  // -1: unknown, never holds
        ConditionMode mode;
        float threshold;
    };
    struct ResolvedTransition {
        int index;  // into the transitions
        int conditionBegin;
        int conditionEnd;
    };
    // Resolves names after building (animators call it when they bind; later additions are
    // picked up by the next call).
    void Prepare() const;
    const std::vector<ResolvedTransition>& anyStateTransitions() const { return anyResolved_; }
    const std::vector<ResolvedTransition>& transitionsFrom(int state) const {
        return fromResolved_[state];
    }
    const ResolvedCondition& condition(int i) const { return conditions_[i]; }
    // Float parameter index that scales a state's speed, or -1.
    int speedParameterOf(int state) const { return speedParameters_[state]; }

  private:
    int AddParameter(std::string name, AnimatorParameterType type, float f, int i);
    ResolvedTransition Resolve(int index) const;

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::deque<AnimatorState> states_;
    std::deque<AnimatorTransition> transitions_;
    std::vector<std::unique_ptr<AnimationClip>> clips_;
    int defaultState_ = 0;

    mutable bool prepared_ = false;
    mutable std::vector<ResolvedCondition> conditions_;
    mutable std::vector<ResolvedTransition> anyResolved_;
    mutable std::vector<std::vector<ResolvedTransition>> fromResolved_;
    mutable std::vector<int> speedParameters_;
};

}  // namespace eng
