#pragma once

namespace eng {

// The game's picture in pixels, set by the backend (the headless backend keeps 1920x1080).
// The safe area is the part not covered by notches and rounded corners.
// The game is landscape: its picture is kept between 4:3 and 21:9. A window of another shape
// shows the picture at the nearest of those shapes, as large as fits and centred, with bars
// around it (PictureIn gives its place); a window taller than wide also gets a notice asking to
// turn the device (windowTallerThanWide).
class Screen {
  public:
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    };

    static constexpr float kNarrowestAspect = 4.0f / 3.0f;
    static constexpr float kWidestAspect = 21.0f / 9.0f;

    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const PixelRect&) const = default;
    };
    // Where the picture sits in a window of this many pixels.
    static PixelRect PictureIn(int windowWidth, int windowHeight);
    // Sets the picture for a window of this size (drawable pixels): its size becomes width()
    // and height(), its place pictureInWindow().
    static void SetWindow(int windowWidth, int windowHeight, float dpi = 96.0f);
    static PixelRect pictureInWindow() { return picture_; }
    static int windowWidth() { return windowWidth_; }
    static int windowHeight() { return windowHeight_; }
    static bool windowTallerThanWide() { return tallerThanWide_; }

    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static Rect safeArea() { return safeArea_; }
    static void Set(int width, int height, float dpi = 96.0f);
    static void SetSafeArea(Rect rect) { safeArea_ = rect; }
    // Rendering resolution as a fraction of the screen (the display setting).
    static float resolutionScale() { return resolutionScale_; }
    static void SetResolutionScale(float scale) { resolutionScale_ = scale; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  private:
    static inline int width_ = 1920;
    static inline int height_ = 1080;
    static inline float dpi_ = 96.0f;
    static inline Rect safeArea_{0, 0, 1920, 1080};
    static inline float resolutionScale_ = 1.0f;
    static inline int targetFrameRate_ = 60;
    static inline PixelRect picture_{0, 0, 1920, 1080};
    static inline bool tallerThanWide_ = false;
    static inline int windowWidth_ = 1920;
    static inline int windowHeight_ = 1080;
};

}  // namespace eng
