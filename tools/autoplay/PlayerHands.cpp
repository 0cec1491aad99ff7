/*
 * Turns wishes such as holding fire, tapping a button or setting the aim into touches, and
 * delivers them to the UI later. The action methods only append to a fixed queue and note which
 * fingers are down; PollInput then replays the queue in order and empties it. Nothing pressed here
 * has any effect on the game before that poll. Positions are worked out when a touch is queued,
 * from where the widget stands at that time.
 */
#include "tools/autoplay/PlayerHands.h"

#include <cmath>

#include "platform/camera/Screen.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiInput.h"

namespace {

// One finger per control.
constexpr std::int64_t kFireFinger = 1;
constexpr std::int64_t kAimFinger = 2;
// A finger of its own lets a tap go through while fire is held and the aim is being dragged.
constexpr std::int64_t kTapFinger = 3;

// Canvas units (origin bottom left, y up) to the screen pixel under them (origin top left,
// y down): touches come in whole pixels, as from a touch screen.
eng::Vec2 CanvasToScreen(eng::Vec2 canvasPoint) {
    // With 0.5 units per pixel and a screen 1000 pixels high, canvas point (100, 50) becomes pixel
    // (200, 900).
    const float k = eng::Canvas::UnitsPerPixel();
    return {std::round(canvasPoint.x / k),
            std::round(static_cast<float>(eng::Screen::height()) - canvasPoint.y / k)};
}

eng::Vec2 Centre(const eng::Widget::Rect& rect) {
    return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

eng::Vec2 CentreOf(const eng::Widget& widget) {
    return CanvasToScreen(Centre(widget.WorldRect()));
}

// Where on the slider's track a pointer sets `value`.
eng::Vec2 TrackPoint(const eng::Slider& slider, float value) {
    const eng::Widget::Rect track = slider.TrackRect();
    const float range = slider.maxValue() - slider.minValue();
    // Values outside the range stop at the ends of the track, and an empty range gives 0 instead
    // of a division by zero.
    float t = range > 0.0f ? eng::Clamp01((value - slider.minValue()) / range) : 0.0f;
    using Direction = eng::Slider::Direction;
    // The track is measured from its left or bottom edge, so reversed sliders mirror the fraction:
    // 0.2 of the range lies at 0.8 of the track.
    if (slider.direction == Direction::RightToLeft || slider.direction == Direction::TopToBottom)
        t = 1.0f - t;
    eng::Vec2 point = Centre(track);
    if (slider.direction == Direction::BottomToTop || slider.direction == Direction::TopToBottom)
        point.y = track.y + t * track.height;
    else
        point.x = track.x + t * track.width;
    return CanvasToScreen(point);
}

}  // namespace

bool PlayerHands::Usable(const eng::Selectable* control) {
    // Being interactable is not enough: a touch at the centre has to reach this very control, so
    // one covered by another widget does not count.
    return control && control->IsInteractable() &&
           eng::UiInput::TargetAt(control->scene(), Centre(control->WorldRect())) == control;
}

void PlayerHands::Queue(Kind kind, std::int64_t finger, eng::Vec2 pixel) {
    // A full queue drops the newest touch and keeps the earlier ones in order.
    if (queued_ == static_cast<int>(queue_.size())) {
        eng::Log::Warning("autoplay: more than %d touches in one frame; one is dropped",
                          static_cast<int>(queue_.size()));
        return;
    }
    queue_[queued_++] = Touch{kind, finger, pixel};
}

void PlayerHands::PressFire() {
    if (fireDown_ || !controls_.fire) return;
    firePixel_ = CentreOf(*controls_.fire);
    Queue(Kind::Down, kFireFinger, firePixel_);
    fireDown_ = true;
}

void PlayerHands::ReleaseFire() {
    if (!fireDown_) return;
    // Lifts at the pixel where the press was made, even if the button has moved since.
    Queue(Kind::Up, kFireFinger, firePixel_);
    fireDown_ = false;
}

void PlayerHands::Tap(eng::Button* button) {
    if (!button) return;
    const eng::Vec2 pixel = CentreOf(*button);
    // Press and release share one pixel and are delivered in the same poll, so a tap leaves no
    // finger down to be lifted later.
    Queue(Kind::Down, kTapFinger, pixel);
    Queue(Kind::Up, kTapFinger, pixel);
}

void PlayerHands::Aim(float value) {
    eng::Slider* slider = controls_.aim;
    if (!slider) return;
    if (!aimDown_) {
        // The drag starts on the handle if the slider has one, else at the slider's centre. The
        // finger then stays down across calls until LiftAim.
        const eng::Widget* grip = slider->handleRect ? slider->handleRect : slider;
        aimPixel_ = CentreOf(*grip);
        Queue(Kind::Down, kAimFinger, aimPixel_);
        aimDown_ = true;
    }
    const eng::Vec2 target = TrackPoint(*slider, value);
    // Exact comparison works because both points are rounded to whole pixels; a change of value
    // too small to cross a pixel queues nothing.
    if (target.x == aimPixel_.x && target.y == aimPixel_.y) return;
    aimPixel_ = target;
    Queue(Kind::Move, kAimFinger, aimPixel_);
}

void PlayerHands::LiftAim() {
    if (!aimDown_) return;
    Queue(Kind::Up, kAimFinger, aimPixel_);
    aimDown_ = false;
}

void PlayerHands::LiftAll() {
    ReleaseFire();
    LiftAim();
}

void PlayerHands::PollInput(eng::Scene& scene) {
    eng::UiInput* input = eng::UiInput::main(scene);
    if (input) {
        for (int i = 0; i < queued_; ++i) {
            const Touch& touch = queue_[i];
            switch (touch.kind) {
                case Kind::Down:
                    input->PointerDown(touch.finger, touch.pixel);
                    break;
                case Kind::Move:
                    input->PointerMove(touch.finger, touch.pixel);
                    break;
                case Kind::Up:
                    input->PointerUp(touch.finger, touch.pixel);
                    break;
            }
        }
    }
    // Emptied even when there is no input to receive the touches, so old ones are not replayed in
    // a later frame.
    queued_ = 0;
}
