#pragma once

#include "content/art/Canvas.h"
#include "platform/core/Math.h"

// The painters of every sprite of the game. Each paints around its sprite's pivot in scene
// units (interface painters in canvas pixels, pivot at the centre); content/SpritesContent.cpp
// registers them with their sizes. Joints and muzzles are in content/art/Rig.h.
namespace art {

// Room (RoomArt.cpp).
void PaintBackWall(Canvas& c);
void PaintFloor(Canvas& c);
void PaintOuterWall(Canvas& c);
void PaintCrack1(Canvas& c);
void PaintCrack2(Canvas& c);
void PaintCrack3(Canvas& c);
void PaintOutside(Canvas& c);
void PaintEscapeMask(Canvas& c);
void PaintCatwalk(Canvas& c);
void PaintChamber(Canvas& c);
void PaintGlass(Canvas& c);
void PaintBrokenGlass(Canvas& c);
// The glass cracked by the smasher, around the point of its blows (GlassCrackArt.cpp).
void PaintGlassCrackSmall(Canvas& c);
void PaintGlassCrackWide(Canvas& c);
void PaintGlassShard(Canvas& c);
void PaintLamp(Canvas& c);
void PaintHazard(Canvas& c);
void PaintPuddle(Canvas& c);
void PaintWire(Canvas& c);
void PaintSecurityCam(Canvas& c);
void PaintSmasher(Canvas& c);
void PaintConsole(Canvas& c);

// The character and its weapons (CharacterArt.cpp, WeaponArt.cpp).
void PaintTorso(Canvas& c);
void PaintHead(Canvas& c);
void PaintHair(Canvas& c);
void PaintUpperArm(Canvas& c);
void PaintLowerArm(Canvas& c);
void PaintHand(Canvas& c);
void PaintLeg(Canvas& c);
void PaintShoe(Canvas& c);
void PaintPistol(Canvas& c);
void PaintRifle(Canvas& c);
void PaintShotgun(Canvas& c);
void PaintFlamethrower(Canvas& c);
void PaintGrenade(Canvas& c);

// Creatures (CreatureArt.cpp). Tinted parts are painted in light grey; `tint` multiplies them
// the way the renderer does, for the smasher and for previews.
void PaintEnemyBody(Canvas& c, eng::Color tint);
void PaintEnemySpikes(Canvas& c, eng::Color tint);
void PaintEnemyEyes(Canvas& c, eng::Color tint);
void PaintEnemyMouth(Canvas& c);
void PaintEnemyLeg(Canvas& c, eng::Color tint);
void PaintUsdBody(Canvas& c, eng::Color tint);
void PaintUsdSpikes(Canvas& c, eng::Color tint);
void PaintUsdArm(Canvas& c, eng::Color tint);
void PaintUsdLeg(Canvas& c, eng::Color tint);
// A whole creature standing at the origin (feet at y = 0), in its body and secondary colours.
void PaintCreature(Canvas& c, eng::Color body, eng::Color secondary);

// Effects (EffectsArt.cpp): white, tinted by the particles that use them.
void PaintSoft(Canvas& c);
void PaintSpark(Canvas& c);
void PaintDroplet(Canvas& c);
void PaintBloodSplat(Canvas& c);
void PaintAsh(Canvas& c);
void PaintSmoke(Canvas& c);
void PaintFlame(Canvas& c);
void PaintMuzzle(Canvas& c);
void PaintGlow(Canvas& c);
void PaintLaserDot(Canvas& c);
void PaintShard(Canvas& c);

// Interface (InterfaceArt.cpp), in canvas pixels.
void PaintHeart(Canvas& c);
void PaintHeartEmpty(Canvas& c);
// The five boosters' pictures in the shop.
void PaintBoosterExtraLife(Canvas& c);
void PaintBoosterMoreAmmo(Canvas& c);
void PaintBoosterFastReload(Canvas& c);
void PaintBoosterBetterLuck(Canvas& c);
void PaintBoosterLaserSight(Canvas& c);
void PaintGrenadeIcon(Canvas& c);
void PaintAmmoIcon(Canvas& c);
void PaintFireButton(Canvas& c);
void PaintReloadButton(Canvas& c);
void PaintUseButton(Canvas& c);
void PaintSliderTrack(Canvas& c);
void PaintSliderHandle(Canvas& c);
void PaintPanel(Canvas& c);
void PaintButton(Canvas& c);
void PaintPause(Canvas& c);
void PaintCoin(Canvas& c);
void PaintBadge(Canvas& c);
void PaintLogo(Canvas& c);
// The badge page: one badge per record kind, and the frame over the selected one.
void PaintBadgeScore(Canvas& c);
void PaintBadgeKills(Canvas& c);
void PaintBadgeOneShots(Canvas& c);
void PaintBadgeCloseCalls(Canvas& c);
void PaintBadgeAccuracy(Canvas& c);
void PaintBadgeKillstreaks(Canvas& c);
void PaintBadgeSelector(Canvas& c);

}  // namespace art
