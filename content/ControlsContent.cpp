#include <array>
#include <cstring>

#include "content/ControllerLibrary.h"
#include "content/InputBindings.h"
#include "content/SceneParts.h"
#include "content/WidgetKit.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputActions.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInput.h"
#include "player/AimSlider.h"
#include "player/FireButtonBehaviour.h"
#include "player/GrenadeButtonBehaviour.h"
#include "player/ReloadButtonBehaviour.h"
#include "results/AnnouncementsController.h"
#include "ui/AmmoHudListener.h"
#include "ui/CanvasEnablerListener.h"
#include "ui/HealthIconsListener.h"
#include "ui/WeaponHudListener.h"

// The gameplay interface around the clock and the score: the ammunition and the hearts top
// left, the shouts in the upper middle (above the catwalk, clear of the lanes), and the thumb
// controls: the aim slider on the left, fire bottom right with the reload prompt beside it, and
// the grenade button at the bottom between them while a grenade is held. Sizes are in canvas
// units (1080 high); at a phone's 1080 pixels in about 70 mm, 140 units are 9 mm, and no two
// controls come closer than that from 4:3 to 21:9.
namespace content {

using namespace kit;

namespace {

using eng::Color;
using eng::Vec2;

constexpr Vec2 kTopCentre = kit::kTop;

constexpr float kMargin = 48.0f;
// 140 canvas units are 9 mm on a phone: the least room between two thumb controls.
constexpr float kThumbGap = 140.0f;
constexpr Vec2 kFireSize{300.0f, 300.0f};
constexpr Vec2 kReloadSize{210.0f, 140.0f};
constexpr Vec2 kGrenadeSize{220.0f, 120.0f};
constexpr Vec2 kSliderSize{150.0f, 600.0f};
constexpr Vec2 kHandleSize{150.0f, 110.0f};
// The bottom row from the left: slider, grenade button (centred in the room left between the
// slider and the reload button), reload button, fire button; at 4:3 it just fits.
constexpr float kReloadRight = kMargin + kFireSize.x + kThumbGap;
constexpr float kGrenadeRoomLeft = kMargin + kSliderSize.x + kThumbGap;
constexpr float kGrenadeRoomRight = kReloadRight + kReloadSize.x + kThumbGap;
constexpr float kHudFont = 52.0f;
constexpr Vec2 kHeartSize{60.0f, 56.0f};

constexpr Color kHazardYellow = kit::kHazard;
constexpr Color kAlarmRed = kit::kAlarm;

// Keys and pad buttons press the same widgets as the thumbs. Held, they move the aim across
// its whole range in a little under a second.
constexpr float kAimKeySpeed = 1.2f;

// A label filling its parent's rect.
eng::Text& AddLabel(eng::Scene& scene, eng::GameObject& parent, const char* name, const char* text,
                    float size, Color colour) {
    eng::Text& label = kit::AddText(scene.CreateObject(name, &parent), text,
                                    {size, eng::Text::Face::Bold, colour});
    label.Stretch();
    return label;
}

// A strip of four hearts, painted from the single heart.
const eng::Sprite& HeartStrip(const char* name, const char* heart) {
    if (const eng::Sprite* known = eng::SpriteLibrary::Find(name)) return *known;
    const eng::Sprite& one = eng::SpriteLibrary::Get(heart);
    return eng::SpriteLibrary::Register(
        name, one.widthPx() * 4, one.heightPx(), {0.5f, 0.5f}, one.pixelsPerUnit(),
        [&one](eng::Image& strip) {
            // A copy of its own: strips are painted on worker threads, side by side.
            const eng::Image src = one.Paint();
            for (int i = 0; i < 4; ++i)
                for (int y = 0; y < src.height && y < strip.height; ++y)
                    std::memcpy(strip.Pixel(i * src.width, y), src.Pixel(0, y),
                                static_cast<std::size_t>(src.width) * 4);
        });
}

void BuildAmmo(eng::Scene& scene, eng::GameObject& hud) {
    constexpr float kRow = -28.0f;
    AddImage(scene, hud, "Ammo Icon", "ui.ammo", kTopLeft, {kMargin, kRow}, {56.0f, 64.0f});
    const char* names[2] = {"Ammo Rounds", "Ammo Clips"};
    const float xs[2] = {kMargin + 70.0f, kMargin + 220.0f};
    for (int i = 0; i < 2; ++i) {
        eng::Text& text = scene.CreateObject(names[i], &hud).AddComponent<eng::Text>();
        text.Anchor(kTopLeft, {xs[i], kRow}, {120.0f, 64.0f});
        text.fontSize = kHudFont;
        text.align = i == 0 ? eng::Text::Align::Right : eng::Text::Align::Left;
        text.color = kLabWhite;
        AmmoHudListener& listener = text.gameObject().AddComponent<AmmoHudListener>();
        listener.roundsListener = i == 0;
        listener.clipsListener = i == 1;
    }
    eng::Text& slash = scene.CreateObject("Ammo Slash", &hud).AddComponent<eng::Text>();
    slash.Anchor(kTopLeft, {kMargin + 190.0f, kRow}, {30.0f, 64.0f});
    slash.fontSize = kHudFont;
    slash.color = kLabWhite;
    slash.SetText("/");
}

// The weapon in hand, right of its ammunition: its picture, and its name under it.
void BuildWeaponDisplay(eng::Scene& scene, eng::GameObject& hud) {
    eng::UiImage& picture = AddImage(scene, hud, "Weapon Picture", nullptr, kTopLeft,
                                     {kMargin + 352.0f, -22.0f}, {130.0f, 56.0f});
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    eng::Text& name = scene.CreateObject("Weapon Name", &hud).AddComponent<eng::Text>();
    // Clear of the clock on the narrowest screen (4:3: it begins 588 units in).
    name.Anchor(kTopLeft, {kMargin + 352.0f, -84.0f}, {180.0f, 36.0f});
    name.fontSize = 26.0f;
    name.align = eng::Text::Align::Left;
    name.color = kHazardYellow;
    name.wrap = false;
    WeaponHudListener& listener = picture.gameObject().AddComponent<WeaponHudListener>();
    listener.weaponImage = &picture;
    listener.weaponNameText = &name;
    const char* sprites[4] = {"weapon.pistol", "weapon.rifle", "weapon.shotgun",
                              "weapon.flamethrower"};
    for (std::size_t i = 0; i < 4; ++i) {
        listener.weaponSprites[i] = &eng::SpriteLibrary::Get(sprites[i]);
        listener.weaponNames[i] = AnnouncementsController::kWeaponNames[i];
    }
}

void BuildHearts(eng::Scene& scene, eng::GameObject& hud) {
    constexpr Vec2 kStrip{kHeartSize.x * 4, kHeartSize.y};
    const Vec2 at{kMargin, -104.0f};
    for (int outline = 1; outline >= 0; --outline) {
        eng::UiImage& image = AddImage(scene, hud, outline ? "Hearts Outline" : "Hearts", nullptr,
                                       kTopLeft, at, kStrip);
        image.sprite = outline ? &HeartStrip("ui.hearts.empty", "ui.heart.empty")
                               : &HeartStrip("ui.hearts", "ui.heart");
        image.fillMethod = eng::UiImage::FillMethod::Horizontal;
        image.SetFillAmount(0.75f);
        image.raycastTarget = false;
        image.gameObject().AddComponent<HealthIconsListener>().isOutline = outline == 1;
    }
}

eng::Button& BuildFire(eng::Scene& scene, eng::GameObject& hud, SceneRefs& refs) {
    eng::UiImage& image = AddImage(scene, hud, "Fire Button", "ui.button.fire", kBottomRight,
                                   {-kMargin, kMargin}, kFireSize);
    image.color = kAlarmRed;
    eng::Button& button = image.gameObject().AddComponent<eng::Button>();
    AddLabel(scene, image.gameObject(), "Fire Label", "FIRE", 64.0f, kLabWhite);
    FireButtonBehaviour& fire = image.gameObject().AddComponent<FireButtonBehaviour>();
    button.onPointerDown = [&fire] { fire.OnFireButtonPressed(); };
    button.onPointerUp = [&fire] { fire.OnFireButonReleased(); };
    refs.fireButton = &fire;
    return button;
}

eng::Button& BuildReload(eng::Scene& scene, eng::GameObject& hud, SceneRefs& refs) {
    // Its own canvas inside the HUD, switched off while a grenade is thrown.
    eng::GameObject& control = scene.CreateObject("Reload Control", &hud);
    control.AddComponent<eng::Canvas>();
    ReloadButtonBehaviour& reload = control.AddComponent<ReloadButtonBehaviour>();
    eng::UiImage& image = AddImage(scene, control, "Reload Button", "ui.button.reload",
                                   kBottomRight, {-kReloadRight, kMargin + 80.0f}, kReloadSize);
    image.color = kHazardYellow;
    image.preserveAspect = true;
    eng::Button& button = image.gameObject().AddComponent<eng::Button>();
    AddLabel(scene, image.gameObject(), "Reload Label", "RELOAD", 36.0f, Color::Hex(0x1b2330));
    button.onClick = [&reload] { reload.TriggerReloadAction(); };
    // Shown only while a reload is asked for.
    image.gameObject().SetActive(false);
    refs.reloadButton = &reload;
    return button;
}

eng::Button& BuildGrenade(eng::Scene& scene, eng::GameObject& hud, SceneRefs& refs) {
    // The holder is the HUD's grenade indicator: scale 1 while a grenade is held, else 0.
    eng::GameObject& holder = scene.CreateObject("Grenade Holder", &hud);
    eng::Widget& room = holder.AddComponent<eng::Widget>();
    room.anchorMin = {0.0f, 0.0f};
    room.anchorMax = {1.0f, 0.0f};
    room.pivot = {0.5f, 0.0f};
    room.sizeDelta = {-(kGrenadeRoomLeft + kGrenadeRoomRight), kGrenadeSize.y};
    room.anchoredPosition = {(kGrenadeRoomLeft - kGrenadeRoomRight) * 0.5f, kMargin};
    holder.transform().SetLocalScale(0.0f);
    refs.grenadeIndicator = &holder;

    eng::UiImage& image = AddImage(scene, holder, "Grenade Button", "ui.button.use", {0.5f, 0.5f},
                                   {0.0f, 0.0f}, kGrenadeSize);
    image.color = kAmber;
    eng::Button& button = image.gameObject().AddComponent<eng::Button>();
    AddImage(scene, image.gameObject(), "Grenade Icon", "ui.grenade", {0.0f, 0.5f}, {24.0f, 0.0f},
             {80.0f, 90.0f})
        .raycastTarget = false;
    eng::Text& label =
        AddLabel(scene, image.gameObject(), "Grenade Label", "USE", 54.0f, Color::White());
    label.anchoredPosition = {40.0f, 0.0f};
    GrenadeButtonBehaviour& grenade = image.gameObject().AddComponent<GrenadeButtonBehaviour>();
    grenade.buttonText = &label;
    grenade.buttonLockedColour = Color::Hex(0x3d4b63);
    grenade.textLockedColour = Color::Hex(0x8a96a8);
    button.onClick = [&grenade] { grenade.ThrowGrenade(); };
    refs.grenadeButton = &grenade;
    return button;
}

eng::Slider& BuildAim(eng::Scene& scene, eng::GameObject& hud, SceneRefs& refs) {
    eng::UiImage& track = AddImage(scene, hud, "Aim Slider", "ui.slider.track", kBottomLeft,
                                   {kMargin, kMargin}, kSliderSize);
    eng::Slider& slider = track.gameObject().AddComponent<eng::Slider>();
    slider.direction = eng::Slider::Direction::BottomToTop;
    // The handle travels inside the track, half a handle from each end.
    eng::Widget& area =
        scene.CreateObject("Handle Area", &track.gameObject()).AddComponent<eng::Widget>();
    area.anchorMin = {0.0f, 0.0f};
    area.anchorMax = {1.0f, 1.0f};
    area.sizeDelta = {0.0f, -kHandleSize.y};
    eng::UiImage& handle = AddImage(scene, area.gameObject(), "Handle", "ui.slider.handle",
                                    {0.5f, 0.5f}, {0.0f, 0.0f}, kHandleSize);
    handle.color = kHazardYellow;
    slider.handleRect = &handle;
    slider.targetGraphic = &handle;
    slider.SetValueWithoutNotify(0.6f);
    AimSlider& aim = track.gameObject().AddComponent<AimSlider>();
    slider.onValueChanged = [&aim](float v) { aim.OnChangeValue(v); };
    refs.aimSlider = &aim;
    return slider;
}

// A shout: a text that springs up, holds and shrinks away, driven by its own animator.
struct ShoutLook {
    const char* name;
    const char* trigger;
    Vec2 at;      // from the top middle
    float width;  // of its place; the text itself stays on one line
    float size;
    Color colour;
};

// One controller per shout kind, shared by every scene.
const eng::AnimatorController& ShoutController(const ShoutLook& look) {
    return ControllerLibrary::Shared(look.name, [&look](eng::AnimatorController& c) {
        c.AddTrigger(look.trigger);
        eng::AnimationClip& idle = c.AddClip("idle", 1.0f, true);
        idle.AddCurve(look.name, eng::AnimatedProperty::Scale, {{0.0f, 0.0f}});
        eng::AnimationClip& shout = c.AddClip("shout", 1.5f, false);
        shout.AddCurve(look.name, eng::AnimatedProperty::Scale,
                       {{0.0f, 0.0f, eng::Interpolation::Smooth},
                        {0.12f, 1.25f, eng::Interpolation::Smooth},
                        {0.25f, 1.0f},
                        {1.15f, 1.0f, eng::Interpolation::Smooth},
                        {1.5f, 0.0f}});
        c.AddState("idle", &idle);
        c.AddState("shout", &shout);
        c.AddTransition("idle", "shout").If(look.trigger);
        c.AddTransition("shout", "shout").If(look.trigger);
        c.AddTransition("shout", "idle").ExitTime(1.0f);
    });
}

// Every kind of shout has its own place in the upper middle, above the lanes, so shouts that
// come together never cover each other: the new weapon on top, the kill (left) and the hurt
// (right) on one row, then the one-shot cheer, the danger and the killstreak, one row each.
// The longest texts fit the narrowest screen (4:3, 1440 units) on one line.
void BuildShouts(eng::Scene& scene, eng::GameObject& hud) {
    const std::array<ShoutLook, AnnouncementsController::kShoutKinds> looks{{
        {"Small Shout", "smallShout", {-400.0f, -235.0f}, 520.0f, 54.0f, kLabWhite},
        {"Medium Shout", "medShout", {0.0f, -160.0f}, 1100.0f, 58.0f, kHazardYellow},
        {"Big Shout", "bigShout", {0.0f, -310.0f}, 1100.0f, 74.0f, kAmber},
        {"Danger Shout", "dangerShout", {0.0f, -385.0f}, 1100.0f, 60.0f, kAlarmRed},
        {"Hurt Shout", "hurtShout", {400.0f, -235.0f}, 520.0f, 56.0f, kAlarmRed},
        {"Streak Shout", "streakShout", {0.0f, -460.0f}, 1100.0f, 66.0f, kHazardYellow},
    }};
    eng::GameObject& shouts = scene.CreateObject("Shouts", &hud);
    shouts.AddComponent<eng::Widget>().Stretch();
    std::array<eng::Text*, AnnouncementsController::kShoutKinds> texts{};
    for (std::size_t i = 0; i < looks.size(); ++i) {
        eng::Text& text = scene.CreateObject(looks[i].name, &shouts).AddComponent<eng::Text>();
        text.Anchor(kTopCentre, looks[i].at, {looks[i].width, 70.0f});
        text.pivot = {0.5f, 0.5f};
        text.wrap = false;
        text.fontSize = looks[i].size;
        text.color = looks[i].colour;
        text.raycastTarget = false;
        text.gameObject().transform().SetLocalScale(0.0f);
        texts[i] = &text;
        shouts.AddComponent<eng::Animator>().controller = &ShoutController(looks[i]);
    }
    eng::AudioSource& fanfare = shouts.AddComponent<eng::AudioSource>();
    fanfare.clip = &eng::AudioLibrary::Get("sfx.ui.purchase");
    fanfare.output = eng::MixerGroup::GameplaySounds;
    AnnouncementsController& announcements = shouts.AddComponent<AnnouncementsController>();
    announcements.smallShoutText = texts[0];
    announcements.medShoutText = texts[1];
    announcements.bigShoutText = texts[2];
    announcements.dangerShoutText = texts[3];
    announcements.hurtShoutText = texts[4];
    announcements.streakShoutText = texts[5];
}

// The keys and pad buttons of the actions (content/InputBindings) press these widgets.
void BindActions(eng::InputActions& actions, eng::Button& fire, eng::Button& reload,
                 eng::Button& grenade, eng::Slider& aim) {
    actions.BindButton(actions.DefineAction("Fire"), fire);
    actions.BindButton(actions.DefineAction("Reload"), reload);
    actions.BindButton(actions.DefineAction("Grenade"), grenade);
    actions.BindSlider(actions.DefineAction("AimUp"), aim, kAimKeySpeed);
    actions.BindSlider(actions.DefineAction("AimDown"), aim, -kAimKeySpeed);
}

}  // namespace

void BuildControls(SceneRefs& refs) {
    eng::Scene& scene = *refs.scene;
    eng::GameObject& hud = refs.hudCanvas->gameObject();
    hud.AddComponent<CanvasEnablerListener>();

    BuildAmmo(scene, hud);
    BuildWeaponDisplay(scene, hud);
    BuildHearts(scene, hud);
    BuildShouts(scene, hud);
    eng::Slider& aim = BuildAim(scene, hud, refs);
    eng::Button& grenade = BuildGrenade(scene, hud, refs);
    eng::Button& reload = BuildReload(scene, hud, refs);
    eng::Button& fire = BuildFire(scene, hud, refs);

    if (!refs.inputActions) {
        eng::GameObject& input = scene.CreateObject("Input");
        input.AddComponent<eng::UiInput>();
        refs.inputActions = &input.AddComponent<eng::InputActions>();
        MapInputBindings(*refs.inputActions);
    }
    BindActions(*refs.inputActions, fire, reload, grenade, aim);
}

}  // namespace content
