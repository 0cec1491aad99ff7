#pragma once

#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Sprite.h"

class LabelFont;

// Lays painted sprites out on a sheet, each over a checker with its name and size below, so
// that outlines and transparency can be judged on a dark and on a light ground.
class ContactSheet {
  public:
    struct Theme {
        eng::Color ground;
        eng::Color checkerA;
        eng::Color checkerB;
        eng::Color text;
    };
    static Theme Dark();
    static Theme Light();

    static eng::Image Compose(const std::string& title,
                              const std::vector<const eng::Sprite*>& sprites, const LabelFont& font,
                              const Theme& theme, int width = 1800);
};
