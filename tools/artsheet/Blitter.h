#pragma once

#include "platform/core/Math.h"
#include "platform/render/Image.h"

// Draws pictures into a picture in software, the way the game's renderer draws sprites:
// placed by their pivot, scaled, rotated, tinted, blended "over" or added.
class Blitter {
  public:
    struct Placement {
        eng::Vec2 at;          // target pixel (from the top left) of the source's pivot
        eng::Vec2 pivot;       // source pixel (from the top left) that lands on `at`
        float scale = 1.0f;    // target pixels per source pixel
        float degrees = 0.0f;  // counter-clockwise on screen
        eng::Color tint = eng::Color::White();
        bool additive = false;
        bool flipX = false;
    };

    static void Draw(eng::Image& target, const eng::Image& source, const Placement& place);
    // Fills a rectangle with a checker of two colours.
    static void Checker(eng::Image& target, int x, int y, int w, int h, int cell, eng::Color a,
                        eng::Color b);
    static void Fill(eng::Image& target, int x, int y, int w, int h, eng::Color color);
};
