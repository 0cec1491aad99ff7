/*
 * Matches the notice to the window's shape each frame, writing only on a change.
 */
#include "ui/TurnDeviceNotice.h"

#include "platform/camera/Screen.h"
#include "platform/ui/Canvas.h"

void TurnDeviceNotice::Update() {
    const bool tall = eng::Screen::windowTallerThanWide();
    if (noticeCanvas && noticeCanvas->enabled() != tall) noticeCanvas->SetEnabled(tall);
}
