/*
 * Drives fingers, mouse, keys, a virtual gamepad and window events through SDL and checks what
 * comes out at a button, a slider and the backend's callbacks. The fixture builds both widgets and
 * binds actions to them, so touches and keys end in the same callbacks, which the tests read as
 * counters and a last value. Input only takes effect when a frame is run, so each check follows a
 * Frame() call after the event was queued. State such as a held finger or key carries over from
 * frame to frame until it is released.
 */
#include <gtest/gtest.h>

#include "content/InputBindings.h"
#include "platform/sdl/SdlInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputActions.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInput.h"
#include "tests/sdl/OffscreenScene.h"

namespace {

// A fire button at the bottom right and an aim slider along the bottom left, as in the game,
// with the game's key bindings; events are pushed into SDL's queue as a device would.
class SdlInputTest : public OffscreenScene {
  protected:
    void SetUp() override {
        // A skip raised in the base only returns from the base's own SetUp, so it has to be asked
        // about here before anything is built on the scene.
        OffscreenScene::SetUp();
        if (IsSkipped()) return;
        eng::GameObject& root = scene.CreateObject("controls");
        root.AddComponent<eng::Canvas>();
        scene.CreateObject("input").AddComponent<eng::UiInput>();
        actions = &scene.CreateObject("actions").AddComponent<eng::InputActions>();

        eng::GameObject& fireObject = scene.CreateObject("fire", &root);
        fireObject.AddComponent<eng::UiImage>().Anchor({1, 0}, {-100, 100}, {200, 200});
        fire = &fireObject.AddComponent<eng::Button>();
        fire->Anchor({1, 0}, {-100, 100}, {200, 200});
        fire->onPointerDown = [this] { ++fireDowns; };
        fire->onClick = [this] { ++fireClicks; };

        eng::GameObject& aimObject = scene.CreateObject("aim", &root);
        aimObject.AddComponent<eng::UiImage>().Anchor({0, 0}, {100, 100}, {600, 100});
        aim = &aimObject.AddComponent<eng::Slider>();
        aim->Anchor({0, 0}, {100, 100}, {600, 100});
        aim->onValueChanged = [this](float v) { lastAim = v; };

        // The map is filled before FindAction looks the actions up by name, since nothing else in
        // this set-up adds any.
        content::MapInputBindings(*actions);
        actions->BindButton(actions->FindAction("Fire"), *fire);
        actions->BindSlider(actions->FindAction("AimUp"), *aim, 1.0f);
        // One frame runs before any event is sent, so that tests measure and touch widgets that
        // have already been through a frame.
        Frame();
    }

    // The middle of a widget, in canvas units.
    static eng::Vec2 Middle(const eng::Widget& w) {
        const eng::Widget::Rect r = w.WorldRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    // Canvas units (the canvas is 1080 high) to a finger's fraction of the window.
    static eng::Vec2 Fraction(eng::Vec2 canvas) {
        // One factor serves both axes because canvas units are square. Canvas y grows upwards and
        // SDL's downwards, hence the 1 minus: with a window 540 high, k is 0.5 and canvas y 270
        // becomes 1 - 135/540 = 0.75.
        const float k = static_cast<float>(kHeight) / eng::Canvas::kReferenceHeight;
        return {canvas.x * k / kWidth, 1.0f - canvas.y * k / kHeight};
    }
    // Queues one finger event for the next Frame(). The touch device is the same for all, so only
    // the finger id tells two fingers apart. SDL copies the event, so the local may go out of
    // scope.
    static void Finger(Uint32 type, SDL_FingerID id, eng::Vec2 canvas) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        const eng::Vec2 f = Fraction(canvas);
        e.tfinger.x = f.x;
        e.tfinger.y = f.y;
        SDL_PushEvent(&e);
    }
    static void KeyEvent(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        // Both the key code and the scan code are filled in, as a real key press would carry both.
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&e);
    }

    eng::InputActions* actions = nullptr;
    eng::Button* fire = nullptr;
    eng::Slider* aim = nullptr;
    // Downs count presses and clicks count completed ones, so a press that is cancelled raises
    // only the first.
    int fireDowns = 0, fireClicks = 0;
    // Starts below the slider's values, so a negative number means the callback has not run yet.
    float lastAim = -1.0f;
};

TEST_F(SdlInputTest, TwoFingersHoldFireAndDragTheAimAtOnce) {
    const eng::Vec2 onFire = Middle(*fire);
    Finger(SDL_FINGERDOWN, 1, onFire);
    Finger(SDL_FINGERDOWN, 2, {130, 150});  // near the start of the slider (100 to 700)
    Frame();
    EXPECT_EQ(fireDowns, 1);
    EXPECT_TRUE(fire->isPressed());
    EXPECT_TRUE(aim->isDragging());
    // The slider spans 600 units from 100, so x = 130 gives 30/600 = 0.05.
    EXPECT_NEAR(aim->value(), 0.05f, 0.03f);
    EXPECT_EQ(backend->input().fingerCount(), 2);
    for (int step = 1; step <= 5; ++step) {
        Finger(SDL_FINGERMOTION, 2, {130.0f + step * 80.0f, 150});
        Frame();
        EXPECT_TRUE(fire->isPressed()) << "fire is still held while the aim moves";
    }
    // The last step puts the finger at 130 + 5 * 80 = 530, which is 430/600, about 0.717.
    EXPECT_NEAR(aim->value(), 0.72f, 0.05f);
    EXPECT_FLOAT_EQ(lastAim, aim->value());
    Finger(SDL_FINGERUP, 1, onFire);
    Frame();
    EXPECT_EQ(fireClicks, 1);
    EXPECT_FALSE(fire->isPressed());
    EXPECT_TRUE(aim->isDragging()) << "the other finger still drags";
    Finger(SDL_FINGERUP, 2, {530, 150});
    Frame();
    EXPECT_FALSE(aim->isDragging());
    EXPECT_EQ(backend->input().fingerCount(), 0);
}

// The mouse is one more pointer; mouse events that SDL makes from touches are not (each touch
// already arrives as its finger).
TEST_F(SdlInputTest, TheMouseClicksButTouchMadeMouseEventsDoNot) {
    struct Case {
        Uint32 which;
        Uint8 button;
        int clicks;
    };
    const Case cases[] = {
        {0, SDL_BUTTON_LEFT, 1}, {SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 0}, {0, SDL_BUTTON_RIGHT, 0}};
    const eng::Vec2 f = Fraction(Middle(*fire));
    // Mouse events carry whole window pixels where fingers carry fractions, so the fraction is
    // scaled back up.
    const int x = static_cast<int>(f.x * kWidth), y = static_cast<int>(f.y * kHeight);
    for (const Case& c : cases) {
        fireClicks = 0;
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.which = c.which;
        e.button.button = c.button;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
        Frame();
        // The same event is sent again as the release, keeping its source, button and position.
        e.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&e);
        Frame();
        EXPECT_EQ(fireClicks, c.clicks) << "mouse " << c.which << " button " << int(c.button);
    }
}

TEST_F(SdlInputTest, FingersNeverSeenGoingDownAreIgnored) {
    Finger(SDL_FINGERMOTION, 9, {130, 150});
    Finger(SDL_FINGERUP, 9, {130, 150});
    Frame();
    EXPECT_FALSE(aim->isDragging());
    EXPECT_LT(lastAim, 0.0f);
    EXPECT_EQ(backend->input().fingerCount(), 0);
}

TEST_F(SdlInputTest, KeysDriveTheBoundActions) {
    KeyEvent(SDL_KEYDOWN, SDLK_SPACE);
    Frame();
    EXPECT_EQ(fireDowns, 1);
    EXPECT_TRUE(fire->isPressed());
    // Release and the next press are queued together, so one frame has to handle both keys.
    KeyEvent(SDL_KEYUP, SDLK_SPACE);
    KeyEvent(SDL_KEYDOWN, SDLK_w);
    Frame();
    EXPECT_EQ(fireClicks, 1);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_GT(aim->value(), 0.3f) << "held W moves the aim up";
    KeyEvent(SDL_KEYUP, SDLK_w);
    Frame();
    // Read after the frame that handles the release, so any later change would mean W still
    // counted as held.
    const float held = aim->value();
    Frame();
    EXPECT_FLOAT_EQ(aim->value(), held);
}

TEST_F(SdlInputTest, ClosingTheWindowAsksTheGameFirstAndASecondCloseQuits) {
    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    Frame();
    EXPECT_TRUE(backend->closed()) << "with nobody to ask, a close quits at once";

    // A fresh backend replaces the closed one. The old one is destroyed by this assignment, before
    // Open runs on the new one.
    backend = std::make_unique<eng::SdlBackend>();
    ASSERT_TRUE(backend->Open("test", kWidth, kHeight, true));
    int asked = 0;
    // The callback is a plain function pointer, so the lambda captures nothing and gets its
    // counter through the void pointer.
    backend->SetCloseCallback([](void* count) { ++*static_cast<int*>(count); }, &asked);
    SDL_PushEvent(&close);
    Frame();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(backend->closed()) << "the game quits itself once it has saved";
    SDL_PushEvent(&close);
    Frame();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(backend->closed()) << "a second close does not wait";
}

TEST_F(SdlInputTest, LosingFocusLetsGoOfEverythingAndTellsTheApp) {
    int lost = 0, gained = 0;
    struct Counts {
        int* lost;
        int* gained;
    } counts{&lost, &gained};
    backend->SetFocusCallback(
        [](void* c, bool focused) {
            auto* k = static_cast<Counts*>(c);
            ++*(focused ? k->gained : k->lost);
        },
        &counts);
    Finger(SDL_FINGERDOWN, 1, Middle(*fire));  // holding fire
    KeyEvent(SDL_KEYDOWN, SDLK_w);             // moving the aim
    Frame();
    ASSERT_TRUE(fire->isPressed());
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // The event names the backend's own window, as a real focus change would.
    e.window.windowID = SDL_GetWindowID(backend->window());
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    Frame();
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(fire->isPressed());
    EXPECT_EQ(fireClicks, 0) << "a finger let go by focus loss is no click";
    EXPECT_EQ(backend->input().fingerCount(), 0);
    const float aimAtLoss = aim->value();
    Frame();
    EXPECT_FLOAT_EQ(aim->value(), aimAtLoss) << "the key no longer counts as held";
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    // Queued after the focus gain, so there is focus to lose again and the second loss is counted
    // in the same frame.
    e.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&e);
    Frame();
    EXPECT_EQ(gained, 1);
    EXPECT_EQ(lost, 2) << "going to the background counts as losing focus";
}

// A virtual gamepad, plugged in while the game runs.
TEST_F(SdlInputTest, GamepadsPlugInFireWithTheTriggerAndLetGoWhenUnplugged) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    // The hidden test window never has focus; a real one drops pad input while in the back.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) GTEST_SKIP() << "no virtual joysticks here: " << SDL_GetError();
    // The test opens its own handle because the virtual axes and buttons are set through it.
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr);
    Frame();
    ASSERT_EQ(backend->input().padCount(), 1);
    // A virtual trigger's axis runs from -32768 (at rest) to 32767 (pulled fully).
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    Frame();
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    Frame();
    Frame();
    EXPECT_TRUE(fire->isPressed()) << "the right trigger fires";
    // This is (-6768 + 32768) / 65535, about 0.40 of the travel, against about 0.96 for the pull
    // before it. The trigger stays held well below half way once it has been pulled.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -6768);
    Frame();
    Frame();
    EXPECT_TRUE(fire->isPressed()) << "still past the release point";
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    Frame();
    Frame();
    EXPECT_FALSE(fire->isPressed());
    // The whole pull, partial release and full release make a single click.
    EXPECT_EQ(fireClicks, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -30000);  // pushed up
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_GT(aim->value(), 0.2f) << "the left stick up raises the aim";
    // The stick is centred first, so that only the A button is held from here on.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 0);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    Frame();
    Frame();
    EXPECT_TRUE(fire->isPressed()) << "A fires too";
    // A is still down when the pad goes, so the release checked below can only come from the
    // unplugging.
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
    Frame();
    Frame();
    EXPECT_EQ(backend->input().padCount(), 0);
    EXPECT_FALSE(fire->isPressed()) << "unplugging lets go";
}

}  // namespace
