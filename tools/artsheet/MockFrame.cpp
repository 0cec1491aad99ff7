/*
 * Paints two still frames in software, one of play and one of the menu. Stage turns world
 * positions into frame pixels through its camera and hands each sprite to Blitter at once, so
 * there is no depth sorting: the order of calls is the order of layers, and later sprites cover
 * earlier ones. Room, Props, Chamber, Creature and Player place groups of sprites through Put,
 * which applies the camera and room light. The interface goes on last through Ui and Label, which
 * work in frame pixels and skip both. Player also hands back the muzzle position and aim, so it
 * must run before the muzzle effects.
 */
#include "tools/artsheet/MockFrame.h"

#include <cmath>
#include <string>

#include "content/WorldLayout.h"
#include "content/art/Palette.h"
#include "content/art/Rig.h"
#include "platform/render/SpriteLibrary.h"
#include "tools/artsheet/Blitter.h"
#include "tools/artsheet/LabelFont.h"

using eng::Color;
using eng::Vec2;

namespace {

constexpr int kWidth = MockFrame::kWidth;
constexpr int kHeight = MockFrame::kHeight;

// Callers fill this by position, as in {scale, degrees, tint, additive}, so reordering the fields
// would silently change what their numbers mean.
struct Look {
    float scale = 1.0f;
    float degrees = 0.0f;
    Color tint = Color::White();
    bool additive = false;
};

// The frame seen through a camera at `centre` showing `lens` units above and below it, under
// the room's global `light`.
class Stage {
  public:
    // The lens is half the visible height, so a frame 1080 pixels high with a lens of 5 gets 108
    // pixels per unit. The frame is held by reference and must outlive the stage.
    Stage(eng::Image& frame, Vec2 centre, float lens, Color light)
        : frame_(frame), centre_(centre), ppu_(kHeight / (2.0f * lens)), light_(light) {}

    // A world sprite with its pivot at `world`.
    void Put(const char* name, Vec2 world, Look look = {}) {
        const eng::Sprite& s = eng::SpriteLibrary::Get(name);
        Blitter::Placement p;
        // World y grows upwards and pixel y downwards, hence the minus in the second line.
        p.at = {kWidth * 0.5f + (world.x - centre_.x) * ppu_,
                kHeight * 0.5f - (world.y - centre_.y) * ppu_};
        // The sprite's pivot is a fraction measured from its bottom left, while Placement wants
        // pixels from the top left. A pivot of (0.5, 0) on a 100x200 sprite becomes (50, 200).
        p.pivot = {s.pivot().x * s.widthPx(), (1.0f - s.pivot().y) * s.heightPx()};
        // Brings the sprite's own density to that of the frame: at 108 pixels per unit, a sprite
        // painted at 216 is drawn at half size.
        p.scale = ppu_ / s.pixelsPerUnit() * look.scale;
        p.degrees = look.degrees;
        // Added sprites keep their own tint, so the room light does not dim glows and sparks.
        p.tint = look.additive ? look.tint : look.tint * light_;
        p.additive = look.additive;
        Blitter::Draw(frame_, s.image(), p);
    }
    // An interface sprite centred on canvas pixel `at` (from the top left).
    void Ui(const char* name, Vec2 at, Color tint = Color::White(), float scale = 1.0f) {
        const eng::Sprite& s = eng::SpriteLibrary::Get(name);
        Blitter::Placement p;
        p.at = at;
        p.tint = tint;
        p.pivot = {s.widthPx() * 0.5f, s.heightPx() * 0.5f};
        // Here the scale is in canvas pixels per sprite pixel; the lens has no part in it.
        p.scale = scale;
        Blitter::Draw(frame_, s.image(), p);
    }

  private:
    eng::Image& frame_;
    Vec2 centre_;
    float ppu_;
    Color light_;
};

// The room's fixed pieces where content/RoomContent.cpp puts them.
void Room(Stage& stage) {
    stage.Put("room.backwall", {0.0f, 0.0f});
    stage.Put("room.floor", {0.0f, layout::kFloorTop});
    stage.Put("room.outerwall", {0.0f, layout::kOuterWallBottom});
}

void Props(Stage& stage) {
    stage.Put("room.securitycam", {2.4f, 4.0f}, {1.0f, -20.0f});
    stage.Put("room.puddle", {0.8f, -3.3f});
    stage.Put("room.wire", {9.6f, 5.45f});
    stage.Put("room.lamp", {-1.5f, 5.55f}, {1.0f, 4.0f});
}

void Chamber(Stage& stage, bool broken) {
    const float x = (layout::kChamberLeft + layout::kChamberRight) * 0.5f;
    stage.Put("room.chamber", {x, layout::kFloorTop - 0.2f});
    stage.Put("room.console", {layout::kChamberLeft - 0.9f, layout::kFloorTop - 0.1f});
    // Only the broken pane is drawn here. The menu passes false and puts the intact pane itself,
    // after the figures that stand behind it.
    if (broken) stage.Put("room.glass.broken", {x, layout::kFloorTop - 0.2f});
}

Vec2 Dir(float radians) {
    return {std::cos(radians), std::sin(radians)};
}
float Degrees(float radians) {
    return radians * 57.29578f;
}
float AngleOf(Vec2 v) {
    return std::atan2(v.y, v.x);
}
// The rotation that turns a limb painted hanging down to point along `radians`.
float LimbTurn(float radians) {
    // Pointing straight down is -90 degrees and needs no turn; pointing right is 0 and needs 90
    // counter-clockwise.
    return Degrees(radians) + 90.0f;
}

// An arm from `shoulder` whose palm reaches `palm`, elbow bent downwards.
void Arm(Stage& stage, Vec2 shoulder, Vec2 palm, Color skin, bool handOnly, bool armOnly) {
    const float l1 = art::rig::kUpperArmLength, l2 = art::rig::kLowerArmLength;
    Vec2 wrist = palm;
    float upper = 0.0f, lower = 0.0f;
    Vec2 elbow;
    // The wrist depends on the lower arm's angle, since the palm sits at an offset from it, and
    // that angle depends on the wrist. The loop starts with the wrist at the palm and refines both
    // over four passes.
    for (int i = 0; i < 4; ++i) {
        const Vec2 d = wrist - shoulder;
        // The lower limit avoids dividing by zero below. The upper one keeps the elbow slightly
        // bent when the target is at or beyond full reach.
        const float len = std::fmin(std::fmax(d.Length(), 1e-3f), (l1 + l2) * 0.999f);
        // The law of cosines gives the angle at the shoulder between the upper arm and the line to
        // the wrist. With both lengths 1 and the wrist 1 away, the cosine is 0.5 and the bend 60
        // degrees.
        const float bend =
            std::acos(std::fmin(1.0f, (l1 * l1 + len * len - l2 * l2) / (2.0f * l1 * len)));
        // Subtracting the bend puts the elbow below the line for an arm reaching right: a
        // direction of 0 and a bend of 60 point the upper arm at -60.
        upper = AngleOf(d) - bend;
        elbow = shoulder + Dir(upper) * l1;
        lower = AngleOf(wrist - elbow);
        // Stepping back from the palm by the turned offset comes last in each pass, so the hand,
        // drawn with the same turn, has its palm exactly on the target. Any remaining error falls
        // between elbow and wrist.
        wrist = palm - art::rig::kPalm.Rotated(LimbTurn(lower));
    }
    if (!handOnly) {
        stage.Put("player.arm.upper", shoulder, {1.0f, LimbTurn(upper)});
        stage.Put("player.arm.lower", elbow, {1.0f, LimbTurn(lower)});
    }
    // The hand is drawn over the lower arm. The two flags let a caller split the arm into separate
    // calls and put something between arm and hand.
    if (!armOnly) stage.Put("player.hand", wrist, {1.0f, LimbTurn(lower), skin});
}

void Player(Stage& stage, Vec2& muzzle, float& aimDegrees) {
    const Color skin = Color::Hex(0xf1c27d), hair = Color::Hex(0x5a3825);
    const Vec2 feet = layout::kPlayerFeet;
    const Vec2 hip = feet + Vec2{0.0f, art::rig::kHipHeight};
    const Vec2 shoulder = hip + art::rig::kShoulder;
    aimDegrees = 4.0f;
    const Vec2 grip = shoulder + Vec2{0.30f, -0.16f};
    // The rifle turns about the grip, so its muzzle and support points must turn by the same angle
    // to stay on the sprite.
    muzzle = grip + art::rig::kRifle.muzzle.Rotated(aimDegrees);
    const Vec2 support = grip + art::rig::kRifle.support.Rotated(aimDegrees);
    const auto leg = [&](Vec2 at, float degrees) {
        stage.Put("player.leg", at, {1.0f, degrees});
        // Follows the leg's swing to its lower end. The shoe is put there without a turn, so it
        // stays level at any leg angle.
        const Vec2 ankle = at + Vec2{0.0f, -art::rig::kLegLength}.Rotated(degrees);
        stage.Put("player.shoe", ankle);
    };
    const Vec2 backShoulder = shoulder + Vec2{-0.06f, 0.0f};
    // The far arm goes behind the body without its hand. The hand follows after the rifle, so that
    // it closes over the weapon.
    Arm(stage, backShoulder, support, skin, false, true);
    leg(hip + art::rig::kHipBack, -9.0f);
    stage.Put("player.torso", hip);
    leg(hip + art::rig::kHipFront, 12.0f);
    stage.Put("player.head", hip + art::rig::kNeck, {1.0f, 0.0f, skin});
    stage.Put("player.hair", hip + art::rig::kNeck, {1.0f, 0.0f, hair});
    stage.Put("weapon.rifle", grip, {1.0f, aimDegrees});
    // Must get the same shoulder and target as the earlier call, or the hand would not meet its
    // arm.
    Arm(stage, backShoulder, support, skin, true, false);
    Arm(stage, shoulder, grip, skin, false, false);
}

// A creature's parts, back to front, the way content/art/Rig.h joins them.
void Creature(Stage& stage, Vec2 feet, float scale, Color body, Color secondary, float stride,
              bool usd, float armDegrees = 0.0f) {
    namespace rig = art::rig;
    // Every joint offset is multiplied by the same scale as the sprites, so the parts stay joined
    // at any size.
    const Vec2 centre = feet + Vec2{0.0f, rig::kBodyHeight * scale};
    // The limbs on the far side get 80% of the body colour, which sets them apart from the near
    // ones.
    const Color shade = body * Color{0.8f, 0.8f, 0.8f, 1.0f};
    const char* leg = usd ? "enemyusd.leg" : "enemy.leg";
    // The far arm is drawn before everything else and the near one after everything else. It is
    // turned 20 degrees further, so -150 for the near arm gives -130 here.
    if (usd)
        stage.Put("enemyusd.arm", centre + rig::kUsdShoulderBack * scale,
                  {scale, armDegrees + 20.0f, shade});
    // The legs swing by opposite angles; a negative stride swaps which one is forward.
    stage.Put(leg, centre + rig::kEnemyHipBack * scale, {scale, -stride, shade});
    stage.Put(leg, centre + rig::kEnemyHipFront * scale, {scale, stride, body});
    stage.Put(usd ? "enemyusd.spikes" : "enemy.spikes", centre, {scale, 0.0f, secondary});
    stage.Put(usd ? "enemyusd.body" : "enemy.body", centre, {scale, 0.0f, body});
    stage.Put("enemy.mouth", centre + rig::kMouth * scale, {scale});
    stage.Put("enemy.eyes", centre + rig::kEyes * scale, {scale, 0.0f, secondary});
    if (usd)
        stage.Put("enemyusd.arm", centre + rig::kUsdShoulderFront * scale,
                  {scale, armDegrees, body});
}

// Writes `text` centred on `at`.
void Label(eng::Image& frame, const LabelFont& font, int size, const char* text, Vec2 at, Color c) {
    // Write takes the top edge, so the text is raised by about half its line height: size 52 at y
    // = 60 starts at 27. LabelFont does not expose its size, so the caller has to pass the
    // matching one.
    font.Write(frame, text, static_cast<int>(at.x), static_cast<int>(at.y - size * 0.62f), c, true,
               true);
}

// The HUD where content/ControlsContent.cpp lays it out on a 1920x1080 canvas, tinted the same.
void Hud(Stage& stage, eng::Image& frame, const MockFrame::Fonts& fonts) {
    using namespace art::palette;
    stage.Ui("ui.ammo", {76.0f, 60.0f});
    fonts.hud.Write(frame, "12", 178, 28, kLabWhite, false, true);
    fonts.hud.Write(frame, "/", 240, 28, kLabWhite, false, true);
    fonts.hud.Write(frame, "3", 268, 28, kLabWhite, false, true);
    // Four empty hearts are laid down first, then two full ones cover those at x = 78 and 138,
    // showing two of four.
    for (int i = 0; i < 4; ++i) stage.Ui("ui.heart.empty", {78.0f + 60.0f * i, 132.0f});
    for (int i = 0; i < 2; ++i) stage.Ui("ui.heart", {78.0f + 60.0f * i, 132.0f});
    Label(frame, fonts.hud, 52, "00:42:17", {kWidth * 0.5f, 60.0f}, kLabWhite);
    Label(frame, fonts.hud, 52, "12 450", {1640.0f, 60.0f}, kLabWhite);
    stage.Ui("ui.coin", {1500.0f, 60.0f});
    Label(frame, fonts.small, 46, "kills 37", {1660.0f, 126.0f}, kLabWhite);
    stage.Ui("ui.pause", {1850.0f, 60.0f});
    Label(frame, fonts.shout, 72, "DANGER!", {kWidth * 0.5f, 210.0f}, kAlarm);
    stage.Ui("ui.slider.track", {123.0f, 732.0f});
    stage.Ui("ui.slider.handle", {123.0f, 683.0f}, kHazard);
    // Each button goes before its caption, which would otherwise be hidden under it.
    stage.Ui("ui.button.fire", {1722.0f, 882.0f}, kAlarm);
    Label(frame, fonts.hud, 64, "FIRE", {1722.0f, 882.0f}, kLabWhite);
    stage.Ui("ui.button.reload", {1327.0f, 882.0f}, kHazard);
    Label(frame, fonts.label, 36, "RELOAD", {1327.0f, 882.0f}, kSteelDark);
    stage.Ui("ui.button.use", {710.0f, 972.0f}, kAmber);
    stage.Ui("ui.grenade", {664.0f, 972.0f});
    Label(frame, fonts.hud, 54, "USE", {750.0f, 972.0f}, kWhite);
}

}  // namespace

eng::Image MockFrame::Compose(const Fonts& fonts, int crackStage, bool alarm) {
    eng::Image frame(kWidth, kHeight);
    Blitter::Fill(frame, 0, 0, kWidth, kHeight, Color::Black());
    // Multiplies the tint of every sprite that is not additive: under alarm, a white one comes out
    // as 255, 204, 189.
    const Color light = alarm ? Color{1.0f, 0.80f, 0.74f, 1.0f} : Color::White();
    Stage stage(frame, layout::kGameplayCamera, layout::kGameplayLens, light);

    Room(stage);
    // Put before the crack at the same point, so the crack's edges lie over the view outside.
    if (crackStage >= 2) stage.Put("room.outside", layout::kCrackCentre);
    // The stage number becomes part of the sprite's name and is not checked here, so the library
    // needs a sprite for each value passed in.
    const std::string crack = "room.crack" + std::to_string(crackStage);
    stage.Put(crack.c_str(), layout::kCrackCentre);
    stage.Put("room.catwalk", {0.0f, layout::kCatwalkY});
    Chamber(stage, true);
    Props(stage);
    stage.Put("fx.bloodsplat", {3.4f, -2.35f}, {0.9f, 20.0f, Color::Hex(0x2f5a2a)});

    using art::palette::kCyan;
    using art::palette::kMagenta;
    using art::palette::kOrange;
    using art::palette::kToxic;
    using art::palette::kViolet;
    const float usd = layout::kUsdScale;
    // Creatures go on from the catwalk through lanes 0, 1 and 2, so where they overlap, those in a
    // later lane cover those in an earlier one.
    Creature(stage, {-5.3f, layout::kCatwalkY}, usd, kOrange, kViolet, 6.0f, true, -150.0f);
    Creature(stage, {10.6f, layout::kCatwalkY}, usd * 0.95f, kCyan, kMagenta, -8.0f, true);
    const float* lane = layout::kLaneScale;
    Creature(stage, {1.6f, layout::kLaneFeetY[0]}, lane[0], kMagenta, kCyan, 10.0f, false);
    Creature(stage, {6.8f, layout::kLaneFeetY[0]}, lane[0] * 1.05f, kOrange, kToxic, -6.0f, false);
    Creature(stage, {-1.2f, layout::kLaneFeetY[1]}, lane[1], kToxic, kMagenta, -12.0f, false);
    Creature(stage, {3.9f, layout::kLaneFeetY[1]}, lane[1] * 0.95f, kViolet, kOrange, 8.0f, false);
    Creature(stage, {7.4f, layout::kLaneFeetY[2]}, lane[2], kCyan, kToxic, 12.0f, false);

    Vec2 muzzle;
    float aim = 0.0f;
    // Comes after the creatures, so the player covers them, and fills in the muzzle and aim used
    // just below.
    Player(stage, muzzle, aim);
    const Color flash{1.0f, 0.85f, 0.5f, 1.0f};
    stage.Put("fx.glow", muzzle, {0.55f, 0.0f, Color{1.0f, 0.7f, 0.3f, 0.8f}, true});
    // Turned by the aim so that the flash follows the barrel; the round glow needs no turn.
    stage.Put("fx.muzzle", muzzle, {0.8f, aim, flash, true});
    stage.Put("fx.glow", {-1.0f, 5.45f - 1.41f},
              {1.6f, 0.0f, Color{1.0f, 0.85f, 0.6f, 0.35f}, true});
    // Three sparks trail right and down from below the wire at x = 9.6, turned by -60, -85 and
    // -110 degrees.
    for (int i = 0; i < 3; ++i)
        stage.Put("fx.spark", {9.6f + 0.12f * i, 3.55f - 0.1f * i},
                  {0.6f, -60.0f - 25.0f * i, Color{1.0f, 0.9f, 0.5f, 1.0f}, true});
    if (crackStage == 3)
        stage.Put("fx.glow", layout::kCrackCentre,
                  {1.4f, 0.0f, Color{0.5f, 0.6f, 1.0f, 0.3f}, true});
    // Comes last so that neither the scene nor its glows cover the interface.
    Hud(stage, frame, fonts);
    return frame;
}

eng::Image MockFrame::ComposeMenu(const Fonts& fonts) {
    eng::Image frame(kWidth, kHeight);
    Blitter::Fill(frame, 0, 0, kWidth, kHeight, Color::Black());
    // The calm blue-grey light of the menus, closer on the chamber.
    Stage stage(frame, layout::kMenuCamera, layout::kMenuLens, Color{0.78f, 0.85f, 0.97f, 1.0f});
    Room(stage);
    stage.Put("room.catwalk", {0.0f, layout::kCatwalkY});
    Chamber(stage, false);
    // The smasher and two wanderers drift behind the intact glass.
    using namespace art::palette;
    const float x = (layout::kChamberLeft + layout::kChamberRight) * 0.5f;
    // The figures go on before the glass, and the props and player after it, which places the
    // first behind the pane and the others in front.
    stage.Put("room.smasher", {x + 0.9f, layout::kFloorTop + 0.2f});
    Creature(stage, {x - 1.4f, layout::kFloorTop + 0.25f}, 0.7f, kToxic, kMagenta, 8.0f, false);
    Creature(stage, {x - 0.3f, layout::kFloorTop + 0.35f}, 0.55f, kCyan, kOrange, -6.0f, false);
    stage.Put("room.glass", {x, layout::kFloorTop - 0.2f});
    Props(stage);
    stage.Put("fx.glow", {-1.5f, 4.4f}, {1.6f, 0.0f, Color{1.0f, 0.85f, 0.6f, 0.35f}, true});
    // Player needs somewhere to write these, but the menu shows no shot and does not read them.
    Vec2 muzzle;
    float aim = 0.0f;
    Player(stage, muzzle, aim);
    stage.Ui("ui.logo", {kWidth * 0.5f, 190.0f});
    stage.Ui("ui.button", {kWidth * 0.5f, 930.0f}, kHazard);
    Label(frame, fonts.hud, 52, "PLAY", {kWidth * 0.5f, 930.0f}, kSteelDark);
    stage.Ui("ui.coin", {1690.0f, 64.0f});
    Label(frame, fonts.hud, 52, "1 250", {1800.0f, 64.0f}, kLabWhite);
    return frame;
}
