#pragma once

#include "platform/core/Math.h"

// The home screen, laid out round the containment chamber, which the menu camera keeps in the
// middle of the picture (layout::kMenuCamera). Canvas units from the centre of the screen, 1080
// high (4:3 is 1440 wide, 21:9 2520): the chamber takes about 310 either side and runs from
// 320 to 850 below the top. The title stands over it, PLAY and the music mood to its left, the
// column of small buttons (how to play, credits, music, sounds, quit) to its right, the other pages
// in a row along the bottom. Each column fits the narrowest screen.
namespace home {

constexpr float kColumnOffset = 515.0f;  // from the centre to the middle of each column
constexpr float kChamberMiddleY = -45.0f;

constexpr eng::Vec2 kPlay{-kColumnOffset, kChamberMiddleY + 85.0f};
constexpr eng::Vec2 kPlaySize{380.0f, 130.0f};
constexpr eng::Vec2 kMood{-kColumnOffset, kChamberMiddleY - 105.0f};
constexpr eng::Vec2 kMoodSize{400.0f, 170.0f};

// The side column: row 0 on top, kSideStep apart, centred on the chamber. How to play heads it,
// then credits, music and sounds, and QUIT closes it where the platform lets a game quit.
constexpr eng::Vec2 kSideSize{250.0f, 88.0f};
constexpr float kSideStep = 110.0f;
enum SideRowIndex { kHowToRow, kCreditsRow, kMusicRow, kSoundsRow, kQuitRow };
constexpr int SideRowCount(bool canQuit) {
    return canQuit ? kQuitRow + 1 : kQuitRow;
}
constexpr eng::Vec2 SideRow(int row, int rows) {
    return {kColumnOffset,
            kChamberMiddleY + (static_cast<float>(rows - 1) * 0.5f - row) * kSideStep};
}

// The title, from the top middle.
constexpr eng::Vec2 kTitle{0.0f, -30.0f};
constexpr eng::Vec2 kTitleSize{720.0f, 198.0f};  // clear of the balance, top right, at 4:3

}  // namespace home
