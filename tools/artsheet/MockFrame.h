#pragma once

#include "platform/render/Image.h"

class LabelFont;

// A 1920x1080 still of a game in progress, composed from the painted sprites the way the game
// places them (content/WorldLayout.h, content/art/Rig.h), with the HUD on top: for judging
// proportions and readability before the real renderer draws it.
class MockFrame {
  public:
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;

    struct Fonts {
        const LabelFont& hud;    // bold, 52 px
        const LabelFont& small;  // bold, 46 px
        const LabelFont& label;  // bold, 36 px
        const LabelFont& shout;  // bold, 72 px
    };
    // `crackStage` 1 to 3; `alarm` tints the room with the emergency light.
    static eng::Image Compose(const Fonts& fonts, int crackStage, bool alarm);
    // The main menu: the menu camera on the intact chamber, the title and the play button.
    static eng::Image ComposeMenu(const Fonts& fonts);
};
