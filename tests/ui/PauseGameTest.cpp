/*
 * Runs the real scene from the main menu into games and checks pausing, the settings page, the
 * sound switches and the sliders. One page serves both as the pause menu and as the menu's
 * settings, so many tests look at its labels, the time scale and the pauseMenuActive flag
 * together. Sound is judged through the mixer's channel levels and group gains. The later tests
 * cover awkward moments: a pause in the frame of death, during the opening, or a switch thrown
 * while the sounds fade back in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/FlowFixture.h"
#include "audio/GlobalAudioManager.h"
#include "audio/MusicStateSetter.h"
#include "audio/SoundStateSetter.h"
#include "audio/UiSoundsManager.h"
#include "economy/IAPsEvents.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Registry.h"
#include "platform/testing/CountingAllocator.h"
#include "platform/ui/InputActions.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/CameraShaker.h"
#include "ui/MainMenuOptions.h"
#include "ui/PauseGame.h"

namespace {

using testing_game::FlowFixture;

// Counts the ticks of two routines, one in game time and one in real time.
class RoutineProbe : public eng::Behaviour {
  public:
    // Counted apart so that a pause can be seen to hold one and not the other.
    int gameTicks = 0;
    int realTicks = 0;

  protected:
    void Start() override {
        StartRoutine(GameClock());
        StartRoutine(RealClock());
    }

  private:
    // Waits in scaled time, so with a time scale of 0 the next tick never comes due.
    eng::Routine GameClock() {
        for (;;) {
            co_await eng::WaitForSeconds{0.1f};
            ++gameTicks;
        }
    }
    // Waits in real time and keeps ticking through a pause, which shows that the frames went on
    // and only game time stood still.
    eng::Routine RealClock() {
        for (;;) {
            co_await eng::WaitForSecondsRealtime{0.1f};
            ++realTicks;
        }
    }
};

// The real scene, from its launch through the main menu.
class PauseGameTest : public FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(RunUntilMainMenu());
    }
    PauseGame& pause() const { return *PauseGame::_pauseGameMenu; }
    const eng::Button& Button(const char* name) const {
        return *scene.Find(name)->GetComponent<eng::Button>();
    }
    bool Shown() const { return pause().pauseMenuCanvas->enabled(); }
    // The labels are switched through their objects' active state, so that is read here and not
    // the text.
    bool Showing(const eng::Text* label) const { return label->gameObject().activeSelf(); }
    bool HomeShown() const { return MainMenuOptions::_mainMenuOptions->homeMenuCanvas->enabled(); }
    // Reads a mixer channel in decibels, where 0 is the unchanged level and kSilentDb is the level
    // of a silenced one.
    static float Db(const char* channel) {
        float db = 0.0f;
        eng::AudioMixer::GetFloat(channel, db);
        return db;
    }
    // The three labels that tell an in-game pause from the settings page, which shows the same
    // canvas with the opposite labels.
    void ExpectInGameLabels() const {
        EXPECT_EQ(pause().pauseMenuHeader->text(), "Paused");
        EXPECT_TRUE(Showing(pause().resumeHeader));
        EXPECT_TRUE(Showing(pause().quitGameText));
        EXPECT_FALSE(Showing(pause().backHomeScreenText));
    }
};

TEST_F(PauseGameTest, PauseStopsGameTimeAndItsRoutinesUntilResumed) {
    RoutineProbe& probe = scene.CreateObject("Probe").AddComponent<RoutineProbe>();
    scene.Wake();
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu());
    backend.RunSeconds(1.0);
    const eng::AudioSource& music = *GlobalAudioManager::_globalAudioManager->musicAudioSource;
    ASSERT_TRUE(music.isPlaying());

    Tap(Button("Pause Button"));
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(pause().pauseMenuActive);  // the main menu's settings flag stays down
    ExpectInGameLabels();
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_FALSE(refs.hudCanvas->enabled());
    EXPECT_TRUE(music.isPaused());
    EXPECT_EQ(Db("gameplaySoundsVol"), eng::AudioMixer::kSilentDb);
    const UiSoundsManager& sounds = *UiSoundsManager::_uiSoundsManager;
    EXPECT_EQ(sounds.uiSourceTransitions->clip, sounds.uiSelectSound);

    // Taken after the pause, so any later growth would have happened while time was meant to stand
    // still.
    const float survived = game->timeSurvived;
    const int gameTicks = probe.gameTicks;
    const int realTicks = probe.realTicks;
    backend.RunSeconds(2.0);
    EXPECT_EQ(game->timeSurvived, survived);
    EXPECT_EQ(probe.gameTicks, gameTicks);
    // Two seconds at 0.1 s a tick make 20; one fewer is accepted because the window need not begin
    // on a tick.
    EXPECT_GE(probe.realTicks, realTicks + 19);  // real time goes on

    Tap(Button("Resume"));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_TRUE(refs.hudCanvas->enabled());
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(Db("gameplaySoundsVol"), 0.0f);
    EXPECT_EQ(sounds.uiSourceTransitions->clip, sounds.uiBackSound);
    backend.RunSeconds(1.0);
    // The two paused seconds must not show up here: only the second since resuming counts, with
    // 0.05 s allowed for the frames the tap takes.
    EXPECT_NEAR(game->timeSurvived, survived + 1.0f, 0.05f);
    // One second holds ten ticks, and nine are enough as the interrupted wait may end anywhere in
    // it.
    EXPECT_GE(probe.gameTicks, gameTicks + 9);
    EXPECT_EQ(pause().pauseButtonImage->color, pause().pauseButtonDefaultColour);
}

TEST_F(PauseGameTest, ThePauseKeyPausesAndResumes) {
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu());
    eng::InputActions& keys = *refs.inputActions;
    // Each key pauses and then resumes, so the second one begins from a running game again.
    for (const char* key : {"Escape", "Pad Start"}) {
        SCOPED_TRACE(key);
        keys.KeyDown(key);
        backend.RunFrames(1);
        keys.KeyUp(key);
        backend.RunFrames(1);
        EXPECT_TRUE(Shown());
        EXPECT_EQ(eng::Time::timeScale(), 0.0f);
        keys.KeyDown(key);
        backend.RunFrames(1);
        keys.KeyUp(key);
        backend.RunFrames(1);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    }
}

TEST_F(PauseGameTest, PausingAndResumingAllocateNothing) {
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu());
    backend.RunSeconds(1.0);
    // The buttons are looked up before the mark, which keeps the searches by name out of the
    // count.
    const eng::Button& pauseButton = Button("Pause Button");
    const eng::Button& resume = Button("Resume");
    const eng::Button& music = Button("Music Toggle");
    const auto mark = eng::CountingAllocator::Mark();
    // Three rounds flip the music off, on and off again, so both directions of the switch are
    // measured, and resuming is measured with the music on and off.
    for (int i = 0; i < 3; ++i) {
        Tap(pauseButton);
        backend.RunSeconds(0.5);
        Tap(music);
        Tap(resume);
        backend.RunSeconds(0.5);
    }
    EXPECT_EQ(eng::CountingAllocator::Since(mark), 0u);
}

TEST_F(PauseGameTest, NoPauseOutsideAGame) {
    pause().PauseTheGame();  // the HUD's button is hidden in the menus; a stray call too
    EXPECT_FALSE(Shown());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    GameEvents::StartTheGame();
    // StartTheGame alone does not make gameBeingPlayed true, and a pause depends on that flag and
    // not on the event.
    backend.RunSeconds(1.0);  // the intro: no game is being played yet
    pause().PauseTheGame();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(PauseGameTest, QuitLeavesTheGameWithoutResultsAndTheResetRestoresTime) {
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu());
    Tap(Button("Pause Button"));
    Tap(Button("Quit Game"));
    // Quitting leads from the stopped time of the pause into slow motion, not straight back to
    // full speed; the reset does that later.
    EXPECT_EQ(eng::Time::timeScale(), 0.25f);
    EXPECT_FALSE(game->gameBeingPlayed);
    // A blow or an escape during the fade cannot end the game a second time.
    GameEvents::ContainmentBreach();
    // Zero health with a hit on top would normally finish a game, which makes it a hard test of
    // the one already ended.
    game->playerHealthStatus = 0;
    GameEvents::CausePlayerDamage(0, "playerHit");
    // Entering the main menu in SetUp may have been recorded too, so the list is compared with its
    // earlier size and not with zero.
    const std::size_t menusBefore = menus.size();
    ASSERT_TRUE(RunUntil([&] { return !resets.empty(); }, 5.0));
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    ASSERT_NO_FATAL_FAILURE(RunUntilMainMenu());
    EXPECT_GT(menus.size(), menusBefore);
    // Waits on in the menu, so that a game over still under way would have time to appear.
    backend.RunSeconds(3.0);
    EXPECT_TRUE(hub.gameOvers.empty());
    EXPECT_FALSE(screen().gameOverCanvas->enabled());
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(HomeShown());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(PauseGameTest, SettingsFromTheMenuAndBackThenPausedInAGame) {
    Tap(Button("Settings Button"));
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(pause().pauseMenuActive);
    EXPECT_FALSE(HomeShown());
    EXPECT_EQ(pause().pauseMenuHeader->text(), "Settings");
    EXPECT_FALSE(Showing(pause().resumeHeader));
    EXPECT_FALSE(Showing(pause().quitGameText));
    EXPECT_TRUE(Showing(pause().backHomeScreenText));
    // The settings page opens outside a game and must leave time running.
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);

    // The shop opening over the settings hides them until it closes.
    IAPsEvents::StoreOpen(true);
    EXPECT_FALSE(Shown());
    IAPsEvents::StoreOpen(false);
    EXPECT_TRUE(Shown());
    // A reward popup over them changes no menu canvas.
    GameEvents::ShowRewardPopup(true);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(HomeShown());
    GameEvents::ShowRewardPopup(false);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(HomeShown());

    Tap(Button("Settings Back"));
    EXPECT_FALSE(Shown());
    // This flag has to fall with the page. It is what marks the canvas as the menu's settings, and
    // the shop hides the page only in that state.
    EXPECT_FALSE(pause().pauseMenuActive);
    EXPECT_TRUE(HomeShown());
    const UiSoundsManager& sounds = *UiSoundsManager::_uiSoundsManager;
    EXPECT_EQ(sounds.uiSourceTransitions->clip, sounds.uiBackSound);

    ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu());
    Tap(Button("Pause Button"));
    EXPECT_TRUE(Shown());
    ExpectInGameLabels();
    // The same event hid the page earlier in this test; here the canvas is open as a pause, so it
    // stays.
    IAPsEvents::StoreOpen(true);  // an in-game pause is not the menu's settings screen
    EXPECT_TRUE(Shown());
}

// A pause read in the frame of the killing blow (a tap or a key, handled before the frame's
// blows land) closes with the game over: the results come up usable and lead home.
class PauseAtDeathTest : public PauseGameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PauseAtDeathTest, TheResultsComeUpUsable) {
    const bool byKey = GetParam();
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu());
    // One point left, so the next blow ends the game.
    game->playerHealthStatus = 1;
    if (byKey) {
        // Only a single frame is run, so the pause is open and the blow follows before the game
        // moves on.
        refs.inputActions->KeyDown("Escape");
        backend.RunFrames(1);
        refs.inputActions->KeyUp("Escape");
    } else {
        Tap(Button("Pause Button"));
    }
    ASSERT_TRUE(Shown());
    StrikePlayer();  // the same frame's blow
    EXPECT_FALSE(game->gameBeingPlayed);
    EXPECT_FALSE(Shown());
    // The pause had set 0 and the ending wants 0.25. A time scale left at 0 would hold up whatever
    // waits in game time on the way to the results.
    EXPECT_EQ(eng::Time::timeScale(), 0.25f);
    ASSERT_NO_FATAL_FAILURE(RunUntilChoices());
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(HomeShown());
    Tap(*refs.exitButton);
    ASSERT_NO_FATAL_FAILURE(RunUntilMainMenu());
    EXPECT_TRUE(HomeShown());
    EXPECT_FALSE(screen().gameOverCanvas->enabled());
    EXPECT_FALSE(Shown());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

// Bool() runs the test with false and true, named Button and Key.
INSTANTIATE_TEST_SUITE_P(Pauses, PauseAtDeathTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Key" : "Button"; });

struct ToggleCase {
    const char* name;
    const char* pauseToggle;
    const char* homeToggle;
    const char* channel;
    const char* onLabel;
    const char* offLabel;
    // Points at a member of the audio manager and not at a value, so one test body can read either
    // switch with audio.*c.flag.
    bool GlobalAudioManager::*flag;
};

void PrintTo(const ToggleCase& c, std::ostream* os) {
    *os << c.name;
}

class ToggleTest : public PauseGameTest, public ::testing::WithParamInterface<ToggleCase> {
  protected:
    // Each toggle has its own child of this name, so the search starts from the toggle and not
    // from the scene.
    const eng::UiImage& Strikethrough(const char* toggle) const {
        return *scene.Find(toggle)->FindChild("Strikethrough")->GetComponent<eng::UiImage>();
    }
};

// Flips one switch three times: off in the settings, on from the home screen, then off from there.
// Both toggles act on the same flag, so after each flip the other one's look must match as well.
TEST_P(ToggleTest, TogglesSilenceTheirChannelAndFollowEachOther) {
    const ToggleCase& c = GetParam();
    GlobalAudioManager& audio = *GlobalAudioManager::_globalAudioManager;
    Tap(Button("Settings Button"));
    // Kept for the whole test. The label can still be read after the settings close, which is how
    // the later checks see it follow the home toggle.
    const eng::Text& label = *scene.Find(c.pauseToggle)->GetComponent<eng::Text>();
    EXPECT_EQ(label.text(), c.onLabel);

    Tap(Button(c.pauseToggle));
    EXPECT_FALSE(audio.*c.flag);
    EXPECT_EQ(label.text(), c.offLabel);
    EXPECT_EQ(Db(c.channel), eng::AudioMixer::kSilentDb);
    EXPECT_TRUE(Strikethrough(c.homeToggle).enabled());  // the home screen's toggle follows

    Tap(Button("Settings Back"));
    Tap(Button(c.homeToggle));
    EXPECT_TRUE(audio.*c.flag);
    EXPECT_FALSE(Strikethrough(c.homeToggle).enabled());
    EXPECT_EQ(Db(c.channel), 0.0f);      // the mixer's level when the scene woke
    EXPECT_EQ(label.text(), c.onLabel);  // and the pause menu's label

    Tap(Button(c.homeToggle));
    EXPECT_EQ(label.text(), c.offLabel);
    EXPECT_EQ(Db(c.channel), eng::AudioMixer::kSilentDb);
}

INSTANTIATE_TEST_SUITE_P(
    Toggles, ToggleTest,
    ::testing::Values(ToggleCase{"Music", "Music Toggle", "Music Button", "musicVol", "Music: ON",
                                 "Music: OFF", &GlobalAudioManager::musicOn},
                      ToggleCase{"Sounds", "Sounds Toggle", "Sounds Button", "soundFxVol",
                                 "Sounds: ON", "Sounds: OFF", &GlobalAudioManager::soundOn}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseGameTest, WithMusicOffResumingLeavesTheMusicPaused) {
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu());
    Tap(Button("Pause Button"));
    // Switched while the music is already paused, so resuming must look at the switch and not
    // simply undo the pause.
    Tap(Button("Music Toggle"));
    Tap(Button("Resume"));
    EXPECT_TRUE(GlobalAudioManager::_globalAudioManager->musicAudioSource->isPaused());
    EXPECT_EQ(Db("musicVol"), eng::AudioMixer::kSilentDb);
}

// What the player hears of each sound source: its group's gain through the mixer.
float Heard(const eng::AudioSource& source) {
    // Only the group's gain is read, so a source that is not playing at the moment can be checked
    // like one that is.
    return eng::AudioMixer::Gain(source.output);
}

// "Sounds: OFF" silences every source but the music's, gunfire, creatures and the shouts'
// fanfare included; "Sounds: ON" brings them all back.
TEST_F(PauseGameTest, TheSoundsSwitchSilencesEveryEffect) {
    Tap(Button("Settings Button"));
    Tap(Button("Sounds Toggle"));
    ASSERT_FALSE(GlobalAudioManager::_globalAudioManager->soundOn);
    int gameplaySources = 0;
    for (const eng::AudioSource* source : eng::Registry<eng::AudioSource>::Of(scene).all()) {
        SCOPED_TRACE(source->gameObject().name());
        // The comparison adds 0 or 1. The count makes sure that gameplay sources were really among
        // those checked.
        gameplaySources += source->output == eng::MixerGroup::GameplaySounds;
        if (source->output == eng::MixerGroup::Music)
            EXPECT_GT(Heard(*source), 0.5f);
        else
            EXPECT_EQ(Heard(*source), 0.0f);
    }
    EXPECT_GT(gameplaySources, 0);
    Tap(Button("Sounds Toggle"));
    // The list is fetched again after the switch and holds the music too, which must have stayed
    // audible.
    for (const eng::AudioSource* source : eng::Registry<eng::AudioSource>::Of(scene).all())
        EXPECT_GT(Heard(*source), 0.5f) << source->gameObject().name();
}

// Quitting a paused game with sounds off, then switching them on: the next game is heard.
TEST_F(PauseGameTest, AfterQuittingWithSoundsOffTheNextGameIsHeardOnceSoundsAreOn) {
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu());
    Tap(Button("Pause Button"));
    // Two things now silence the gameplay sounds, the pause and the switch. Quitting ends the
    // first and the home toggle the second, and neither may leave its silence behind.
    Tap(Button("Sounds Toggle"));
    Tap(Button("Quit Game"));
    ASSERT_NO_FATAL_FAILURE(RunUntilMainMenu());
    backend.RunSeconds(2.0);
    Tap(Button("Sounds Button"));
    ASSERT_TRUE(GlobalAudioManager::_globalAudioManager->soundOn);
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu());
    // A gain of 1 is full level. Both groups are checked since a game uses both, and one could
    // come back without the other.
    EXPECT_FLOAT_EQ(eng::AudioMixer::Gain(eng::MixerGroup::GameplaySounds), 1.0f);
    EXPECT_FLOAT_EQ(eng::AudioMixer::Gain(eng::MixerGroup::SoundFx), 1.0f);
}

// The sound effects fade back in over 3 s after a game; switching sounds off meanwhile holds.
TEST_F(PauseGameTest, SoundsSwitchedOffDuringTheFadeInAfterAGameStayOff) {
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu());
    ASSERT_NO_FATAL_FAILURE(LoseTheGame());
    ASSERT_NO_FATAL_FAILURE(RunUntilChoices());
    Tap(*refs.exitButton);
    ASSERT_NO_FATAL_FAILURE(RunUntilMainMenu());
    backend.RunSeconds(0.25);
    // Strictly between 0 and 1, which proves that the fade is still under way; otherwise the rest
    // of the test would not touch it.
    const float midFade = eng::AudioMixer::Gain(eng::MixerGroup::SoundFx);
    EXPECT_GT(midFade, 0.0f);
    EXPECT_LT(midFade, 1.0f);
    // With the 0.25 s above this makes about 1.5 s, half of the 3 s fade.
    backend.RunSeconds(1.25);  // the screen has faded in; the sound effects still rise
    Tap(Button("Sounds Button"));
    ASSERT_FALSE(GlobalAudioManager::_globalAudioManager->soundOn);
    // Longer than what was left of the fade, so one that went on raising the level would have
    // brought the sounds back by now.
    backend.RunSeconds(4.0);
    EXPECT_EQ(eng::AudioMixer::Gain(eng::MixerGroup::SoundFx), 0.0f);
    EXPECT_EQ(eng::AudioMixer::Gain(eng::MixerGroup::GameplaySounds), 0.0f);
}

// Taps the slider's track at a fraction of its length, as a finger would.
class SliderTest : public PauseGameTest {
  protected:
    // Measures along the track and not the whole widget, so the fraction matches the slider's
    // value. A track starting at 400 and 200 units long puts 0.25 at 450. The pixel's y is counted
    // from the top, hence the subtraction from the screen height.
    void TapAt(const eng::Slider& slider, float fraction) {
        const eng::Widget::Rect r = slider.TrackRect();
        const float k = eng::Canvas::UnitsPerPixel();
        const eng::Vec2 pixel{
            (r.x + r.width * fraction) / k,
            static_cast<float>(eng::Screen::height()) - (r.y + r.height * 0.5f) / k};
        refs.uiInput->PointerDown(eng::UiInput::kMousePointer, pixel);
        refs.uiInput->PointerUp(eng::UiInput::kMousePointer, pixel);
    }
};

TEST_F(SliderTest, ShakeAndFlashSlidersReachTheirSettings) {
    std::vector<float> flashes;
    flashes.reserve(8);
    // The lambda captures nothing and gets the vector through the void pointer. The vector is
    // declared first and so outlives the hook that writes to it.
    testing_game::Hook<float> listen(GameEvents::OnAlterFlash, &flashes, [](void* list, float v) {
        static_cast<std::vector<float>*>(list)->push_back(v);
    });
    Tap(Button("Settings Button"));
    CameraShaker& shaker = *CameraShaker::_cameraShaker;
    EXPECT_EQ(pause().camShakeSlider->value(), 1.0f);
    EXPECT_EQ(pause().flashIntensitySlider->value(), 1.0f);

    TapAt(*pause().camShakeSlider, 0.5f);
    // A tap lands on a whole place along the track, so it comes close to the half; the setting
    // must then equal the slider's own value exactly.
    EXPECT_NEAR(shaker.camShakeSettingFraction, 0.5f, 0.02f);
    EXPECT_EQ(shaker.camShakeSettingFraction, pause().camShakeSlider->value());
    TapAt(*pause().camShakeSlider, 0.0f);
    EXPECT_EQ(shaker.camShakeSettingFraction, 0.0f);

    TapAt(*pause().flashIntensitySlider, 0.25f);
    // A press and a release at the same place change the value once, so they must raise one event
    // and not two.
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_NEAR(flashes[0], 0.25f, 0.02f);
    EXPECT_EQ(data->currentFlashIntensity, flashes[0]);

    // The save manager hands over the stored values.
    pause().LoadShakeSliderValue(0.8f);
    pause().LoadFlashSliderValue(0.6f);
    EXPECT_EQ(shaker.camShakeSettingFraction, 0.8f);
    EXPECT_EQ(pause().camShakeSlider->value(), 0.8f);
    EXPECT_EQ(pause().flashIntensitySlider->value(), 0.6f);
    // Loading a value also moves the slider, and still the listeners hear of it exactly once.
    ASSERT_EQ(flashes.size(), 2u);
    EXPECT_EQ(flashes[1], 0.6f);
}

TEST_F(SliderTest, NoShakeAtZeroAndHalfStrengthAtAHalf) {
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu());
    CameraShaker& shaker = *CameraShaker::_cameraShaker;
    Tap(Button("Pause Button"));
    TapAt(*pause().camShakeSlider, 0.0f);
    Tap(Button("Resume"));
    shaker.StartCamShake(3);
    // At zero no shake begins at all: there is no gain, and the flag stays down too.
    EXPECT_EQ(shaker.cam->amplitudeGain, 0.0f);
    EXPECT_FALSE(shaker.camIsShaking);

    // Measured on a running shake, which the next one replaces.
    pause().LoadShakeSliderValue(1.0f);
    shaker.StartCamShake(1);
    pause().LoadShakeSliderValue(0.5f);
    // The same seed before both shakes makes them draw the same random numbers, so the setting is
    // the only thing that differs.
    eng::Random::InitState(7);
    shaker.StartCamShake(3);
    // Copied now, because the next shake overwrites both the gain and the timer.
    const float halfGain = shaker.cam->amplitudeGain;
    const float halfTime = shaker.shakeTimer;
    pause().LoadShakeSliderValue(1.0f);
    eng::Random::InitState(7);
    shaker.StartCamShake(3);
    EXPECT_NEAR(halfGain, shaker.cam->amplitudeGain * 0.5f, 1e-4f);
    // The setting scales the length as well as the strength: a full shake of 0.4 s would last 0.2
    // s at a half.
    EXPECT_NEAR(halfTime, shaker.shakeTimer * 0.5f, 1e-4f);
}

// Asked for during the opening (after PLAY, before play begins), a pause comes as soon as play
// begins, with the music paused, rather than being lost while the game plays itself.
struct OpeningPauseCase {
    const char* name;
    // A plain function pointer, which the lambdas below fit because they capture nothing. Each is
    // given both the pause menu and the input, and uses the one it needs.
    void (*ask)(PauseGame&, eng::InputActions&);
};

class OpeningPauseTest : public PauseGameTest,
                         public ::testing::WithParamInterface<OpeningPauseCase> {};

TEST_P(OpeningPauseTest, PausesAsSoonAsPlayBegins) {
    Tap(*refs.playButton);
    backend.RunSeconds(2.0);
    // Makes sure that the request really falls into the opening; a later one would be an ordinary
    // pause.
    ASSERT_FALSE(game->gameBeingPlayed);
    GetParam().ask(pause(), *refs.inputActions);
    backend.RunFrames(2);
    EXPECT_FALSE(Shown());  // nothing to pause yet
    ASSERT_TRUE(RunUntil([this] { return game->gameBeingPlayed; }, 10.0));
    // The request was made well before this, so nothing but its being remembered can bring up the
    // pause here.
    backend.RunFrames(2);
    EXPECT_TRUE(Shown());
    ExpectInGameLabels();
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_TRUE(GlobalAudioManager::_globalAudioManager->musicAudioSource->isPaused());
    // Resumed, the game plays on and does not pause again.
    Tap(*refs.resumeButton);
    // A request that was not cleared when it was served would pause the game again within this
    // second.
    backend.RunSeconds(1.0);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Asks, OpeningPauseTest,
                         ::testing::Values(OpeningPauseCase{"FocusLost",
                                                            [](PauseGame& p, eng::InputActions&) {
                                                                p.RequestPause();
                                                            }},
                                           OpeningPauseCase{"Escape",
                                                            [](PauseGame&, eng::InputActions& k) {
                                                                // Pressed and released with no frame between, so the
                                                                // press has to be noted when it arrives; looking at
                                                                // held keys once a frame would miss it.
                                                                k.KeyDown("Escape");
                                                                k.KeyUp("Escape");
                                                            }},
                                           OpeningPauseCase{"PadStart",
                                                            [](PauseGame&, eng::InputActions& k) {
                                                                k.KeyDown("Pad Start");
                                                                k.KeyUp("Pad Start");
                                                            }}),
                         [](const auto& info) { return std::string(info.param.name); });

// In the menus a focus loss pauses nothing, and no later game starts paused because of it.
TEST_F(PauseGameTest, FocusLostInTheMenuPausesNoLaterGame) {
    // The same call as in the opening, where it is remembered. In the menus it has to be dropped,
    // or it would be served when the next game begins.
    pause().RequestPause();
    backend.RunFrames(2);
    EXPECT_FALSE(Shown());
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu());
    // The same two frames that are enough for a remembered request to open the pause.
    backend.RunFrames(2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

}  // namespace
