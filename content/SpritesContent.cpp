#include "content/SceneParts.h"
#include "content/WorldLayout.h"
#include "content/art/Bounds.h"
#include "content/art/Canvas.h"
#include "content/art/Chamber.h"
#include "content/art/PaintedSprite.h"
#include "content/art/Painters.h"
#include "platform/render/SpriteLibrary.h"

namespace content {

namespace {

using eng::Vec2;
using Painter = void (*)(art::Canvas&);
using TintedPainter = void (*)(art::Canvas&, eng::Color);

// A world sprite covering `extent` (scene units around its pivot, which is the origin of its
// painter), painted at `pixelsPerUnit`.
void World(const char* name, art::Bounds extent, Painter paint,
           float pixelsPerUnit = layout::kPixelsPerUnit) {
    art::RegisterPainted(name, extent, pixelsPerUnit, paint);
}

// A tinted part, painted light grey for the renderer's tint.
void Tinted(const char* name, art::Bounds extent, TintedPainter paint) {
    art::RegisterPainted(name, extent, layout::kPixelsPerUnit,
                         [paint](art::Canvas& canvas) { paint(canvas, eng::Color::White()); });
}

// An interface sprite of `width` x `height` canvas pixels, painted in pixels about its centre.
void Interface(const char* name, int width, int height, Painter paint) {
    eng::SpriteLibrary::Register(name, width, height, {0.5f, 0.5f}, layout::kPixelsPerUnit,
                                 [paint](eng::Image& image) {
                                     art::Canvas canvas(image, 1.0f, {0.5f, 0.5f});
                                     paint(canvas);
                                 });
}

art::Bounds Box(float left, float right, float bottom, float top) {
    return {{left, bottom}, {right, top}};
}

}  // namespace

// Every sprite of the game, with the extent each covers around its pivot, sized so that the
// room comes out at scale 1 where content/RoomContent.cpp puts it. The full-width room pieces
// are 27 units wide and painted in world units: the back wall stands on layout::kFloorTop,
// the floor hangs from it, the outer wall stands on layout::kOuterWallBottom and the catwalk's
// top edge is its deck at layout::kCatwalkY. The crack stages, the outside view and the escape
// mask are centred on layout::kCrackCentre (the outside and the mask frame the same hole); the
// chamber, its glass and the broken glass share one canvas standing on its bottom centre, and
// the glass cracks pivot where the smasher's blows land (content/art/Chamber.h). The
// back wall and the floor are painted at half resolution to keep memory down.
void RegisterSprites() {
    using namespace art;
    const float kHalfRes = layout::kPixelsPerUnit * 0.5f;

    // Deep enough for the tallest view, 4:3, whose lens shows more height than 16:9, and wide
    // enough for the home screen's framing on the chamber at 21:9.
    constexpr float kRoomHalfWidth = 17.0f;
    World("room.backwall", Box(-kRoomHalfWidth, kRoomHalfWidth, layout::kFloorTop, 7.4f),
          PaintBackWall, kHalfRes);
    World("room.floor", Box(-kRoomHalfWidth, kRoomHalfWidth, -7.4f, 0.0f), PaintFloor, kHalfRes);
    World("room.outerwall", Box(-kRoomHalfWidth, kRoomHalfWidth, 0.0f, 4.4f), PaintOuterWall);
    World("room.crack1", Box(-0.8f, 0.8f, -0.7f, 0.7f), PaintCrack1);
    World("room.crack2", Box(-1.05f, 1.05f, -0.9f, 0.9f), PaintCrack2);
    World("room.crack3", Box(-1.3f, 1.3f, -1.05f, 1.05f), PaintCrack3);
    World("room.outside", Box(-0.95f, 0.95f, -0.8f, 0.8f), PaintOutside);
    World("room.escapemask", Box(-0.95f, 0.95f, -0.8f, 0.8f), PaintEscapeMask);
    World("room.catwalk", Box(-kRoomHalfWidth, kRoomHalfWidth, -0.65f, 0.0f), PaintCatwalk);
    World("room.chamber", Box(-2.75f, 2.75f, 0.0f, 4.7f), PaintChamber);
    World("room.glass", Box(-2.75f, 2.75f, 0.0f, 4.7f), PaintGlass);
    World("room.glass.broken", Box(-2.75f, 2.75f, 0.0f, 4.7f), PaintBrokenGlass);
    World("room.glassshard", Box(-0.2f, 0.2f, -0.2f, 0.2f), PaintGlassShard);
    World("room.glass.crack1", Box(-1.1f, 1.1f, -1.1f, 1.1f), PaintGlassCrackSmall);
    World("room.glass.crack2",
          {chamber::kOpeningCentre - chamber::kOpeningHalf - chamber::kImpact,
           chamber::kOpeningCentre + chamber::kOpeningHalf - chamber::kImpact},
          PaintGlassCrackWide);
    World("room.lamp", Box(-0.45f, 0.45f, -1.65f, 0.05f), PaintLamp);
    World("room.hazard", Box(-3.0f, 3.0f, -0.15f, 0.15f), PaintHazard);
    World("room.puddle", Box(-0.9f, 0.9f, -0.25f, 0.25f), PaintPuddle);
    World("room.wire", Box(-0.3f, 0.4f, -1.75f, 0.05f), PaintWire);
    World("room.securitycam", Box(-0.12f, 1.0f, -0.15f, 0.35f), PaintSecurityCam);
    World("room.smasher", Box(-1.1f, 1.1f, 0.0f, 2.45f), PaintSmasher);
    World("room.console", Box(-0.65f, 0.65f, -0.03f, 1.07f), PaintConsole);

    World("player.torso", Box(-0.4f, 0.4f, -0.2f, 1.0f), PaintTorso);
    World("player.head", Box(-0.4f, 0.5f, -0.1f, 0.8f), PaintHead);
    World("player.hair", Box(-0.4f, 0.5f, -0.1f, 0.8f), PaintHair);
    World("player.arm.upper", Box(-0.15f, 0.15f, -0.55f, 0.15f), PaintUpperArm);
    World("player.arm.lower", Box(-0.13f, 0.13f, -0.5f, 0.12f), PaintLowerArm);
    World("player.hand", Box(-0.13f, 0.15f, -0.23f, 0.08f), PaintHand);
    World("player.leg", Box(-0.17f, 0.17f, -1.07f, 0.17f), PaintLeg);
    World("player.shoe", Box(-0.2f, 0.32f, -0.2f, 0.12f), PaintShoe);
    World("weapon.pistol", Box(-0.22f, 0.53f, -0.28f, 0.22f), PaintPistol);
    World("weapon.rifle", Box(-0.62f, 1.07f, -0.36f, 0.3f), PaintRifle);
    World("weapon.shotgun", Box(-0.66f, 1.02f, -0.24f, 0.22f), PaintShotgun);
    World("weapon.flamethrower", Box(-0.4f, 1.05f, -0.34f, 0.22f), PaintFlamethrower);
    World("weapon.grenade", Box(-0.2f, 0.2f, -0.2f, 0.2f), PaintGrenade);

    Tinted("enemy.body", Box(-0.6f, 0.6f, -0.6f, 0.6f), PaintEnemyBody);
    Tinted("enemy.spikes", Box(-0.78f, 0.78f, -0.78f, 0.78f), PaintEnemySpikes);
    Tinted("enemy.eyes", Box(-0.275f, 0.275f, -0.2f, 0.24f), PaintEnemyEyes);
    World("enemy.mouth", Box(-0.17f, 0.17f, -0.13f, 0.06f), PaintEnemyMouth);
    Tinted("enemy.leg", Box(-0.32f, 0.14f, -0.52f, 0.0f), PaintEnemyLeg);
    Tinted("enemyusd.body", Box(-0.6f, 0.6f, -0.6f, 0.6f), PaintUsdBody);
    Tinted("enemyusd.spikes", Box(-0.78f, 0.78f, -0.78f, 0.78f), PaintUsdSpikes);
    Tinted("enemyusd.arm", Box(-0.2f, 0.2f, -0.55f, 0.0f), PaintUsdArm);
    Tinted("enemyusd.leg", Box(-0.36f, 0.16f, -0.52f, 0.0f), PaintUsdLeg);

    World("fx.soft", Box(-0.32f, 0.32f, -0.32f, 0.32f), PaintSoft);
    World("fx.spark", Box(-0.32f, 0.32f, -0.08f, 0.08f), PaintSpark);
    World("fx.droplet", Box(-0.12f, 0.12f, -0.14f, 0.15f), PaintDroplet);
    World("fx.bloodsplat", Box(-0.5f, 0.5f, -0.5f, 0.5f), PaintBloodSplat);
    World("fx.ash", Box(-0.12f, 0.12f, -0.12f, 0.12f), PaintAsh);
    World("fx.smoke", Box(-0.64f, 0.64f, -0.64f, 0.64f), PaintSmoke);
    World("fx.flame", Box(-0.32f, 0.32f, -0.6f, 0.5f), PaintFlame);
    World("fx.muzzle", Box(-0.18f, 1.24f, -0.5f, 0.5f), PaintMuzzle);
    World("fx.glow", Box(-1.28f, 1.28f, -1.28f, 1.28f), PaintGlow);
    World("fx.laserdot", Box(-0.16f, 0.16f, -0.16f, 0.16f), PaintLaserDot);
    World("fx.shard", Box(-0.16f, 0.16f, -0.16f, 0.16f), PaintShard);

    Interface("ui.heart", 60, 56, PaintHeart);
    Interface("ui.heart.empty", 60, 56, PaintHeartEmpty);
    Interface("ui.grenade", 80, 90, PaintGrenadeIcon);
    Interface("ui.ammo", 56, 64, PaintAmmoIcon);
    Interface("ui.button.fire", 300, 300, PaintFireButton);
    Interface("ui.button.reload", 210, 140, PaintReloadButton);
    Interface("ui.button.use", 220, 120, PaintUseButton);
    Interface("ui.slider.track", 150, 600, PaintSliderTrack);
    Interface("ui.slider.handle", 150, 110, PaintSliderHandle);
    Interface("ui.panel", 640, 440, PaintPanel);
    Interface("ui.button", 360, 110, PaintButton);
    Interface("ui.pause", 80, 80, PaintPause);
    Interface("ui.coin", 64, 64, PaintCoin);
    Interface("ui.booster.extraLife", 160, 160, PaintBoosterExtraLife);
    Interface("ui.booster.moreAmmo", 160, 160, PaintBoosterMoreAmmo);
    Interface("ui.booster.fastReload", 160, 160, PaintBoosterFastReload);
    Interface("ui.booster.betterLuck", 160, 160, PaintBoosterBetterLuck);
    Interface("ui.booster.laserSight", 160, 160, PaintBoosterLaserSight);
    Interface("ui.badge", 128, 128, PaintBadge);
    Interface("ui.logo", 1200, 330, PaintLogo);
    Interface("ui.badge.score", 180, 180, PaintBadgeScore);
    Interface("ui.badge.kills", 180, 180, PaintBadgeKills);
    Interface("ui.badge.oneshots", 180, 180, PaintBadgeOneShots);
    Interface("ui.badge.closecalls", 180, 180, PaintBadgeCloseCalls);
    Interface("ui.badge.accuracy", 180, 180, PaintBadgeAccuracy);
    Interface("ui.badge.killstreaks", 180, 180, PaintBadgeKillstreaks);
    Interface("ui.badge.selector", 220, 220, PaintBadgeSelector);
}

}  // namespace content
