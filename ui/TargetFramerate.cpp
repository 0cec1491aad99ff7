/*
 * Passes the scene's frame rate to the screen when waking.
 */
#include "ui/TargetFramerate.h"

#include "platform/camera/Screen.h"

void TargetFramerate::Awake() {
    eng::Screen::SetTargetFrameRate(targetFps);
}
