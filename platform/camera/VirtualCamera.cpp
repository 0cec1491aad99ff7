/*
 * Numbers cameras from one shared counter as they are enabled; zero means never enabled.
 */
#include "platform/camera/VirtualCamera.h"

namespace eng {
namespace {
unsigned g_stamp = 0;
}

void VirtualCamera::OnEnable() {
    stamp_ = ++g_stamp;
}

}  // namespace eng
