#pragma once

namespace content {
struct SceneRefs;
}

// Lines about the game that a page (or a test driving it) asks for from the browser's
// console: where the controls are on the canvas, the player's balance and best score.
class WebReport {
  public:
    // The scene whose controls are reported; it lives as long as the page.
    static void Attach(const content::SceneRefs& refs);
    // Prints one line: "report: play X Y W H resume ... again ... watch ... close ... back ...
    // fire ... aim X Y W H value V live NAME,NAME advert none|playing|watched balance N best S
    // screen W H": the rectangles in drawable pixels from the top left (the aim's is its track;
    // again is the game-over screen's play again, watch the advert offer's, close the test
    // advert's skip / close, back the reward popup's), the buttons that take a tap now ("-" for
    // none), the test advert's state and the window in drawable pixels.
    static void Print();
};
