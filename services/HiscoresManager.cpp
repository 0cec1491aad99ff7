#include "services/HiscoresManager.h"

#include "platform/core/Singleton.h"
#include "platform/ui/Text.h"

// The page itself (canvas, opening, the shop reaction) comes with the main menu.
void HiscoresManager::Awake() {
    eng::ClaimSingleton(_hiscoresManager, this);
}

void HiscoresManager::OnDestroy() {
    eng::ReleaseSingleton(_hiscoresManager, this);
}

void HiscoresManager::UpdateHiscore(eng::Text* text, std::string_view hiscoreString) {
    if (text) text->SetText(hiscoreString);
}
