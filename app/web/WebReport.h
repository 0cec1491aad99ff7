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
    // Prints one line: "report: play X Y W H resume X Y W H fire X Y W H aim X Y W H value V
    // balance N best S", the rectangles in drawable pixels from the top left (the aim's is its
    // track).
    static void Print();
};
