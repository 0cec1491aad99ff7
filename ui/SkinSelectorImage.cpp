#include "ui/SkinSelectorImage.h"

#include "core/GameEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Widget.h"

void SkinSelectorImage::Awake() {
    if (!eng::ClaimSingleton(_skinSelectorImage, this)) return;
    selectorRect = gameObject().GetComponent<eng::Widget>();
}

void SkinSelectorImage::OnEnable() {
    GameEvents::OnChangeSkinColour.Subscribe<&SkinSelectorImage::MoveSelector>(this);
}

void SkinSelectorImage::OnDisable() {
    GameEvents::OnChangeSkinColour.Unsubscribe<&SkinSelectorImage::MoveSelector>(this);
}

void SkinSelectorImage::OnDestroy() {
    eng::ReleaseSingleton(_skinSelectorImage, this);
}

void SkinSelectorImage::MoveSelector(eng::Color, int btnId) {
    // An unknown number (a damaged save, say) keeps the frame and the pick where they are.
    if (btnId < 0 || btnId >= static_cast<int>(buttons.size()) ||
        !buttons[static_cast<std::size_t>(btnId)]) {
        eng::Log::Warning("skin selector: no button %d", btnId);
        return;
    }
    currentButtonId = btnId;
    MoveSelectorToCurrentSelection();
}

void SkinSelectorImage::MoveSelectorToCurrentSelection() {
    if (!selectorRect || currentButtonId < 0 ||
        currentButtonId >= static_cast<int>(buttons.size()) ||
        !buttons[static_cast<std::size_t>(currentButtonId)])
        return;
    // Centre on the button: move the own anchored position by the distance between centres.
    const eng::Widget::Rect to = buttons[static_cast<std::size_t>(currentButtonId)]->WorldRect();
    const eng::Widget::Rect from = selectorRect->WorldRect();
    eng::Widget& layout = selectorRect->layout();
    layout.anchoredPosition.x += (to.x + to.width * 0.5f) - (from.x + from.width * 0.5f);
    layout.anchoredPosition.y += (to.y + to.height * 0.5f) - (from.y + from.height * 0.5f);
}
