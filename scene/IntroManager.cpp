#include "scene/IntroManager.h"

#include "platform/core/Singleton.h"

// The smasher, the glass and their animations come with the room's set piece.
void IntroManager::Awake() {
    eng::ClaimSingleton(_introManager, this);
}

void IntroManager::OnDestroy() {
    eng::ReleaseSingleton(_introManager, this);
}
