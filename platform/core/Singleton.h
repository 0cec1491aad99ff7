#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace eng {

// Singleton registration for manager behaviours, used in Awake:
//
//     void GameManager::Awake() {
//         if (!eng::ClaimSingleton(_gameManager, this)) return;  // a second one destroys itself
//         ...
//     }
//     void GameManager::OnDestroy() { eng::ReleaseSingleton(_gameManager, this); }
template <class T>
bool ClaimSingleton(T*& slot, T* self) {
    if (slot && slot != self) {
        self->scene().Destroy(self->gameObject());
        return false;
    }
    slot = self;
    return true;
}

template <class T>
void ReleaseSingleton(T*& slot, T* self) {
    if (slot == self) slot = nullptr;
}

}  // namespace eng
