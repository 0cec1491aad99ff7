/*
 * Builds a one-line text report of the game's controls and state for the page. Attach stores a
 * pointer to the scene's references, and each later Print reads the live widgets and managers
 * through it, so the scene must outlive the reports. A part whose object is missing is left out,
 * so a reader should look fields up by name, not by position.
 */
#include "app/web/WebReport.h"

#include <emscripten.h>

#include <cstdio>

#include "content/SceneRefs.h"
#include "economy/CurrencyManager.h"
#include "platform/ads/LocalAdvertService.h"
#include "platform/camera/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "player/AimSlider.h"
#include "player/FireButtonBehaviour.h"
#include "services/HiscoresManager.h"

namespace {

const content::SceneRefs* g_refs = nullptr;

// A canvas rectangle (origin bottom left, y up) in drawable pixels (origin top left, y down).
void PrintRect(const char* name, const eng::Widget::Rect& rect) {
    // The rectangle is in canvas units, so dividing by units per pixel gives pixels. With k = 0.5,
    // y = 100 and height = 50 put the upper edge 300 pixels above the bottom; on a 900-pixel-high
    // screen it prints as 600 from the top.
    const float k = eng::Canvas::UnitsPerPixel();
    const float bottom = (rect.y + rect.height) / k;
    std::printf(" %s %.0f %.0f %.0f %.0f", name, rect.x / k,
                static_cast<float>(eng::Screen::height()) - bottom, rect.width / k,
                rect.height / k);
}

struct NamedButton {
    const char* name;
    const eng::Button* button;
};

}  // namespace

void WebReport::Attach(const content::SceneRefs& refs) {
    g_refs = &refs;
}

void WebReport::Print() {
    // Before Attach there is no scene to read, so nothing is printed, not even an empty report.
    if (!g_refs) return;
    const content::SceneRefs& refs = *g_refs;
    const NamedButton buttons[] = {
        {"play", refs.playButton},
        {"resume", refs.resumeButton},
        {"again", refs.playAgainButton},
        {"watch", refs.watchAdButton},
        {"close", refs.advertCloseButton},
        {"back", refs.rewardBackButton},
        {"fire", refs.fireButton ? refs.fireButton->button : nullptr},
    };
    std::printf("report:");
    for (const NamedButton& b : buttons)
        if (b.button) PrintRect(b.name, b.button->WorldRect());
    const eng::Slider* aim = refs.aimSlider ? refs.aimSlider->aimSlider : nullptr;
    if (aim) {
        PrintRect("aim", aim->TrackRect());
        std::printf(" value %.3f", aim->value());
    }
    // The buttons that take a tap now, by name (a dash for none).
    std::printf(" live ");
    // Empty until the first name is printed, then a comma; still empty after the loop, it means
    // that no button was live.
    const char* separator = "";
    for (const NamedButton& b : buttons) {
        if (!b.button || !b.button->IsInteractable()) continue;
        std::printf("%s%s", separator, b.name);
        separator = ",";
    }
    if (!*separator) std::printf("-");
    if (const eng::LocalAdvertService* adverts = refs.advertService)
        std::printf(" advert %s", !adverts->showing()          ? "none"
                                  : adverts->watchedToTheEnd() ? "watched"
                                                               : "playing");
    if (CurrencyManager::_currencyManager)
        std::printf(" balance %d",
                    static_cast<int>(CurrencyManager::_currencyManager->playerCurrentCurrency));
    if (HiscoresManager::_hiscoresManager)
        std::printf(" best %.0f", HiscoresManager::_hiscoresManager->currentBestScore);
    std::printf(" screen %d %d\n", eng::Screen::windowWidth(), eng::Screen::windowHeight());
    std::fflush(stdout);
}

// Called by the page: Module._containment_report().
extern "C" EMSCRIPTEN_KEEPALIVE void containment_report() {
    WebReport::Print();
}
