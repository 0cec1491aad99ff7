#include "ui/MainMenuOptions.h"

#include "platform/core/Singleton.h"
#include "platform/ui/Text.h"

void MainMenuOptions::Awake() {
    eng::ClaimSingleton(_mainMenuOptions, this);
}

void MainMenuOptions::OnDestroy() {
    eng::ReleaseSingleton(_mainMenuOptions, this);
}

void MainMenuOptions::ChangeMusicMoodText(std::string_view newText) {
    if (musicMoodText) musicMoodText->SetText(newText);
}
