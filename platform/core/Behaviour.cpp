/*
 * Switches a behaviour on or off and hands its routine calls to the scene's routine store.
 * Routines are started with this behaviour as owner, which is how StopAllRoutines reaches them
 * without handles.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace eng {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject& go = gameObject();
    if (enabled) {
        // Before waking, or on an inactive or destroyed object, just the flag changes and the
        // scene is not told.
        if (awoken_ && !go.destroyed() && go.activeInHierarchy()) scene().EnableBehaviour(*this);
    } else {
        scene().DisableBehaviour(*this);
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!gameObject().activeInHierarchy() || gameObject().destroyed()) {
        Log::Warning("routine not started: object '%s' is inactive", gameObject().name().c_str());
        return {};
    }
    return scene().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    scene().routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    scene().routines().StopAllOwnedBy(this);
}

bool Behaviour::IsRoutineRunning(RoutineHandle handle) const {
    return scene().routines().IsRunning(handle);
}

}  // namespace eng
