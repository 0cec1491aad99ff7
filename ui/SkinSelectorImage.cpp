#include "ui/SkinSelectorImage.h"

#include "platform/core/Singleton.h"

// The palette buttons and the frame's movement come with the character-colour screen.
void SkinSelectorImage::Awake() {
    eng::ClaimSingleton(_skinSelectorImage, this);
}

void SkinSelectorImage::OnDestroy() {
    eng::ReleaseSingleton(_skinSelectorImage, this);
}
