/*
 * Shows a text and hides it again after a delay, with one pending countdown at a time.
 */
#include "services/ServiceNotice.h"

#include "platform/ui/Text.h"

void ServiceNotice::Awake() {
    Hide();
}

void ServiceNotice::OnDisable() {
    Hide();
}

void ServiceNotice::Show() {
    if (!noticeText) return;
    noticeText->SetEnabled(true);
    // Otherwise the earlier countdown would hide the renewed notice too soon.
    StopRoutine(hiding_);
    hiding_ = StartRoutine(HideLater());
}

void ServiceNotice::Hide() {
    if (noticeText) noticeText->SetEnabled(false);
}

eng::Routine ServiceNotice::HideLater() {
    co_await eng::WaitForSecondsRealtime(showSeconds);
    Hide();
}
