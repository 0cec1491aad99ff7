#pragma once

#include <string_view>
#include <vector>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace eng {
class Animator;
class AudioSource;
class GameObject;
class Text;
class UiImage;
}  // namespace eng

// What the player sees when the game starts: the logo and text animations on black, the fade
// in on the room, the game title fading in, then the main menu. Between games it brings the
// title back with a random hint, and fades it out when a game starts.
//
// The launch animation calls FinishedLogoAnim and FinishedLaunchIntro (or RevealGameScene to
// skip to the menu) through animation events.
class LaunchSequenceManager : public eng::Behaviour, public eng::AnimationEventReceiver {
  public:
    static inline LaunchSequenceManager* _launchSequenceManager = nullptr;

    eng::Animator* introAnims = nullptr;  // its own, found when waking
    std::string_view textIntroTriggerString = "triggerText";
    // Scene references.
    eng::Text* loadingTip = nullptr;
    eng::UiImage* gameTitleImage = nullptr;
    eng::AudioSource* ambience = nullptr;
    eng::GameObject* loadingHintsGo = nullptr;
    std::vector<eng::GameObject*> destroyOnLoadObjects;
    int lastHintArrayId = -1;
    // The launch has ended, by its animations or skipped: the main menu is up.
    bool launchFinished = false;

    void FinishedLogoAnim();
    void FinishedLaunchIntro();
    // A tap, click or key during the launch: straight to the main menu, left as the whole
    // sequence leaves it (sound applied, music and room ambience on, screen clearing, the
    // title up in full).
    void RevealGameScene();
    void HideLoadingTip();

    // Hub handlers.
    void Reset();
    void PlayAgainFadeOut();

    eng::Routine DisplayGameTitle();
    // Over 3.5 s of game time; every fade-in but the first shows a new hint.
    eng::Routine FadeTitleIn(bool firstLaunch);
    // Waits 2.25 s of game time, then fades the title out over 2 s.
    eng::Routine FadeTitleOut();

    // The hint to show next: a uniform draw that comes back to the last one only half as often.
    int ChooseHint();

    void OnAnimationEvent(const eng::AnimationEvent& event) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void CleanUpLaunchObjects();
    void StartMenuSound();
    bool menuSoundStarted_ = false;
    eng::RoutineHandle displayTitle_{};
    eng::RoutineHandle firstTitleFade_{};
};
