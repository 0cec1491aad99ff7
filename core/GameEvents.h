#pragma once

#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace eng {
class GameObject;
}

// The game's event hub. A behaviour that reports something calls a static trigger; the hub
// calls every handler subscribed to the matching event, in subscription order. Behaviours
// subscribe in OnEnable and unsubscribe in OnDisable. Texts are passed as views of texts that
// live at least as long as the raise.
class GameEvents {
  public:
    using Text = std::string_view;
    using Colour = eng::Color;
    using Position = eng::Vec2;
    using ObjectRef = eng::GameObject*;

    static inline eng::Event<bool> OnSetHideableObjectState{"OnSetHideableObjectState"};
    static inline eng::Event<bool> OnRewardCurrencyPopup{"OnRewardCurrencyPopup"};
    static inline eng::Event<> OnThrewGrenade{"OnThrewGrenade"};
    static inline eng::Event<> OnGrenadeBlast{"OnGrenadeBlast"};
    static inline eng::Event<> OnGrenadeBlastEnded{"OnGrenadeBlastEnded"};
    static inline eng::Event<bool> OnSetHudState{"OnSetHudState"};
    static inline eng::Event<> OnGameOverUiHide{"OnGameOverUiHide"};
    static inline eng::Event<int> OnAchievementUnlocked{"OnAchievementUnlocked"};
    static inline eng::Event<bool> OnAdjustMusic{"OnAdjustMusic"};
    static inline eng::Event<bool> OnAdjustSounds{"OnAdjustSounds"};
    static inline eng::Event<Colour, int> OnChangeSkinColour{"OnChangeSkinColour"};
    static inline eng::Event<Colour, int> OnChangeHairColour{"OnChangeHairColour"};
    static inline eng::Event<bool> OnPauseState{"OnPauseState"};
    static inline eng::Event<float> OnAlterFlash{"OnAlterFlash"};
    static inline eng::Event<> OnGlassSmashed{"OnGlassSmashed"};
    static inline eng::Event<int> OnMakeAnnouncement{"OnMakeAnnouncement"};
    static inline eng::Event<> OnShowMainMenu{"OnShowMainMenu"};
    static inline eng::Event<> OnStartGame{"OnStartGame"};
    static inline eng::Event<float> OnAimSliderMoved{"OnAimSliderMoved"};
    static inline eng::Event<Text, Text> OnUpdateAmmo{"OnUpdateAmmo"};
    static inline eng::Event<bool> OnReloadRequired{"OnReloadRequired"};
    static inline eng::Event<bool> OnSetReloadInteractivity{"OnSetReloadInteractivity"};
    static inline eng::Event<> OnFireWeapon{"OnFireWeapon"};
    static inline eng::Event<> OnStopFire{"OnStopFire"};
    static inline eng::Event<Text> OnWeaponKickback{"OnWeaponKickback"};
    static inline eng::Event<Text> OnWeaponReloadAnim{"OnWeaponReloadAnim"};
    static inline eng::Event<> OnReload{"OnReload"};
    static inline eng::Event<> OnFinishedReloading{"OnFinishedReloading"};
    static inline eng::Event<> OnBeginGameplay{"OnBeginGameplay"};
    static inline eng::Event<> OnIncreaseDifficulty{"OnIncreaseDifficulty"};
    static inline eng::Event<ObjectRef, int, int, Position> OnDamageEnemy{"OnDamageEnemy"};
    static inline eng::Event<int> OnCrackWall{"OnCrackWall"};
    static inline eng::Event<> OnEnemyEscaped{"OnEnemyEscaped"};
    static inline eng::Event<int, Text> OnDamagePlayer{"OnDamagePlayer"};
    static inline eng::Event<int> OnScoreUpdate{"OnScoreUpdate"};
    static inline eng::Event<Text, bool> OnKillPlayer{"OnKillPlayer"};
    static inline eng::Event<Text, Text, Text, Text, Text, Text, Text, Text, int> OnGameOver{
        "OnGameOver"};
    static inline eng::Event<> OnResetEverything{"OnResetEverything"};

    // objectActive: whether the hideable objects are shown.
    static void HiddenObjects(bool objectActive) { OnSetHideableObjectState.Raise(objectActive); }
    // b: the currency reward popup opens (true) or closes (false).
    static void ShowRewardPopup(bool b) { OnRewardCurrencyPopup.Raise(b); }
    static void UsedGrenade() { OnThrewGrenade.Raise(); }
    static void GrenadeBlastImpact() { OnGrenadeBlast.Raise(); }
    static void GrenadeBlastFinished() { OnGrenadeBlastEnded.Raise(); }
    // b: show (true) or hide (false) the in-game HUD.
    static void SetUiHudState(bool b) { OnSetHudState.Raise(b); }
    static void HideUi() { OnGameOverUiHide.Raise(); }
    // i: achievement number, 0 score, 1 kills, 2 one-shot kills, 3 close calls, 4 accuracy,
    // 5 killstreaks.
    static void UnlockAchievement(int i) { OnAchievementUnlocked.Raise(i); }
    // b: music on or off.
    static void SetMusicState(bool b) { OnAdjustMusic.Raise(b); }
    // b: sound effects on or off.
    static void SetSoundsState(bool b) { OnAdjustSounds.Raise(b); }
    // c: the new skin colour; i: the number of its colour button.
    static void NewSkinColour(Colour c, int i) { OnChangeSkinColour.Raise(c, i); }
    // c: the new hair colour; i: the number of its colour button.
    static void NewHairColour(Colour c, int i) { OnChangeHairColour.Raise(c, i); }
    // b: paused (true) or resumed (false).
    static void PauseGameTrigger(bool b) { OnPauseState.Raise(b); }
    // i: the flash intensity factor.
    static void ChangeFlashIntensity(float i) { OnAlterFlash.Raise(i); }
    static void EnemiesCanEscape() { OnGlassSmashed.Raise(); }
    // shoutType: the shout kind, 0 to 5.
    static void TriggerAnnouncement(int shoutType) { OnMakeAnnouncement.Raise(shoutType); }
    static void DisplayHomeMenu() { OnShowMainMenu.Raise(); }
    static void StartTheGame() { OnStartGame.Raise(); }
    // v: the aim value.
    static void AimSliderUpdate(float v) { OnAimSliderMoved.Raise(v); }
    // a: the rounds left; c: the clips left.
    static void AmmoUpdater(Text a, Text c) { OnUpdateAmmo.Raise(a, c); }
    // b: a reload is needed (true) or no longer (false).
    static void ReloadPrompt(bool b) { OnReloadRequired.Raise(b); }
    // b: the reload button may be used.
    static void CanUseReloadButton(bool b) { OnSetReloadInteractivity.Raise(b); }
    static void TriggerWeaponFire() { OnFireWeapon.Raise(); }
    static void StopFireNow() { OnStopFire.Raise(); }
    // s: an animation trigger name.
    static void TrigggerWeaponKickback(Text s) { OnWeaponKickback.Raise(s); }
    // s: an animation trigger name.
    static void TrigggerWeaponReloadAnim(Text s) { OnWeaponReloadAnim.Raise(s); }
    static void ReloadWeapon() { OnReload.Raise(); }
    static void WeaponReloaded() { OnFinishedReloading.Raise(); }
    static void BeginTheGameplay() { OnBeginGameplay.Raise(); }
    static void DifficultyIncreaser() { OnIncreaseDifficulty.Raise(); }
    // o: the hit enemy's object; d: damage; i: hit kind (0 legs, 1 body, 2 shotgun, 4 flame);
    // p: the impact position.
    static void HitAnEnemy(ObjectRef o, int d, int i, Position p) {
        OnDamageEnemy.Raise(o, d, i, p);
    }
    // i: the new wall-crack status, 1 to 3.
    static void DamageWall(int i) { OnCrackWall.Raise(i); }
    static void ContainmentBreach() { OnEnemyEscaped.Raise(); }
    // i: the player's health after the hit; s: the hurt animation trigger name.
    static void CausePlayerDamage(int i, Text s) { OnDamagePlayer.Raise(i, s); }
    // i: points to add.
    static void UpdateTheScore(int i) { OnScoreUpdate.Raise(i); }
    // s: an animation flag name; b: its value.
    static void KillThePlayer(Text s, bool b) { OnKillPlayer.Raise(s, b); }
    // The fail reason, time, score, kills, one-shot kills, close calls, accuracy and killstreaks
    // as texts, then the currency reward.
    static void GameIsOver(Text r, Text t, Text s, Text k, Text o, Text l, Text a, Text kS,
                           int pC) {
        OnGameOver.Raise(r, t, s, k, o, l, a, kS, pC);
    }
    static void ResetTheGame() { OnResetEverything.Raise(); }
};
