#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "audio/DripAudioTrigger.h"
#include "audio/LightsAudioController.h"
#include "content/ControllerLibrary.h"
#include "content/SceneKit.h"
#include "content/SceneParts.h"
#include "content/WorldLayout.h"
#include "content/art/Chamber.h"
#include "content/audio/MixLevels.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Light2D.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "scene/AlarmAudioTrigger.h"
#include "scene/GlobalLightSwitcher.h"
#include "scene/HangingLightAnims.h"
#include "scene/IntroEvents.h"
#include "scene/IntroManager.h"
#include "scene/LiveWireRandomSpark.h"
#include "scene/PlayLoopedAnim.h"
#include "scene/PuddleDripController.h"
#include "scene/SecurityCamMovement.h"
#include "scene/SmashGlassListener.h"

// The room's set pieces: the smasher behind the containment glass with the glass, its cracks and
// shards; the alarm and the warning beacons that wake when the glass bursts; the security
// cameras; the room's two global lights, calm for the menus and red-amber for the emergency; and
// the loops that keep the room alive: the swinging lamp, the sparking wire, the dripping leak.
//
// The chamber's pieces are placed in the chamber art's own units (its bottom centre is the
// origin, 5.7 units wide), found from the glass the room has placed, so they stay in the chamber
// wherever the room puts it.
namespace content {

using namespace kit;

namespace {

using eng::AnimatedProperty;
using eng::Color;
using eng::Interpolation;
using eng::Keyframe;
using eng::Vec2;

// ---- where things are --------------------------------------------------------------------------

// The chamber art (content/art/Chamber.h): the floor inside, the beacon on top.
using art::chamber::kImpact;
using art::chamber::kOpeningCentre;
constexpr float kInsideFloor = 0.9f;
constexpr Vec2 kBeacon{0.0f, 4.5f};
// The smasher stands right of the middle, below the point where its blows land.
constexpr Vec2 kSmasherFeet{kImpact.x, kInsideFloor};

// The cameras aim along their +x; at the focus pose (2 atan(-0.3)) the glass camera looks
// straight at the middle of the glass from this far away.
constexpr float kFocusDegrees = -33.4f;
constexpr float kCameraToGlass = 4.2f;
// The second camera watches the room from the left, over the player and below the HUD.
constexpr Vec2 kRoomCamera{-6.6f, 3.3f};

// The live wire hangs from a torn ceiling conduit between the lamp and the left of the view;
// its stripped end is this far below the conduit.
constexpr Vec2 kWireMount{-2.9f, 5.0f};
constexpr Vec2 kWireTip{-0.06f, -1.6f};
// The leak drips from under the catwalk into a puddle at the foot of the back wall.
constexpr Vec2 kPuddle{1.2f, -0.85f};
constexpr float kDripFall = 1.15f;
// The wall beacons, either side of the chamber.
constexpr Vec2 kWallBeacons[] = {{-4.4f, 4.4f}, {9.1f, 4.6f}};

// The room's light: steel-blue calm in the menus, red-amber emergency from the burst on.
constexpr Color kMenuLight{0.66f, 0.75f, 0.88f};
constexpr Color kEmergencyLight{1.0f, 0.42f, 0.33f};

// Where the chamber stands: its bottom centre and its scale, from the glass's bounds.
struct ChamberFrame {
    Vec2 foot;
    float scale = 1.0f;

    Vec2 At(Vec2 local) const { return foot + local * scale; }
};

ChamberFrame FrameOf(const eng::SpriteRenderer& glass) {
    Vec2 min, max;
    glass.GetBounds(min, max);
    return {{(min.x + max.x) * 0.5f, min.y}, (max.x - min.x) / art::chamber::kWidth};
}

// ---- building helpers --------------------------------------------------------------------------

eng::AudioSource& Source(eng::GameObject& go, const eng::AudioClip* clip, float volume, bool loop) {
    eng::AudioSource& source = go.AddComponent<eng::AudioSource>();
    source.clip = clip;
    source.volume = volume;
    source.loop = loop;
    source.output = eng::MixerGroup::SoundFx;
    return source;
}

Keyframe Key(float time, float value) {
    return {time, value, Interpolation::Linear};
}

Keyframe Smooth(float time, float value) {
    return {time, value, Interpolation::Smooth};
}

Keyframe Step(float time, float value) {
    return {time, value, Interpolation::Step};
}

// A swing of `amplitude` degrees that dies away over `swings` periods of `period` seconds.
std::vector<Keyframe> DampedSwing(float amplitude, float period, int swings) {
    std::vector<Keyframe> keys{Smooth(0.0f, 0.0f)};
    float a = amplitude;
    for (int i = 0; i < swings * 2; ++i) {
        keys.push_back(Smooth(period * (0.25f + 0.5f * static_cast<float>(i)), i % 2 ? -a : a));
        a *= 0.72f;
    }
    keys.push_back(Smooth(period * static_cast<float>(swings), 0.0f));
    return keys;
}

// ---- controllers -------------------------------------------------------------------------------

// The smasher waits, breathing, until "smashThrough": then it throws itself at the glass four
// times (cracking it at the second and third blow, bursting it at the fourth), pushes through,
// drops to the floor and runs off to the right, out of the room, before play begins.
void BuildSmasherController(eng::AnimatorController& c) {
    c.AddBool("isSmasher");
    c.AddBool("smashThrough");
    const float x0 = kSmasherFeet.x, y0 = kSmasherFeet.y;

    eng::AnimationClip& idle = c.AddClip("smasher idle", 2.4f, true);
    idle.AddCurve("Smasher", AnimatedProperty::PositionY,
                  {Smooth(0.0f, y0), Smooth(1.2f, y0 + 0.03f), Smooth(2.4f, y0)})
        .AddCurve("Smasher", AnimatedProperty::Scale,
                  {Smooth(0.0f, 1.0f), Smooth(1.2f, 1.02f), Smooth(2.4f, 1.0f)});

    // The blows land at 0.45, 0.95, 1.5 and 2.2 s; a larger scale is nearer the glass.
    constexpr float kBurst = 2.2f;
    constexpr float kLeaves = 2.8f;
    constexpr float kLands = 3.15f;
    constexpr float kRunEnd = 4.6f;
    eng::AnimationClip& smash = c.AddClip("smash through", kRunEnd, false);
    smash.AddCurve(
        "Smasher", AnimatedProperty::Scale,
        {Smooth(0.0f, 1.0f), Smooth(0.3f, 0.93f), Key(0.45f, 1.08f), Smooth(0.75f, 0.94f),
         Key(0.95f, 1.09f), Smooth(1.3f, 0.92f), Key(1.5f, 1.1f), Smooth(1.95f, 0.88f),
         Key(kBurst, 1.14f), Smooth(2.55f, 1.16f), Smooth(2.75f, 1.12f), Smooth(kLands, 1.0f),
         Smooth(3.25f, 0.95f), Smooth(3.35f, 1.0f)});
    smash.AddCurve("Smasher", AnimatedProperty::Rotation,
                   {Smooth(0.0f, 0.0f), Smooth(0.3f, 4.0f), Key(0.45f, -3.0f), Smooth(0.75f, 3.0f),
                    Key(0.95f, -4.0f), Smooth(1.3f, 5.0f), Key(1.5f, -4.0f), Smooth(1.95f, 7.0f),
                    Key(kBurst, -6.0f), Smooth(2.55f, 0.0f), Smooth(2.75f, 4.0f),
                    Smooth(kLands, -8.0f), Smooth(3.35f, 0.0f), Smooth(kRunEnd, -6.0f)});
    // It leaps out and down onto the floor in front of the chamber, then runs off.
    std::vector<Keyframe> ys{
        Smooth(0.0f, y0),          Smooth(0.3f, y0 + 0.05f),  Key(0.45f, y0),
        Smooth(1.95f, y0 + 0.08f), Key(kBurst, y0),           Smooth(2.55f, y0 + 0.1f),
        Smooth(2.75f, y0),         Smooth(2.95f, y0 + 0.25f), Key(kLands, -0.35f)};
    std::vector<Keyframe> xs{Smooth(0.0f, x0), Smooth(2.75f, x0), Key(kLands, x0 + 0.85f),
                             Smooth(3.35f, x0 + 0.95f), Key(kRunEnd, x0 + 9.2f)};
    for (int hop = 0; hop < 6; ++hop) {
        const float t = 3.35f + 0.2f * static_cast<float>(hop);
        ys.push_back(Smooth(t + 0.1f, -0.35f + 0.14f));
        ys.push_back(Smooth(t + 0.2f, -0.35f));
    }
    smash.AddCurve("Smasher", AnimatedProperty::PositionY, ys)
        .AddCurve("Smasher", AnimatedProperty::PositionX, xs)
        // Out through the frame it is drawn in front of the chamber and the broken glass.
        .AddCurve("Smasher/Behind Glass", AnimatedProperty::RendererEnabled,
                  {Step(0.0f, 1.0f), Step(kLeaves, 0.0f)})
        .AddCurve("Smasher/Out", AnimatedProperty::RendererEnabled,
                  {Step(0.0f, 0.0f), Step(kLeaves, 1.0f)})
        .AddCurve("Broken Glass", AnimatedProperty::RendererEnabled,
                  {Step(0.0f, 0.0f), Step(kBurst, 1.0f)})
        .AddEvent(0.45f, "TriggerGlassThud")
        .AddEvent(0.95f, "TriggerGlassThud")
        .AddEvent(0.95f, "TriggerGlassCrack", 1)
        .AddEvent(1.5f, "TriggerGlassThud")
        .AddEvent(1.5f, "TriggerGlassCrack", 2)
        .AddEvent(kBurst, "TriggerGlassCrack", 3);

    c.AddState("Idle", &idle);
    c.AddState("SmashThrough", &smash);
    c.AddTransition("Idle", "SmashThrough").If("isSmasher").If("smashThrough");
    c.AddTransition("SmashThrough", "Idle").IfNot("smashThrough");
}

const eng::AnimatorController& SmasherController() {
    return ControllerLibrary::Shared("Smasher", BuildSmasherController);
}

// A warning beacon: dark until its loop trigger, then flashing (a glow and its light) until its
// end trigger. The end trigger is taken in any state, so a reset in the menus leaves nothing
// pending for the next burst.
void BuildBeacon(eng::AnimatorController& c, float period, bool doubleFlash) {
    c.AddTrigger("loopWarning");
    c.AddTrigger("endWarning");
    eng::AnimationClip& flash = c.AddClip(c.name() + " flash", period, true);
    std::vector<Keyframe> glow{Smooth(0.0f, 0.0f), Smooth(period * 0.25f, 0.9f),
                               Smooth(period * 0.5f, 0.0f)};
    if (doubleFlash) {
        glow = {Smooth(0.0f, 0.0f), Smooth(period * 0.1f, 0.95f), Smooth(period * 0.22f, 0.1f),
                Smooth(period * 0.34f, 0.95f), Smooth(period * 0.5f, 0.0f)};
    }
    glow.push_back(Smooth(period, 0.0f));
    std::vector<Keyframe> light = glow;
    for (Keyframe& k : light) k.value *= 1.6f;
    flash.AddCurve("Glow", AnimatedProperty::ColorA, glow)
        .AddCurve("Light", AnimatedProperty::LightIntensity, light);
    c.AddState("Off", nullptr);
    c.AddState("Flashing", &flash);
    c.AddTransition("Off", "Flashing").If("loopWarning");
    c.AddAnyStateTransition("Off").If("endWarning").CanTransitionToSelf();
}

// The chamber's amber beacon pulses; the wall beacons flash twice a beat.
const eng::AnimatorController& AlarmBeaconController() {
    return ControllerLibrary::Shared(
        "Alarm Beacon", [](eng::AnimatorController& c) { BuildBeacon(c, 1.0f, false); });
}

const eng::AnimatorController& WallBeaconController() {
    return ControllerLibrary::Shared(
        "Wall Beacon", [](eng::AnimatorController& c) { BuildBeacon(c, 0.7f, true); });
}

// The security camera's recording light blinks.
void BuildCameraController(eng::AnimatorController& c) {
    eng::AnimationClip& blink = c.AddClip("rec blink", 1.2f, true);
    blink.AddCurve("Head/Rec Light", AnimatedProperty::ColorA,
                   {Step(0.0f, 0.9f), Step(0.6f, 0.15f), Step(1.2f, 0.15f)});
    c.AddState("Recording", &blink);
}

const eng::AnimatorController& CameraController() {
    return ControllerLibrary::Shared("Security Camera", BuildCameraController);
}

constexpr const char* kLampLight = "Lamp Light";

// The lamp at rest, or in one of three swings chosen by "randAnim" and played at "randSpeed";
// each swing ends by handing "randAnim" back to 0.
void BuildLampController(eng::AnimatorController& c) {
    c.AddInt("randAnim");
    c.AddFloat("randSpeed", 1.0f);
    c.AddState("Rest", nullptr);
    struct Swing {
        float amplitude, period;
        int swings;
    };
    const Swing swings[3] = {{5.0f, 1.7f, 3}, {9.0f, 1.9f, 4}, {3.0f, 1.2f, 2}};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Swing " + std::to_string(i + 1);
        const float length = swings[i].period * static_cast<float>(swings[i].swings);
        eng::AnimationClip& clip = c.AddClip(name, length, false);
        clip.AddCurve("", AnimatedProperty::Rotation,
                      DampedSwing(swings[i].amplitude, swings[i].period, swings[i].swings))
            .AddEvent(0.0f, "PlayFlickerSound")  // the jolt makes the bulb buzz
            .AddEvent(length, "ResetInt");
        if (i == 1) {
            // The big swing jolts the lamp: its light (the room's "Lamp Light") stutters.
            clip.AddCurve(kLampLight, AnimatedProperty::Active,
                          {Step(0.0f, 1.0f), Step(0.15f, 0.0f), Step(0.22f, 1.0f), Step(0.3f, 0.0f),
                           Step(0.45f, 1.0f)})
                .AddEvent(0.3f, "PlayFlickerSound");
        }
        c.AddState(name, &clip).SpeedParameter("randSpeed");
        c.AddTransition("Rest", name).Equals("randAnim", static_cast<float>(i + 1));
        c.AddTransition(name, "Rest").Equals("randAnim", 0.0f);
    }
}

const eng::AnimatorController& LampController() {
    return ControllerLibrary::Shared("Hanging Lamp", BuildLampController);
}

// One drop: it swells under the catwalk, falls into the puddle and splashes.
void BuildDripController(eng::AnimatorController& c) {
    c.AddTrigger("triggerFx");
    constexpr float kSwell = 0.25f;
    constexpr float kImpactTime = 0.72f;
    constexpr float kEnd = 1.0f;
    eng::AnimationClip& drip = c.AddClip("drip", kEnd, false);
    drip.AddEvent(kImpactTime, "PlayDripSound");
    drip.AddCurve("Drop", AnimatedProperty::RendererEnabled,
                  {Step(0.0f, 1.0f), Step(kImpactTime, 0.0f)})
        .AddCurve("Drop", AnimatedProperty::Scale, {Smooth(0.0f, 0.2f), Smooth(kSwell, 1.0f)})
        // Falling faster and faster: the keys follow the drop's fall under gravity.
        .AddCurve("Drop", AnimatedProperty::PositionY,
                  {Key(kSwell, kDripFall), Key(0.45f, kDripFall - 0.2f),
                   Key(0.6f, kDripFall - 0.64f), Key(kImpactTime, 0.04f)});
    const float side[2] = {-1.0f, 1.0f};
    for (int i = 0; i < 2; ++i) {
        const std::string path = i == 0 ? "Splash A" : "Splash B";
        drip.AddCurve(path, AnimatedProperty::RendererEnabled,
                      {Step(0.0f, 0.0f), Step(kImpactTime, 1.0f), Step(kEnd, 0.0f)})
            .AddCurve(path, AnimatedProperty::PositionX,
                      {Key(kImpactTime, 0.0f), Key(kEnd, side[i] * (0.22f + 0.04f * i))})
            .AddCurve(path, AnimatedProperty::PositionY,
                      {Key(kImpactTime, 0.02f), Smooth(0.84f, 0.17f - 0.03f * i), Key(kEnd, 0.0f)})
            .AddCurve(path, AnimatedProperty::ColorA, {Key(kImpactTime, 1.0f), Key(kEnd, 0.0f)});
    }
    c.AddState("Still", nullptr);
    c.AddState("Drip", &drip);
    c.AddTransition("Still", "Drip").If("triggerFx");
    c.AddTransition("Drip", "Still").ExitTime(1.0f);
}

const eng::AnimatorController& DripController() {
    return ControllerLibrary::Shared("Puddle Drip", BuildDripController);
}

// ---- the intro ---------------------------------------------------------------------------------

void BuildSmasher(eng::Scene& scene, eng::GameObject& root, const ChamberFrame& frame,
                  IntroManager& intro) {
    eng::GameObject& rig = AddObject(scene, "Smasher Rig", &root, frame.foot, frame.scale);
    eng::Animator& animator = rig.AddComponent<eng::Animator>();
    animator.controller = &SmasherController();
    Source(rig, nullptr, 0.9f, false);
    IntroEvents& events = rig.AddComponent<IntroEvents>();
    events.introGlassThudSounds = {&eng::AudioLibrary::Get("sfx.wall.hit")};
    events.introGlassCrackSounds = {&eng::AudioLibrary::Get("sfx.wall.crack"),
                                    &eng::AudioLibrary::Get("sfx.wall.crack"),
                                    &eng::AudioLibrary::Get("sfx.glass.smash")};

    // Behind the glass (order 20 in the chamber) and in front of the wanderers (2 to 13) while
    // inside, in front of everything of the chamber once out.
    eng::GameObject& smasher = AddObject(scene, "Smasher", &rig, kSmasherFeet);
    eng::SpriteRenderer& inside =
        AddSprite(AddObject(scene, "Behind Glass", &smasher, {}), "room.smasher", "Chamber", 15);
    eng::SpriteRenderer& out =
        AddSprite(AddObject(scene, "Out", &smasher, {}), "room.smasher", "Chamber", 26);
    out.enabled = false;

    eng::SpriteRenderer& broken =
        AddSprite(AddObject(scene, "Broken Glass", &rig, {}), "room.glass.broken", "Chamber", 23);
    broken.enabled = false;
    eng::SpriteRenderer& smallCrack = AddSprite(AddObject(scene, "Small Crack", &rig, kImpact),
                                                "room.glass.crack1", "Chamber", 24);
    eng::SpriteRenderer& medCrack = AddSprite(AddObject(scene, "Medium Crack", &rig, kImpact),
                                              "room.glass.crack2", "Chamber", 25);
    smallCrack.enabled = false;
    medCrack.enabled = false;

    intro.enemySmasherAnims = &animator;
    intro.smasherTransform = &smasher.transform();
    intro.enemySmasherSprites = {&inside, &out};
    intro.smallCrackSpriteRend = &smallCrack;
    intro.medCrackSpriteRend = &medCrack;
}

// Shards burst from where the last blow landed, tumble and fall to the floor.
eng::ParticleSystem& BuildGlassShards(eng::Scene& scene, eng::GameObject& root,
                                      const ChamberFrame& frame) {
    eng::GameObject& go = AddObject(scene, "Glass Shards", &root, frame.At(kImpact));
    eng::ParticleSystem& ps = AddBurst(go, "room.glassshard", 70, 0.1f, 80);
    ps.main.startLifetime = {0.9f, 1.6f};
    ps.main.startSpeed = {1.5f, 6.0f};
    ps.main.startSize = {0.1f, 0.34f};
    ps.main.startRotation = {0.0f, 360.0f};
    ps.main.startColor = {Color{0.8f, 0.95f, 1.0f, 0.9f}, Color::White()};
    ps.main.gravity = 11.0f;
    ps.shape.type = eng::ParticleSystem::ShapeType::Circle;
    ps.shape.radius = 1.2f * frame.scale;
    ps.rotationOverLifetime.enabled = true;
    ps.rotationOverLifetime.angularVelocity = {-540.0f, 540.0f};
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.SetKeys(
        {{0.0f, Color::White()}, {0.7f, Color::White()}, {1.0f, Color{1, 1, 1, 0}}});
    return ps;
}

// A flashing beacon: its object carries the animator and the glass listener's actions; the glow
// and the light it casts are its children.
eng::GameObject& Beacon(eng::Scene& scene, eng::GameObject& root, std::string name, Vec2 at,
                        const eng::AnimatorController& controller, Color colour) {
    eng::GameObject& go = AddObject(scene, std::move(name), &root, at);
    go.AddComponent<eng::Animator>().controller = &controller;
    eng::SpriteRenderer& glow =
        AddSprite(AddObject(scene, "Glow", &go, {}, 0.45f), "fx.glow", "Effects", 2, colour);
    glow.color.a = 0.0f;
    AddPointLight(AddObject(scene, "Light", &go, {}), colour, 0.0f, 0.2f, 2.6f);
    return go;
}

void AddLoopedAnim(eng::GameObject& beacon) {
    PlayLoopedAnim& loop = beacon.AddComponent<PlayLoopedAnim>();
    loop.loopAnimTriggerString = "loopWarning";
    loop.endAnimTriggerString = "endWarning";
}

AlarmAudioTrigger& BuildAlarms(eng::Scene& scene, eng::GameObject& root,
                               const ChamberFrame& frame) {
    // The chamber's own beacon sounds the alarm and flashes amber...
    eng::GameObject& alarm = Beacon(scene, root, "Alarm", frame.At(kBeacon),
                                    AlarmBeaconController(), Color::Hex(0xf4a261));
    Source(alarm, &eng::AudioLibrary::Get("sfx.alarm.loop"), MixLevels::kAlarmVolume, true);
    AlarmAudioTrigger& trigger = alarm.AddComponent<AlarmAudioTrigger>();
    AddLoopedAnim(alarm);
    alarm.AddComponent<SmashGlassListener>();
    // ...and the red beacons on the outer wall join in.
    for (int i = 0; i < 2; ++i) {
        eng::GameObject& beacon =
            Beacon(scene, root, "Warning Light " + std::to_string(i + 1), kWallBeacons[i],
                   WallBeaconController(), Color::Hex(0xe63946));
        // Its lens shows dimly while it is off.
        AddSprite(AddObject(scene, "Lens", &beacon, {}, 0.14f), "fx.glow", "Wall", 6,
                  Color::Hex(0xe63946, 0.7f));
        AddLoopedAnim(beacon);
        beacon.AddComponent<SmashGlassListener>();
    }
    return trigger;
}

SecurityCamMovement& BuildCamera(eng::Scene& scene, eng::GameObject& root, std::string name,
                                 Vec2 at, bool watchesGlass) {
    eng::GameObject& mount = AddObject(scene, std::move(name), &root, at);
    // The motor's whirr.
    Source(mount, &eng::AudioLibrary::Get("sfx.camera.motor"), MixLevels::kCameraMotorVolume, true);
    mount.AddComponent<eng::Animator>().controller = &CameraController();
    eng::GameObject& head = AddObject(scene, "Head", &mount, {});
    AddSprite(head, "room.securitycam", "Wall", 5);
    // Over the recording lamp painted on the camera's side.
    AddSprite(AddObject(scene, "Rec Light", &head, {0.3f, 0.12f}, 0.09f), "fx.glow", "Effects", 1,
              Color::Hex(0xe63946));
    SecurityCamMovement& camera = mount.AddComponent<SecurityCamMovement>();
    camera.camRotationTransform = &head.transform();
    camera.disableAnimsOnPlay = watchesGlass;
    return camera;
}

// ---- the room's loops
// ----------------------------------------------------------------------------

HangingLightAnims* BuildLampSwing(eng::GameObject* lamp) {
    if (!lamp) {
        eng::Log::Warning("set piece: the room has no hanging lamp to swing");
        return nullptr;
    }
    lamp->AddComponent<eng::Animator>().controller = &LampController();
    // Every swing starts with a buzz of the bulb; the big one also makes the light stutter (the
    // lamp has no hum to pause).
    LightsAudioController& sounds = lamp->AddComponent<LightsAudioController>();
    sounds.lightFlickerSource = &Source(*lamp, nullptr, 0.6f, false);
    return &lamp->AddComponent<HangingLightAnims>();
}

LiveWireRandomSpark& BuildLiveWire(eng::Scene& scene, eng::GameObject& root) {
    eng::GameObject& wire = AddObject(scene, "Live Wire", &root, kWireMount);
    Source(wire, nullptr, 1.0f, false);
    AddSprite(AddObject(scene, "Cable", &wire, {}), "room.wire", "Wall", 4);
    eng::GameObject& tip = AddObject(scene, "Tip", &wire, kWireTip);
    LiveWireRandomSpark& spark = wire.AddComponent<LiveWireRandomSpark>();
    // The spark light's intensity sets the range of the sparks (half to twice this); the glow
    // on the room follows at three quarters of the spark.
    spark.sparkLight = &AddPointLight(tip, Color::White(), 0.5f, 0.05f, 0.9f);
    spark.ambientLight =
        &AddPointLight(AddObject(scene, "Room Glow", &tip, {}), Color::White(), 1.0f, 0.3f, 2.6f);
    // Electric blue, pale cyan, lab white and a hot yellow.
    spark.sparkRandColour = {Color::Hex(0x4cc9f0), Color::Hex(0x9fe8ff), Color::Hex(0xe8edf2),
                             Color::Hex(0xf2c14e)};

    eng::ParticleSystem& ps = AddBurst(tip, "fx.spark", 6, 0.05f, 24);
    ps.main.startLifetime = {0.12f, 0.35f};
    ps.main.startSpeed = {1.5f, 4.0f};
    ps.main.startSize = {0.08f, 0.22f};
    ps.main.gravity = 7.0f;
    // Spat downwards from the frayed end.
    ps.shape.type = eng::ParticleSystem::ShapeType::Cone;
    ps.shape.rotation = -90.0f;
    ps.shape.angle = 70.0f;
    ps.sizeOverLifetime.enabled = true;
    ps.renderer.additive = true;
    ps.renderer.sortingOrder = 23;
    spark.sparkParticles = &ps;
    return spark;
}

PuddleDripController& BuildPuddle(eng::Scene& scene, eng::GameObject& root) {
    eng::GameObject& puddle = AddObject(scene, "Puddle", &root, kPuddle);
    puddle.AddComponent<eng::Animator>().controller = &DripController();
    Source(puddle, nullptr, 0.8f, false);
    puddle.AddComponent<DripAudioTrigger>();
    AddSprite(AddObject(scene, "Pool", &puddle, {}), "room.puddle", "Room", 2);
    const Color water{0.75f, 0.88f, 1.0f, 1.0f};
    AddSprite(AddObject(scene, "Drop", &puddle, {0.0f, kDripFall}, 0.8f), "fx.droplet", "Room", 3,
              water)
        .enabled = false;
    for (const char* name : {"Splash A", "Splash B"})
        AddSprite(AddObject(scene, name, &puddle, {}, 0.45f), "fx.droplet", "Room", 3, water)
            .enabled = false;
    return puddle.AddComponent<PuddleDripController>();
}

GlobalLightSwitcher& BuildGlobalLights(eng::Scene& scene, eng::GameObject& root) {
    eng::GameObject& lighting = AddObject(scene, "Room Lighting", &root, {});
    auto global = [&](const char* name, Color colour, float intensity, bool on) {
        eng::Light2D& light = AddObject(scene, name, &lighting, {}).AddComponent<eng::Light2D>();
        light.type = eng::Light2D::Type::Global;
        light.color = colour;
        light.intensity = intensity;
        light.enabled = on;
        return &light;
    };
    GlobalLightSwitcher& switcher = lighting.AddComponent<GlobalLightSwitcher>();
    switcher.globalLightMenus = global("Menu Light", kMenuLight, 1.0f, true);
    switcher.globalLightDefault = global("Emergency Light", kEmergencyLight, 1.0f, false);
    return switcher;
}

}  // namespace

void BuildSetPiece(SceneRefs& refs) {
    eng::Scene& scene = *refs.scene;
    eng::GameObject& root = scene.CreateObject("Set Piece");

    // Built in the order in which they hear the burst: the alarm and the beacons, the cameras,
    // then the lighting.
    eng::GameObject* introObject = scene.Find("Intro Manager");
    IntroManager* intro = introObject ? introObject->GetComponent<IntroManager>() : nullptr;
    if (intro && refs.chamberGlass) {
        const ChamberFrame frame = FrameOf(*refs.chamberGlass);
        intro->glassSpriteRend = refs.chamberGlass;
        BuildSmasher(scene, root, frame, *intro);
        BuildWanderers(scene, root, frame.foot, frame.scale);
        intro->glassSmashPS = &BuildGlassShards(scene, root, frame);
        refs.alarm = &BuildAlarms(scene, root, frame);
        const Vec2 glassCentre = frame.At(kOpeningCentre);
        refs.glassCamera = &BuildCamera(
            scene, root, "Security Camera",
            glassCentre - Vec2{1.0f, 0.0f}.Rotated(kFocusDegrees) * kCameraToGlass, true);
    } else {
        eng::Log::Error("set piece: no intro manager or no chamber glass; the glass cannot burst");
    }
    refs.roomCamera = &BuildCamera(scene, root, "Security Camera Room", kRoomCamera, false);
    refs.lightSwitcher = &BuildGlobalLights(scene, root);

    refs.lampSwing = BuildLampSwing(refs.hangingLamp);
    refs.liveWire = &BuildLiveWire(scene, root);
    refs.puddle = &BuildPuddle(scene, root);
}

}  // namespace content
