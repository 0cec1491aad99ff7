/*
 * Creates the scene objects that hold shared data, play audio, keep saves, talk to the online game
 * service and run the intro. BuildManagers calls one helper per group, and each helper adds
 * components to new objects and fills their public fields with colours, clips or identifiers. The
 * global data pointer is also left in refs, where later build steps pick it up to add what does
 * not exist yet. Clips are held by address, so the audio library has to keep them in place.
 */
#include <cstddef>
#include <string>
#include <string_view>

#include "audio/EnviroSoundsManager.h"
#include "audio/GlobalAudioManager.h"
#include "audio/UiSoundsManager.h"
#include "content/GameServiceIds.h"
#include "content/SceneParts.h"
#include "core/GlobalData.h"
#include "persistence/GooglePlayCloudSaves.h"
#include "persistence/SaveGameManager.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "scene/IntroManager.h"
#include "services/GooglePlayAchievements.h"
#include "services/GooglePlayAuthentication.h"
#include "services/GooglePlayLeaderboards.h"

namespace content {

namespace {

void BuildGlobalData(SceneRefs& refs) {
    GlobalData& data = refs.scene->CreateObject("Global Data").AddComponent<GlobalData>();
    // Published for the later build steps, which write the cameras and the character's transform
    // through this pointer.
    refs.globalData = &data;
    data.bulletTrailSpeed = 120.0f;
    // A warm mid skin tone and dark brown hair until the player picks others.
    data.skinColourDefault = eng::Color::Hex(0xd9a066);
    data.hairColorDefault = eng::Color::Hex(0x3b2a20);
    // The current colours are kept as four separate channels in the order red, green, blue, alpha.
    // They are copied from the defaults, so the defaults have to be assigned first.
    data.currentSkinColourValues = {data.skinColourDefault.r, data.skinColourDefault.g,
                                    data.skinColourDefault.b, data.skinColourDefault.a};
    data.currentHairColourValues = {data.hairColorDefault.r, data.hairColorDefault.g,
                                    data.hairColorDefault.b, data.hairColorDefault.a};
    // The creature tints: toxic green, magenta, cyan, orange, violet.
    data.enemyRandomColours = {eng::Color::Hex(0x7ae582), eng::Color::Hex(0xd65db1),
                               eng::Color::Hex(0x4cc9f0), eng::Color::Hex(0xf4a261),
                               eng::Color::Hex(0x9d4edd)};
    // Hover in hazard yellow, selection in lab white; a locked badge lights up in steel blue.
    data.buttonHighlightedColour = eng::Color::Hex(0xf2c14e);
    data.buttonSelectedColour = eng::Color::Hex(0xe8edf2);
    data.badgeHighlightedColour = eng::Color::Hex(0xf2c14e);
    data.badgeLockedHoverColour = eng::Color::Hex(0x3d4b63);
}

void BuildAudioManagers(SceneRefs& refs) {
    eng::GameObject& music = refs.scene->CreateObject("Global Audio");
    // The source is added before the manager that points to it, and it loops, so a track starts
    // again when it ends.
    eng::AudioSource& musicSource = music.AddComponent<eng::AudioSource>();
    musicSource.output = eng::MixerGroup::Music;
    musicSource.loop = true;
    GlobalAudioManager& audio = music.AddComponent<GlobalAudioManager>();
    audio.musicAudioSource = &musicSource;
    audio.menuMusic = &eng::AudioLibrary::Get("music.menu");
    audio.gameOverMusic = &eng::AudioLibrary::Get("music.gameover");
    // One track per mood, in the order of the mood names.
    for (int mood = 0; mood < GlobalAudioManager::kMoodCount; ++mood)
        audio.inGameMusic.push_back(&eng::AudioLibrary::Get("music.mood." + std::to_string(mood)));

    eng::GameObject& ui = refs.scene->CreateObject("UI Sounds");
    // This object carries two sources. The first is added without being stored in a field here;
    // the second is the one handed over for transitions.
    ui.AddComponent<eng::AudioSource>();
    eng::AudioSource& transitions = ui.AddComponent<eng::AudioSource>();
    UiSoundsManager& uiSounds = ui.AddComponent<UiSoundsManager>();
    uiSounds.uiSourceTransitions = &transitions;
    uiSounds.uiSelectSound = &eng::AudioLibrary::Get("sfx.ui.select");
    uiSounds.uiBackSound = &eng::AudioLibrary::Get("sfx.ui.back");
    // Hovering and moving share one click clip, so replacing that clip changes both sounds.
    uiSounds.uiHoverSound = &eng::AudioLibrary::Get("sfx.ui.click");
    uiSounds.uiMoveSound = &eng::AudioLibrary::Get("sfx.ui.click");

    // The room's sounds: the lamp's flicker is an electric snap like the wire's.
    EnviroSoundsManager& enviro =
        refs.scene->CreateObject("Environment Sounds").AddComponent<EnviroSoundsManager>();
    // One clip pointer serves two lists, the lamp's flicker and the wire's sparks.
    const eng::AudioClip* spark = &eng::AudioLibrary::Get("sfx.spark");
    enviro.enviroSoundsData.hangingLightsFlicker = {spark};
    enviro.enviroSoundsData.elecSparkSounds = {spark};
    enviro.enviroSoundsData.fluidDripSounds = {&eng::AudioLibrary::Get("sfx.drip")};
    enviro.enviroSoundsData.emptyShellSounds = {&eng::AudioLibrary::Get("sfx.shells")};
}

void BuildRecordKeepers(SceneRefs& refs) {
    refs.scene->CreateObject("Save Manager").AddComponent<SaveGameManager>();
}

// The game service: sign-in, the cloud copy of the player record, then the online achievements
// and leaderboards, addressed by the identifiers of the game's listing.
void BuildGameServices(SceneRefs& refs) {
    refs.scene->CreateObject("Authentication").AddComponent<GooglePlayAuthentication>();
    refs.scene->CreateObject("Cloud Saves").AddComponent<GooglePlayCloudSaves>();
    GooglePlayAchievements& achievements =
        refs.scene->CreateObject("Online Achievements").AddComponent<GooglePlayAchievements>();
    // Pointers to the fields, in the order of kServiceAchievements, since the loop pairs them by
    // index alone. For example, i = 2 writes the one-shot kills identifier into
    // oneShotsAchievement. Both lists must keep the same length and order. The views stored in the
    // fields stay valid because the identifiers are string literals.
    std::string_view* const achievementIds[] = {
        &achievements.scoreAchievement,    &achievements.killsAchievement,
        &achievements.oneShotsAchievement, &achievements.closeCallsAchievement,
        &achievements.accuracyAchievement, &achievements.killstreaksAchievement};
    for (std::size_t i = 0; i < kServiceAchievements.size(); ++i)
        *achievementIds[i] = kServiceAchievements[i].id;

    GooglePlayLeaderboards& boards =
        refs.scene->CreateObject("Leaderboards").AddComponent<GooglePlayLeaderboards>();
    // The same pairing by index for the leaderboards: i = 4 writes the accuracy identifier into
    // accuracyLeaderboard. A leaderboard added to the table needs its field added here at the same
    // position.
    std::string_view* const boardIds[] = {
        &boards.scoreLeaderboard,      &boards.killsLeaderboard,    &boards.oneShotsLeaderboard,
        &boards.closeCallsLeaderboard, &boards.accuracyLeaderboard, &boards.killstreaksLeaderboard};
    for (std::size_t i = 0; i < kServiceLeaderboards.size(); ++i)
        *boardIds[i] = kServiceLeaderboards[i].id;
}

}  // namespace

void BuildManagers(SceneRefs& refs) {
    BuildGlobalData(refs);
    BuildAudioManagers(refs);
    BuildRecordKeepers(refs);
    BuildGameServices(refs);
    refs.scene->CreateObject("Intro Manager").AddComponent<IntroManager>();
}

}  // namespace content
