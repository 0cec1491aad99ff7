#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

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

}  // namespace eng
