#include "app/web/WebReport.h"

#include <emscripten.h>

#include <cstdio>

#include "content/SceneRefs.h"
#include "economy/CurrencyManager.h"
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
    const float k = eng::Canvas::UnitsPerPixel();
    const float bottom = (rect.y + rect.height) / k;
    std::printf(" %s %.0f %.0f %.0f %.0f", name, rect.x / k,
                static_cast<float>(eng::Screen::height()) - bottom, rect.width / k,
                rect.height / k);
}

}  // namespace

void WebReport::Attach(const content::SceneRefs& refs) {
    g_refs = &refs;
}

void WebReport::Print() {
    if (!g_refs) return;
    std::printf("report:");
    if (g_refs->playButton) PrintRect("play", g_refs->playButton->WorldRect());
    if (g_refs->resumeButton) PrintRect("resume", g_refs->resumeButton->WorldRect());
    if (g_refs->fireButton && g_refs->fireButton->button)
        PrintRect("fire", g_refs->fireButton->button->WorldRect());
    const eng::Slider* aim = g_refs->aimSlider ? g_refs->aimSlider->aimSlider : nullptr;
    if (aim) {
        PrintRect("aim", aim->TrackRect());
        std::printf(" value %.3f", aim->value());
    }
    if (CurrencyManager::_currencyManager)
        std::printf(" balance %d",
                    static_cast<int>(CurrencyManager::_currencyManager->playerCurrentCurrency));
    if (HiscoresManager::_hiscoresManager)
        std::printf(" best %.0f", HiscoresManager::_hiscoresManager->currentBestScore);
    std::printf("\n");
    std::fflush(stdout);
}

// Called by the page: Module._containment_report().
extern "C" EMSCRIPTEN_KEEPALIVE void containment_report() {
    WebReport::Print();
}
