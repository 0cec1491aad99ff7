#pragma once

#include "platform/core/Behaviour.h"

namespace eng {
class Canvas;
}

// The game is landscape: in a window taller than wide its picture is kept at 4:3 between bars,
// and this notice, over everything, asks the player to turn the device.
class TurnDeviceNotice : public eng::Behaviour {
  public:
    eng::Canvas* noticeCanvas = nullptr;  // scene

  protected:
    void Update() override;
};
