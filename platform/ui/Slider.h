#pragma once

#include <functional>

#include "platform/ui/Selectable.h"

namespace eng {

// A slider: a value between minValue and maxValue along a track.
//
// A pointer that goes down on the slider (or on its handle or fill, which pass their pointers
// up to it) sets the value from its place along the track, and its moves drag the value until
// it is released; one pointer drags at a time. onPointerDown and onPointerUp of Selectable
// mark the start and end of a drag. While not interactable or not shown a drag holds still.
//
// The value is always clamped to the range (and rounded with wholeNumbers); onValueChanged is
// raised only when the value really changes. Changing the range or wholeNumbers re-clamps.
//
// Drawing: the slider has no picture of its own; put a UiImage on its object for the track.
// fillRect and handleRect are optional widgets (children of the slider, or of a child that
// insets them) whose anchors the slider drives along its direction's axis at every change:
// the fill spans from the start of the track to the value, the handle sits at the value. The
// other axis keeps the anchors the scene gave them. The track along which pointers are read is
// the handle's parent rect (else the fill's, else the slider's own rect).
class Slider : public Selectable {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Set while building (the fill and handle follow at the next value change or enable).
    Direction direction = Direction::LeftToRight;
    Widget* fillRect = nullptr;
    Widget* handleRect = nullptr;

    std::function<void(float)> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool whole);

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction of the range, 0 at minValue.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    bool isDragging() const { return isPressed(); }
    // The rect along which pointers are read.
    Rect TrackRect() const;
    // The value a pointer at this canvas point gives.
    float ValueAt(Vec2 canvasPoint) const;

  protected:
    void Awake() override;
    void OnEnable() override;
    bool AcceptsPress() const override { return !isPressed(); }
    void OnPressed(Vec2 canvasPoint) override;
    void OnDragged(Vec2 canvasPoint) override;

  private:
    void Set(float v, bool notify);
    float Constrain(float v) const;
    bool Vertical() const;
    bool Reversed() const;
    void UpdateVisuals();

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace eng
