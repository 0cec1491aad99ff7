/*
 * Builds a state machine by name and turns it into index tables that can be read without name
 * lookups. The Add calls append parameters, clips, states and transitions, and those that affect
 * the tables clear `prepared_`. Prepare then rebuilds every table in one go and does nothing while
 * the flag is still set. States must be added before the transitions that name them, because those
 * names are looked up at once, while parameter names in conditions and states wait until Prepare.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/core/Log.h"

namespace eng {

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

// Indices are handed out in order of adding, so with 32 as the limit they run from 0 to 31. A
// rejected parameter leaves the list and `prepared_` as they were.
int AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float f, int i) {
    if (FindParameter(name) >= 0) {
        Log::Warning("controller '%s': parameter '%s' defined twice", name_.c_str(), name.c_str());
        return -1;
    }
    if (parameterCount() >= kMaxParameters) {
        Log::Error("controller '%s': more than %d parameters, '%s' dropped", name_.c_str(),
                   kMaxParameters, name.c_str());
        return -1;
    }
    parameters_.push_back({std::move(name), type, f, i});
    prepared_ = false;
    return parameterCount() - 1;
}

int AnimatorController::AddBool(std::string name, bool defaultValue) {
    // Bools share the integer slot with ints, as 0 or 1.
    return AddParameter(std::move(name), AnimatorParameterType::Bool, 0.0f, defaultValue ? 1 : 0);
}

int AnimatorController::AddFloat(std::string name, float defaultValue) {
    return AddParameter(std::move(name), AnimatorParameterType::Float, defaultValue, 0);
}

int AnimatorController::AddInt(std::string name, int defaultValue) {
    return AddParameter(std::move(name), AnimatorParameterType::Int, 0.0f, defaultValue);
}

int AnimatorController::AddTrigger(std::string name) {
    return AddParameter(std::move(name), AnimatorParameterType::Trigger, 0.0f, 0);
}

AnimationClip& AnimatorController::AddClip(std::string name, float length, bool loop) {
    // Each clip has its own allocation, so the returned reference stays valid when the vector
    // grows.
    clips_.push_back(std::make_unique<AnimationClip>(std::move(name), length, loop));
    return *clips_.back();
}

AnimatorState& AnimatorController::AddState(std::string name, const AnimationClip* clip) {
    // A repeated name is only logged and the state is still added; FindState returns the earlier
    // one.
    if (FindState(name) >= 0)
        Log::Warning("controller '%s': state '%s' defined twice", name_.c_str(), name.c_str());
    // A deque keeps references to earlier states valid as more are appended, so callers can hold
    // on to the result.
    AnimatorState& s = states_.emplace_back();
    s.name = std::move(name);
    s.clip = clip;
    // Copied here once; a state without a clip does not loop.
    s.loop = clip && clip->loop();
    prepared_ = false;
    return s;
}

void AnimatorController::SetDefaultState(std::string_view name) {
    const int s = FindState(name);
    if (s < 0) {
        Log::Warning("controller '%s': no state '%.*s' to make the default", name_.c_str(),
                     static_cast<int>(name.size()), name.data());
        return;
    }
    // `prepared_` stays as it is, since no resolved table depends on the default state.
    defaultState_ = s;
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    AnimatorTransition& t = AddAnyStateTransition(to);
    t.from = FindState(from);
    if (t.from < 0) {
        Log::Warning("controller '%s': transition from unknown state '%.*s'", name_.c_str(),
                     static_cast<int>(from.size()), from.data());
        // FindState's -1 would make Prepare file this under the any-state transitions, so another
        // negative value is needed.
        t.from = -2;  // never current
    }
    return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to) {
    AnimatorTransition& t = transitions_.emplace_back();
    t.to = FindState(to);
    if (t.to < 0)
        Log::Warning("controller '%s': transition to unknown state '%.*s'", name_.c_str(),
                     static_cast<int>(to.size()), to.data());
    prepared_ = false;
    return t;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (int i = 0; i < parameterCount(); ++i)
        if (parameters_[i].name == name) return i;
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (int i = 0; i < stateCount(); ++i)
        if (states_[i].name == name) return i;
    return -1;
}

AnimatorController::ResolvedTransition AnimatorController::Resolve(int index) const {
    const AnimatorTransition& t = transitions_[index];
    // The conditions of all transitions share one array, each transition owning the half-open
    // range from begin to end. If the first has two conditions and the second one, their ranges
    // are 0 to 2 and 2 to 3.
    ResolvedTransition r{index, static_cast<int>(conditions_.size()), 0};
    for (const AnimatorCondition& c : t.conditions) {
        int p = FindParameter(c.parameter);
        if (p < 0) {
            Log::Warning("controller '%s': condition on unknown parameter '%s' never holds",
                         name_.c_str(), c.parameter.c_str());
        } else {
            const AnimatorParameterType type = parameters_[p].type;
            const bool flag =
                type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
            const bool test = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
            // Bools and triggers accept only If and IfNot, numbers only the other modes. A float
            // tested with If gives false != true and is refused.
            if (flag != test) {
                Log::Warning("controller '%s': condition on '%s' does not suit its type",
                             name_.c_str(), c.parameter.c_str());
                p = -1;
            }
        }
        // A bad condition is kept with index -1 rather than dropped, since leaving it out would
        // let the transition fire on its remaining conditions.
        conditions_.push_back({p, c.mode, c.threshold});
    }
    r.conditionEnd = static_cast<int>(conditions_.size());
    return r;
}

void AnimatorController::Prepare() const {
    if (prepared_) return;
    conditions_.clear();
    anyResolved_.clear();
    // One list per state, also for states with no transitions, so that any state index can be
    // looked up.
    fromResolved_.assign(states_.size(), {});
    for (int i = 0; i < static_cast<int>(transitions_.size()); ++i) {
        const AnimatorTransition& t = transitions_[i];
        // Transitions without a target are left out here, and those with `from` at -2 match
        // neither branch below.
        if (t.to < 0) continue;
        if (t.from == -1)
            anyResolved_.push_back(Resolve(i));
        else if (t.from >= 0)
            fromResolved_[t.from].push_back(Resolve(i));
    }
    speedParameters_.assign(states_.size(), -1);
    timeParameters_.assign(states_.size(), -1);
    for (int s = 0; s < stateCount(); ++s) {
        speedParameters_[s] = FloatParameterOf(s, states_[s].speedParameter, "speed");
        timeParameters_[s] = FloatParameterOf(s, states_[s].timeParameter, "time");
    }
    prepared_ = true;
}

int AnimatorController::FloatParameterOf(int s, const std::string& name, const char* what) const {
    // An empty name means the state asks for no parameter, so nothing is logged.
    if (name.empty()) return -1;
    const int p = FindParameter(name);
    if (p < 0 || parameters_[p].type != AnimatorParameterType::Float) {
        Log::Warning("controller '%s': state '%s' %s parameter '%s' is not a float", name_.c_str(),
                     states_[s].name.c_str(), what, name.c_str());
        return -1;
    }
    return p;
}

}  // namespace eng
