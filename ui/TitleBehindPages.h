#pragma once

#include <vector>

#include "platform/core/Behaviour.h"

namespace eng {
class Canvas;
}

// The game title stands above the home screen; the menu's pages (settings, colours, credits,
// records, how to play, the shop...) are taller than the room under it, so while one is open
// the title goes, rather than poking out above the page's panel.
class TitleBehindPages : public eng::Behaviour {
  public:
    eng::Canvas* titleCanvas = nullptr;  // scene
    // Canvases in this range of sort orders are pages.
    int firstPageOrder = 45;
    int lastPageOrder = 49;

  protected:
    void Start() override;
    void Update() override;

  private:
    std::vector<const eng::Canvas*> pages_;
};
