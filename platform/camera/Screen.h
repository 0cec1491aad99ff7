#pragma once

namespace eng {

// The drawable surface in pixels, set by the backend (the headless backend keeps 1920x1080).
// The safe area is the part not covered by notches and rounded corners.
class Screen {
public:
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    };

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
};

}  // namespace eng
