/*
 * Passes one broadcast flag to each object in a scene-assigned list, skipping null entries; a
 * reset sends true through the same loop. The hub reaches this component only between OnEnable and
 * OnDisable.
 */
#include "ui/DisableListener.h"

#include "core/GameEvents.h"
#include "platform/core/GameObject.h"

void DisableListener::OnEnable() {
    GameEvents::OnSetHideableObjectState.Subscribe<&DisableListener::SetActiveState>(this);
    GameEvents::OnResetEverything.Subscribe<&DisableListener::Reset>(this);
}

void DisableListener::OnDisable() {
    GameEvents::OnSetHideableObjectState.Unsubscribe<&DisableListener::SetActiveState>(this);
    GameEvents::OnResetEverything.Unsubscribe<&DisableListener::Reset>(this);
}

void DisableListener::SetActiveState(bool objState) {
    for (eng::GameObject* go : hideableObjects)
        if (go) go->SetActive(objState);
}

void DisableListener::Reset() {
    SetActiveState(true);
}
