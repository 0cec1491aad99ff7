#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorState.h"
#include "platform/anim/AnimatorTransition.h"

namespace eng {

enum class AnimatorParameterType : std::uint8_t { Bool, Float, Int, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;  // bools and triggers: 0 or 1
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
    // Float parameter index that stands a state's clip at a time, or -1.
    int timeParameterOf(int state) const { return timeParameters_[state]; }

  private:
    int AddParameter(std::string name, AnimatorParameterType type, float f, int i);
    // The float parameter named for state `s` as its `what` parameter, or -1 (logged when
    // named but missing).
    int FloatParameterOf(int s, const std::string& name, const char* what) const;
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
    mutable std::vector<int> timeParameters_;
};

}  // namespace eng
