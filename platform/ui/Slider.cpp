/*
 * Keeps a value inside its range and mirrors it into the anchors of the fill and handle. Pointer
 * positions, normalised values and direct sets all go through Set, which constrains, stores, moves
 * the visuals and calls onValueChanged last. Pointers are read from a canvas point to a fraction
 * of the track and on to a value; drawing goes the other way, from the value to a fraction and on
 * to anchors.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

float& Axis(Vec2& v, bool vertical) {
    return vertical ? v.y : v.x;
}

}  // namespace

void Slider::SetMinValue(float v) {
    if (minValue_ == v) return;
    minValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (maxValue_ == v) return;
    maxValue_ = v;
    // Set redraws only when the value changes, but a new range moves the handle even if it does
    // not: 5 sits at 0.5 of 0 to 10 and at 0.25 of 0 to 20. Hence the extra UpdateVisuals.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    if (wholeNumbers_ == whole) return;
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::Constrain(float v) const {
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    // NaN would come through the clamp unchanged, and since it equals nothing, Set would see a
    // change every time.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Constrain(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify && onValueChanged) onValueChanged(value_);
}

float Slider::normalizedValue() const {
    if (maxValue_ == minValue_) return 0.0f;
    // This also holds for a backwards range: 8 between a minimum of 10 and a maximum of 0 gives -2
    // / -10 = 0.2.
    return Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Lerp(minValue_, maxValue_, Clamp01(t)));
}

bool Slider::Vertical() const {
    return direction == Direction::BottomToTop || direction == Direction::TopToBottom;
}

bool Slider::Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

Widget::Rect Slider::TrackRect() const {
    if (handleRect) return handleRect->ParentRect();
    if (fillRect) return fillRect->ParentRect();
    return WorldRect();
}

float Slider::ValueAt(Vec2 canvasPoint) const {
    const Rect track = TrackRect();
    const bool vertical = Vertical();
    const float length = vertical ? track.height : track.width;
    if (length <= 0.0f) return value_;
    float t =
        Clamp01(vertical ? (canvasPoint.y - track.y) / length : (canvasPoint.x - track.x) / length);
    // On a right-to-left track 200 wide, a point 50 from the left edge gives 0.25 and so 0.75 of
    // the range.
    if (Reversed()) t = 1.0f - t;
    return Lerp(minValue_, maxValue_, t);
}

void Slider::Awake() {
    Selectable::Awake();
    // Assigned directly and not through Set, so bringing the starting value into range raises no
    // onValueChanged.
    value_ = Constrain(value_);
}

void Slider::OnEnable() {
    UpdateVisuals();
}

void Slider::OnPressed(Vec2 canvasPoint) {
    SetValue(ValueAt(canvasPoint));
}

void Slider::OnDragged(Vec2 canvasPoint) {
    if (IsInteractable()) SetValue(ValueAt(canvasPoint));
}

void Slider::UpdateVisuals() {
    const bool vertical = Vertical();
    const float t = normalizedValue();
    const bool reversed = Reversed();
    if (fillRect) {
        Widget& fill = fillRect->layout();
        // Reversed, a fraction of 0.3 spans the anchors 0.7 to 1, so the fill grows from the far
        // end.
        Axis(fill.anchorMin, vertical) = reversed ? 1.0f - t : 0.0f;
        Axis(fill.anchorMax, vertical) = reversed ? 1.0f : t;
    }
    if (handleRect) {
        Widget& handle = handleRect->layout();
        const float at = reversed ? 1.0f - t : t;
        Axis(handle.anchorMin, vertical) = at;
        Axis(handle.anchorMax, vertical) = at;
    }
}

}  // namespace eng
