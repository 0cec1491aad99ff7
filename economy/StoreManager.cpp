#include "economy/StoreManager.h"

#include "platform/core/Singleton.h"

void StoreManager::Awake() {
    eng::ClaimSingleton(_storeManager, this);
}

void StoreManager::OnDestroy() {
    eng::ReleaseSingleton(_storeManager, this);
}
