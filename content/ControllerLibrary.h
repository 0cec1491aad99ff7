#pragma once

#include <string_view>

namespace eng {
class AnimatorController;
}

namespace content {

// Animator controllers are built once for the run of the application and shared by every
// scene and every copy of an object: a scene built again (tests, tools, the game after a reset)
// finds the same controller by its name.
class ControllerLibrary {
  public:
    // The controller named `name`; the first call builds it with `build(controller)`. Names are
    // unique across the game, so one name always stands for one way of building.
    template <class Build>
    static const eng::AnimatorController& Shared(std::string_view name, Build&& build) {
        if (const eng::AnimatorController* known = Find(name)) return *known;
        eng::AnimatorController& made = Make(name);
        build(made);
        return made;
    }

  private:
    static const eng::AnimatorController* Find(std::string_view name);
    static eng::AnimatorController& Make(std::string_view name);
};

}  // namespace content
