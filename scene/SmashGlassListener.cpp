/*
 * Gathers, on waking, the components of its object that implement ISmashGlassAction, and calls
 * them when the glass event fires while it is enabled. The object owns them; the list is not
 * rebuilt when components change later.
 */
#include "scene/SmashGlassListener.h"

#include "core/GameEvents.h"
#include "platform/core/GameObject.h"
#include "scene/ISmashGlassAction.h"

void SmashGlassListener::Awake() {
    _iSmashGlassAction.clear();
    for (const auto& component : gameObject().components())
        if (auto* action = dynamic_cast<ISmashGlassAction*>(component.get()))
            _iSmashGlassAction.push_back(action);
}

void SmashGlassListener::OnEnable() {
    GameEvents::OnGlassSmashed.Subscribe<&SmashGlassListener::TriggerAction>(this);
}

void SmashGlassListener::OnDisable() {
    GameEvents::OnGlassSmashed.Unsubscribe<&SmashGlassListener::TriggerAction>(this);
}

void SmashGlassListener::TriggerAction() {
    for (ISmashGlassAction* action : _iSmashGlassAction) action->TriggerAction();
}
