#include "ui/HairSelectorImage.h"

#include "platform/core/Singleton.h"

// The palette buttons and the frame's movement come with the character-colour screen.
void HairSelectorImage::Awake() {
    eng::ClaimSingleton(_hairSelectorImage, this);
}

void HairSelectorImage::OnDestroy() {
    eng::ReleaseSingleton(_hairSelectorImage, this);
}
