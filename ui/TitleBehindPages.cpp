/*
 * Collects the page canvases once at start, then checks them each frame to show or hide the title.
 */
#include "ui/TitleBehindPages.h"

#include "platform/core/Registry.h"
#include "platform/ui/Canvas.h"

void TitleBehindPages::Start() {
    for (const eng::Canvas* canvas : eng::Registry<eng::Canvas>::Of(scene()).all())
        if (canvas->sortOrder >= firstPageOrder && canvas->sortOrder <= lastPageOrder)
            pages_.push_back(canvas);
}

void TitleBehindPages::Update() {
    bool pageOpen = false;
    for (const eng::Canvas* page : pages_) pageOpen = pageOpen || page->enabled();
    // Equal values mean the title is wrong: both shown, or both hidden.
    if (titleCanvas && titleCanvas->enabled() == pageOpen) titleCanvas->SetEnabled(!pageOpen);
}
