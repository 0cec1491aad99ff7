/*
 * Turns damage, extra life and reset events into the fill amount of one image. The fill itself is
 * the only record of hearts shown; the health number sent with a hit is not read.
 */
#include "ui/HealthIconsListener.h"

#include "core/GameEvents.h"
#include "economy/IAPsEvents.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiImage.h"

void HealthIconsListener::Awake() {
    heartsImage = gameObject().GetComponent<eng::UiImage>();
}

void HealthIconsListener::OnEnable() {
    GameEvents::OnDamagePlayer.Subscribe<&HealthIconsListener::ReduceHeartIconsFill>(this);
    IAPsEvents::OnUseExtraLife.Subscribe<&HealthIconsListener::IncreaseHealth>(this);
    GameEvents::OnResetEverything.Subscribe<&HealthIconsListener::ResetToDefaultState>(this);
}

void HealthIconsListener::OnDisable() {
    GameEvents::OnDamagePlayer.Unsubscribe<&HealthIconsListener::ReduceHeartIconsFill>(this);
    IAPsEvents::OnUseExtraLife.Unsubscribe<&HealthIconsListener::IncreaseHealth>(this);
    GameEvents::OnResetEverything.Unsubscribe<&HealthIconsListener::ResetToDefaultState>(this);
}

void HealthIconsListener::ReduceHeartIconsFill(int, std::string_view) {
    // With the default values, hits after a reset take the fill from 0.75 to 0.5, 0.25 and 0. The
    // outline skips this step but still follows the other two events.
    if (isOutline || !heartsImage) return;
    heartsImage->SetFillAmount(heartsImage->fillAmount() - healthReductionIncrement);
}

void HealthIconsListener::IncreaseHealth() {
    // Sets the fill outright instead of adding a step, so 0.5 also becomes 1.0.
    if (heartsImage) heartsImage->SetFillAmount(1.0f);
}

void HealthIconsListener::ResetToDefaultState() {
    if (heartsImage) heartsImage->SetFillAmount(heartsFillDefault);
}
