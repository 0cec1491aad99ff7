/*
 * Keeps the built controllers in one list for the whole process; Shared looks there with Find and
 * calls Make when it gets null.
 */
#include "content/ControllerLibrary.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"

namespace content {
namespace {

// Built controllers keep their address: animators point at them.
std::vector<std::unique_ptr<eng::AnimatorController>>& Built() {
    static std::vector<std::unique_ptr<eng::AnimatorController>> built;
    return built;
}

}  // namespace

const eng::AnimatorController* ControllerLibrary::Find(std::string_view name) {
    for (const auto& controller : Built())
        if (controller->name() == name) return controller.get();
    return nullptr;
}

// Adds without looking for the name first. A second controller of the same name would never be
// found, since Find returns the first match.
eng::AnimatorController& ControllerLibrary::Make(std::string_view name) {
    Built().push_back(std::make_unique<eng::AnimatorController>(std::string(name)));
    return *Built().back();
}

}  // namespace content
