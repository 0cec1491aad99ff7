#include "ui/ColourSelectorImage.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Widget.h"

void ColourSelectorImage::FindSelectorRect() {
    selectorRect = gameObject().GetComponent<eng::Widget>();
}

void ColourSelectorImage::MoveSelector(eng::Color, int btnId) {
    // An unknown number (a damaged save, say) keeps the frame and the pick where they are.
    if (btnId < 0 || btnId >= static_cast<int>(buttons.size()) ||
        !buttons[static_cast<std::size_t>(btnId)]) {
        eng::Log::Warning("%s selector: no button %d", palette_, btnId);
        return;
    }
    currentButtonId = btnId;
    MoveSelectorToCurrentSelection();
}

void ColourSelectorImage::MoveSelectorToCurrentSelection() {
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
