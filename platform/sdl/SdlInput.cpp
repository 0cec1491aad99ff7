/*
 * Handle sorts each SDL event by type and passes it to the finger, mouse, key or gamepad code,
 * which ends in UiInput calls for pointers and InputActions calls for named keys. Both targets are
 * looked up from the current scene at each use, so a new scene gets the input from the next event
 * on. The finger and pad slots remember what is held, which lets a repeated state be dropped and
 * ReleaseEverything let go of it all. Gamepad input joins the keyboard's path: buttons, triggers
 * and stick go through PadKey, and PadKey goes through Key.
 */
#include "platform/sdl/SdlInput.h"

#include <cstdio>

#include "platform/camera/Screen.h"
#include "platform/core/Log.h"
#include "platform/ui/InputActions.h"

namespace eng {
namespace {

// A trigger or the stick counts as pressed past this much of its travel and as let go below
// the second value, so that a resting stick does not flicker.
constexpr int kPressAt = 16384;
constexpr int kReleaseAt = 11469;

// The threshold depends on the state before: a value of 12000 keeps a held input held but does not
// press a released one, while 11000 lets go and 17000 presses.
bool Crossed(bool held, int value) {
    return held ? value > kReleaseAt : value > kPressAt;
}

}  // namespace

SdlInput::~SdlInput() {
    for (Pad& pad : pads_)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
}

int SdlInput::fingerCount() const {
    int n = 0;
    for (const Finger& f : fingers_) n += f.used;
    return n;
}

int SdlInput::padCount() const {
    int n = 0;
    for (const Pad& p : pads_) n += p.controller != nullptr;
    return n;
}

// Null when no scene is set; callers test the result before use, and HandleFinger goes on keeping
// its slots without it.
UiInput* SdlInput::Ui() const {
    return scene_ ? UiInput::main(*scene_) : nullptr;
}

InputActions* SdlInput::Actions() const {
    return scene_ ? InputActions::main(*scene_) : nullptr;
}

SdlInput::Finger* SdlInput::FindFinger(SDL_TouchID touch, SDL_FingerID finger) {
    for (Finger& f : fingers_)
        if (f.used && f.touch == touch && f.finger == finger) return &f;
    return nullptr;
}

void SdlInput::HandleFinger(const SDL_TouchFingerEvent& event) {
    UiInput* ui = Ui();
    // Finger places are fractions of the window; the picture may sit inside it between bars.
    const Screen::PixelRect picture = Screen::pictureInWindow();
    // The result is in pixels from the picture's corner: with a window 1000 pixels wide and a
    // picture starting at 100, a finger at 0.5 lands at 400. A touch on the left or top bar gives
    // a negative place.
    const Vec2 at{
        event.x * static_cast<float>(Screen::windowWidth()) - static_cast<float>(picture.x),
        event.y * static_cast<float>(Screen::windowHeight()) - static_cast<float>(picture.y)};
    Finger* finger = FindFinger(event.touchId, event.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        if (finger) {  // a down we never heard the end of: end it first
            if (ui) ui->PointerCancel(finger->pointer);
            finger->used = false;
        }
        for (Finger& f : fingers_)
            if (!f.used) {
                // Pointer numbers only count up, so a new finger does not take over the number of
                // one that has ended, even when it reuses its slot.
                f = Finger{event.touchId, event.fingerId, nextPointer_++, true};
                if (ui) ui->PointerDown(f.pointer, at);
                return;
            }
        Log::Warning("input: more than %d fingers down; this one is ignored",
                     UiInput::kMaxPointers);
        return;
    }
    // This also drops the moves and the up of a finger that found no free slot, or whose slot
    // ReleaseEverything cleared.
    if (!finger) return;  // a finger that went down before we listened
    if (event.type == SDL_FINGERMOTION) {
        if (ui) ui->PointerMove(finger->pointer, at);
    } else {
        if (ui) ui->PointerUp(finger->pointer, at);
        finger->used = false;
    }
}

void SdlInput::HandleMouse(const SDL_Event& event, SDL_Window* window) {
    UiInput* ui = Ui();
    if (!ui) return;
    // Mouse places are in window units; the window is in drawable pixels (high DPI), and the
    // picture may sit inside it between bars.
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window, &windowW, &windowH);
    // Drawable pixels per window unit: 1600 pixels over 800 units gives 2, so a mouse at 150 is at
    // pixel 300 before the picture's offset comes off. A window of size zero falls back to 1
    // rather than dividing by zero.
    const float sx = windowW > 0 ? static_cast<float>(Screen::windowWidth()) / windowW : 1.0f;
    const float sy = windowH > 0 ? static_cast<float>(Screen::windowHeight()) / windowH : 1.0f;
    const Screen::PixelRect picture = Screen::pictureInWindow();
    const auto place = [&](int x, int y) {
        return Vec2{x * sx - static_cast<float>(picture.x), y * sy - static_cast<float>(picture.y)};
    };
    if (event.type == SDL_MOUSEMOTION) {
        ui->PointerMove(UiInput::kMousePointer, place(event.motion.x, event.motion.y));
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) return;
    const Vec2 at = place(event.button.x, event.button.y);
    if (event.type == SDL_MOUSEBUTTONDOWN)
        ui->PointerDown(UiInput::kMousePointer, at);
    else
        ui->PointerUp(UiInput::kMousePointer, at);
}

void SdlInput::Key(const char* name, bool down) {
    InputActions* actions = Actions();
    // SDL gives an empty name for a key it has no name for; such a key is dropped.
    if (!actions || !name || !*name) return;
    if (down)
        actions->KeyDown(name);
    else
        actions->KeyUp(name);
}

void SdlInput::PadKey(const char* name, bool down) {
    char full[64];
    std::snprintf(full, sizeof full, "Pad %s", name ? name : "");
    Key(full, down);
}

void SdlInput::PadAxis(Pad& pad, const SDL_ControllerAxisEvent& event) {
    const int v = event.value;
    // Sends a key only when the state changes, since an axis reports many values during one pull.
    // For a trigger, 20000, 12000, 11000 gives one down at the first value and one up at the last.
    const auto update = [&](bool& held, bool now, const char* name) {
        if (held == now) return;
        held = now;
        PadKey(name, now);
    };
    switch (event.axis) {
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            update(pad.leftTrigger, Crossed(pad.leftTrigger, v), "LeftTrigger");
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            update(pad.rightTrigger, Crossed(pad.rightTrigger, v), "RightTrigger");
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:  // negative is up
            // Up is updated before down, so a stick that jumps from one end to the other in a
            // single event releases the old direction before it presses the new one. The negation
            // is done in int, where -32768 has a positive counterpart.
            update(pad.stickUp, Crossed(pad.stickUp, -v), "LeftStickUp");
            update(pad.stickDown, Crossed(pad.stickDown, v), "LeftStickDown");
            break;
        default:
            break;
    }
}

SdlInput::Pad* SdlInput::FindPad(SDL_JoystickID id) {
    for (Pad& pad : pads_)
        if (pad.controller && pad.id == id) return &pad;
    return nullptr;
}

void SdlInput::AddPad(int deviceIndex) {
    // The added event carries a device index, while the later button, axis and removed events
    // carry an instance id. The index is turned into an id here so that a pad already open is not
    // opened into a second slot.
    if (FindPad(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
    for (Pad& pad : pads_) {
        if (pad.controller) continue;
        pad.controller = SDL_GameControllerOpen(deviceIndex);
        // The slot's controller stays null after a failed open, so the slot is still free for the
        // next pad.
        if (!pad.controller) {
            Log::Warning("input: gamepad %d could not be opened (%s)", deviceIndex, SDL_GetError());
            return;
        }
        pad.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.controller));
        Log::Info("input: gamepad '%s' connected", SDL_GameControllerName(pad.controller));
        return;
    }
    Log::Warning("input: more than %d gamepads; this one is ignored", kMaxPads);
}

// Sends an up for each input the pad holds, then clears its state; the controller stays open.
// Without the ups, an action would stay pressed after the pad is unplugged or the focus lost.
void SdlInput::ReleasePad(Pad& pad) {
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (pad.buttons & (1u << b))
            PadKey(SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b)),
                   false);
    if (pad.leftTrigger) PadKey("LeftTrigger", false);
    if (pad.rightTrigger) PadKey("RightTrigger", false);
    if (pad.stickUp) PadKey("LeftStickUp", false);
    if (pad.stickDown) PadKey("LeftStickDown", false);
    pad.buttons = 0;
    pad.leftTrigger = pad.rightTrigger = pad.stickUp = pad.stickDown = false;
}

void SdlInput::RemovePad(SDL_JoystickID id) {
    Pad* pad = FindPad(id);
    if (!pad) return;
    // The release comes first because it reads the held state that the reset below wipes; the
    // reset also frees the slot for another pad.
    ReleasePad(*pad);
    SDL_GameControllerClose(pad->controller);
    *pad = Pad{};
    Log::Info("input: gamepad disconnected");
}

void SdlInput::ReleaseEverything() {
    if (UiInput* ui = Ui()) ui->CancelAll();
    // Fingers still on the glass are forgotten, so they do nothing more until they touch down
    // again.
    for (Finger& f : fingers_) f.used = false;
    for (Pad& pad : pads_)
        if (pad.controller) ReleasePad(pad);
    if (InputActions* actions = Actions()) actions->ReleaseAll();
}

// True means that the event's type belongs to input, even when the event itself was dropped, as
// for an unknown pad or a key repeat.
bool SdlInput::Handle(const SDL_Event& event, SDL_Window* window) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger);
            return true;
        case SDL_MOUSEMOTION:
            // SDL can make mouse events out of touches; those are skipped because the finger
            // events already cover them, and one touch would otherwise act as two pointers.
            if (event.motion.which != SDL_TOUCH_MOUSEID) HandleMouse(event, window);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID) HandleMouse(event, window);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!event.key.repeat)
                Key(SDL_GetKeyName(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            AddPad(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            RemovePad(event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad* pad = FindPad(event.cbutton.which);
            const int b = event.cbutton.button;
            // The range check keeps the shifts below within the button mask.
            if (!pad || b < 0 || b >= SDL_CONTROLLER_BUTTON_MAX) return true;
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            // A state already recorded is dropped: after ReleaseEverything, the real up of a
            // button finds its bit clear and sends nothing. Past this test the bit is known to
            // differ, so the XOR sets or clears it correctly.
            if (down == ((pad->buttons >> b) & 1u)) return true;
            pad->buttons ^= 1u << b;
            PadKey(SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b)),
                   down);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (Pad* pad = FindPad(event.caxis.which)) PadAxis(*pad, event.caxis);
            return true;
        default:
            return false;
    }
}

}  // namespace eng
