/*
 * Runs the opening of the game from animation events and handles the title's later fades. An event
 * starts DisplayGameTitle, which goes through sound, screen fade, title fade and menu in turn, or
 * calls RevealGameScene, which stops that chain and puts its end state in place at once. Both
 * paths set launchFinished and share StartMenuSound, whose own flag keeps the music from starting
 * twice. Later, reset and start-game events reuse the same title image through FadeTitleIn and
 * FadeTitleOut.
 */
#include "core/LaunchSequenceManager.h"

#include "audio/GlobalAudioManager.h"
#include "core/CachedStrings.h"
#include "core/GameEvents.h"
#include "core/ScreenFader.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

constexpr float kTitleFadeInTime = 3.5f;
constexpr float kTitleFadeOutDelay = 2.25f;
constexpr float kTitleFadeOutTime = 2.0f;
constexpr float kMenuDelay = 0.75f;  // after the screen has faded in, before the title

}  // namespace

void LaunchSequenceManager::Awake() {
    // An instance whose claim fails leaves introAnims null, which is why later uses test it.
    if (!eng::ClaimSingleton(_launchSequenceManager, this)) return;
    introAnims = gameObject().GetComponent<eng::Animator>();
}

void LaunchSequenceManager::OnEnable() {
    GameEvents::OnResetEverything.Subscribe<&LaunchSequenceManager::Reset>(this);
    GameEvents::OnStartGame.Subscribe<&LaunchSequenceManager::PlayAgainFadeOut>(this);
}

void LaunchSequenceManager::OnDisable() {
    GameEvents::OnResetEverything.Unsubscribe<&LaunchSequenceManager::Reset>(this);
    GameEvents::OnStartGame.Unsubscribe<&LaunchSequenceManager::PlayAgainFadeOut>(this);
}

void LaunchSequenceManager::OnDestroy() {
    eng::ReleaseSingleton(_launchSequenceManager, this);
}

void LaunchSequenceManager::OnAnimationEvent(const eng::AnimationEvent& event) {
    if (event.Is("FinishedLogoAnim"))
        FinishedLogoAnim();
    else if (event.Is("FinishedLaunchIntro"))
        FinishedLaunchIntro();
    else if (event.Is("RevealGameScene"))
        RevealGameScene();
}

void LaunchSequenceManager::FinishedLogoAnim() {
    if (introAnims) introAnims->SetTrigger(textIntroTriggerString);
}

void LaunchSequenceManager::FinishedLaunchIntro() {
    // A repeated event, or one that arrives after a skip, is dropped here; otherwise a second
    // routine would bring up the menu again.
    if (launchFinished || IsRoutineRunning(displayTitle_)) return;
    displayTitle_ = StartRoutine(DisplayGameTitle());
}

void LaunchSequenceManager::RevealGameScene() {
    if (launchFinished) return;
    // The title fade runs under its own handle, so both are stopped; a fade left running would
    // keep writing its own colours over the white set below.
    StopRoutine(displayTitle_);
    StopRoutine(firstTitleFade_);
    StartMenuSound();
    // A fade already under way is left to finish: calling FadeInToClear during one would skip the
    // fading and switch the canvas off at once.
    if (ScreenFader* fader = ScreenFader::_screenFader)
        if (!fader->screenFadeStarted) fader->StartRoutine(fader->FadeInToClear());
    if (gameTitleImage) {
        gameTitleImage->SetEnabled(true);
        gameTitleImage->color = eng::Color::White();
    }
    launchFinished = true;
    GameEvents::DisplayHomeMenu();
    CleanUpLaunchObjects();
}

void LaunchSequenceManager::StartMenuSound() {
    // Reached from both launch paths: a skip during DisplayGameTitle must not restart music that
    // is already playing.
    if (menuSoundStarted_) return;
    menuSoundStarted_ = true;
    if (GlobalAudioManager* audio = GlobalAudioManager::_globalAudioManager) {
        audio->SetSoundFxState(audio->soundOn);
        audio->SetAndPlayMusic(-1);
    }
    if (ambience) ambience->Play();
}

// Called by ScreenFader::FadeInToClear, so a hint shown by FadeTitleIn goes away when the screen
// starts to clear.
void LaunchSequenceManager::HideLoadingTip() {
    if (loadingHintsGo) loadingHintsGo->SetActive(false);
}

void LaunchSequenceManager::Reset() {
    StartRoutine(FadeTitleIn(false));
}

void LaunchSequenceManager::PlayAgainFadeOut() {
    StartRoutine(FadeTitleOut());
}

void LaunchSequenceManager::CleanUpLaunchObjects() {
    for (eng::GameObject* object : destroyOnLoadObjects)
        if (object) scene().Destroy(*object);
    // Drops the pointers to the objects just destroyed, so a repeated call cannot destroy them
    // again.
    destroyOnLoadObjects.clear();
    if (introAnims) introAnims->SetEnabled(false);
}

eng::Routine LaunchSequenceManager::DisplayGameTitle() {
    StartMenuSound();
    if (ScreenFader* fader = ScreenFader::_screenFader)
        co_await eng::WaitForRoutine{fader->StartRoutine(fader->FadeInToClear())};
    co_await eng::WaitForSeconds{kMenuDelay};
    // The handle is kept in a member so that RevealGameScene can stop the fade part way.
    firstTitleFade_ = StartRoutine(FadeTitleIn(true));
    co_await eng::WaitForRoutine{firstTitleFade_};
    launchFinished = true;
    GameEvents::DisplayHomeMenu();
    CleanUpLaunchObjects();
    co_await eng::NextFrame{};
}

int LaunchSequenceManager::ChooseHint() {
    const int count = static_cast<int>(CachedStrings::loadingTips.size());
    int hint = eng::Random::Range(0, count);
    // Range leaves out its upper bound, so the nudge is -1 or 0. With 5 tips and last hint 0, a
    // second draw of 0 either stays 0 or becomes -1, which wraps to 4 below.
    if (hint == lastHintArrayId) hint += eng::Random::Range(-1, 1);
    if (hint >= count) hint = 0;
    if (hint < 0) hint = count - 1;
    return hint;
}

eng::Routine LaunchSequenceManager::FadeTitleIn(bool firstLaunch) {
    // Starts from the colour the title has now, and the hint takes the same colour so that the two
    // rise together.
    const eng::Color start = gameTitleImage ? gameTitleImage->color : eng::Color::White();
    if (!firstLaunch) {
        lastHintArrayId = ChooseHint();
        if (loadingTip) {
            loadingTip->color = start;
            loadingTip->SetText(CachedStrings::loadingTips[lastHintArrayId]);
        }
        if (loadingHintsGo) loadingHintsGo->SetActive(true);
    }
    if (gameTitleImage) gameTitleImage->SetEnabled(true);

    const eng::Color white = eng::Color::White();
    co_await eng::CountUp(kTitleFadeInTime, [this, start, white](float elapsed) {
        const eng::Color colour =
            eng::Color::Lerp(start, white, eng::Clamp01(elapsed / kTitleFadeInTime));
        if (gameTitleImage) gameTitleImage->color = colour;
        if (loadingTip) loadingTip->color = colour;
    });
    // Sets the exact end colour, whatever the last step of the count reached.
    if (gameTitleImage) gameTitleImage->color = white;
    if (loadingTip) loadingTip->color = white;
    co_await eng::NextFrame{};
}

eng::Routine LaunchSequenceManager::FadeTitleOut() {
    co_await eng::WaitForSeconds{kTitleFadeOutDelay};
    if (gameTitleImage) {
        // Read after the delay, so the fade starts from the colour the title has by then. From
        // white only the alpha falls: 1 s into the 2 s it is 0.5.
        const eng::Color start = gameTitleImage->color;
        const eng::Color gone{1.0f, 1.0f, 1.0f, 0.0f};
        co_await eng::CountUp(kTitleFadeOutTime, [this, start, gone](float elapsed) {
            gameTitleImage->color =
                eng::Color::Lerp(start, gone, eng::Clamp01(elapsed / kTitleFadeOutTime));
        });
        gameTitleImage->SetEnabled(false);
    }
    co_await eng::NextFrame{};
}
