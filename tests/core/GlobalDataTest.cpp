/*
 * Checks the shared game values in a freshly built scene: layer masks, wired references,
 * difficulty steps, camera choice, default colours and the rule that one instance exists. Tests
 * drive the data object directly or through the static game events, then read its fields and the
 * scene objects it affects. Time, events and singletons are static, so set-up resets the clock
 * before building the scene, and subscriptions made by a test have to be removed again.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "content/SceneBuilder.h"
#include "core/GameEvents.h"
#include "core/GlobalData.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/render/SortingLayers.h"
#include "ui/HairSelectorImage.h"
#include "ui/SkinSelectorImage.h"

namespace {

class GlobalDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Time::Reset();
        refs = content::BuildScene(scene);
        // Read only after the scene is built, because building it provides the instance. The
        // pointer does not own the object.
        data = GlobalData::_globalData;
    }
    void TearDown() override { eng::Time::Reset(); }

    eng::Scene scene;
    content::SceneRefs refs;
    // Declared after the scene it refers to, so it is destroyed first.
    eng::HeadlessBackend backend{scene};
    GlobalData* data = nullptr;
};

TEST_F(GlobalDataTest, LayersMasksAndSortingLayersFromTheirNames) {
    EXPECT_EQ(data->enemyLegsLayerIndex, 8);
    EXPECT_EQ(data->enemyBodyLayerIndex, 9);
    EXPECT_EQ(data->shootableLayerIndex, 10);
    EXPECT_EQ(data->destructibleLayerIndex, 11);
    EXPECT_EQ(data->enemyDeadLayerIndex, 12);
    // The Index fields hold a bit position and the Layer fields the mask made from it: index 9
    // gives 1 << 9, or 512.
    EXPECT_EQ(data->enemyBodyLayer, 1u << 9);
    EXPECT_EQ(data->enemyDeadLayer, 1u << 12);
    // Bullets hit legs, bodies and scenery, never the dead.
    EXPECT_EQ(data->gunfireLayerMask, (1u << 8) | (1u << 9) | (1u << 10) | (1u << 11));
    EXPECT_EQ(data->enemiesSortingLayerId, eng::SortingLayers::NameToID("Enemies"));
    EXPECT_EQ(data->fallinEnemySortingLayerId, eng::SortingLayers::NameToID("FallingEnemies"));
    // Catches both names resolving to the same id, which the two equalities above would let
    // through.
    EXPECT_NE(data->enemiesSortingLayerId, data->fallinEnemySortingLayerId);
}

TEST_F(GlobalDataTest, SceneValuesAreWired) {
    EXPECT_EQ(data->mainCamera, refs.mainCamera);
    EXPECT_EQ(data->cmBrain, refs.cmBrain);
    EXPECT_EQ(data->homeMenuCm, refs.homeMenuCm);
    EXPECT_EQ(data->mainCamCm, refs.mainCamCm);
    EXPECT_EQ(data->enemyRandomColours.size(), 5u);
    EXPECT_GT(data->bulletTrailSpeed, 0.0f);
}

TEST_F(GlobalDataTest, SpawnTimesStopFallingButScoreKeepsGrowing) {
    for (int step = 0; step < 10; ++step) GameEvents::DifficultyIncreaser();
    // Ten steps bring 2.4 down to 0.4 and 3.2 down to 1.2, 0.2 a step on average, while the score
    // rate climbs by 5 a step from 10 to 60.
    EXPECT_NEAR(data->minTimeBetweenEnemySpawns, 0.4f, 1e-4f);
    EXPECT_NEAR(data->maxTimeBetweenEnemySpawns, 1.2f, 1e-4f);
    EXPECT_EQ(data->scorePerSecond, 60);
    const float minimum = data->minTimeBetweenEnemySpawns;
    const float maximum = data->maxTimeBetweenEnemySpawns;
    GameEvents::DifficultyIncreaser();
    // Exact comparison on purpose: at the floor a further step must leave the spawn times
    // untouched, not merely close.
    EXPECT_EQ(data->minTimeBetweenEnemySpawns, minimum);
    EXPECT_EQ(data->maxTimeBetweenEnemySpawns, maximum);
    EXPECT_EQ(data->scorePerSecond, 65);

    GameEvents::ResetTheGame();
    EXPECT_EQ(data->minTimeBetweenEnemySpawns, 2.4f);
    EXPECT_EQ(data->maxTimeBetweenEnemySpawns, 3.2f);
    EXPECT_EQ(data->scorePerSecond, 10);
}

TEST_F(GlobalDataTest, ActiveCameraOnlyForZeroAndOne) {
    // Starting from camera 1 makes a wrong fallback visible: if 2 or -1 were treated as 0, the
    // home camera would come on.
    data->SetActiveCamera(1);
    EXPECT_FALSE(refs.homeMenuCm->enabled());
    EXPECT_TRUE(refs.mainCamCm->enabled());
    for (int other : {2, -1}) {
        data->SetActiveCamera(other);
        EXPECT_FALSE(refs.homeMenuCm->enabled());
        EXPECT_TRUE(refs.mainCamCm->enabled());
    }
    data->SetActiveCamera(0);
    EXPECT_TRUE(refs.homeMenuCm->enabled());
    EXPECT_FALSE(refs.mainCamCm->enabled());
}

// The handlers are lambdas without captures, so they can only record into globals. These outlive a
// test and are cleared before use.
std::vector<std::pair<eng::Color, int>> g_skin, g_hair;

TEST_F(GlobalDataTest, DefaultColoursGoToTheValuesTheSelectorsAndTheHub) {
    // The colour page's frames, moved off the defaults.
    SkinSelectorImage& skin = *SkinSelectorImage::_skinSelectorImage;
    HairSelectorImage& hair = *HairSelectorImage::_hairSelectorImage;
    // The defaults expected below are 2 and 8, so starting at 0 shows that the call moved both
    // selectors.
    skin.currentButtonId = 0;
    hair.currentButtonId = 0;
    g_skin.clear();
    g_hair.clear();
    auto onSkin = [](void*, eng::Color c, int i) { g_skin.emplace_back(c, i); };
    auto onHair = [](void*, eng::Color c, int i) { g_hair.emplace_back(c, i); };
    GameEvents::OnChangeSkinColour.Subscribe(nullptr, onSkin);
    GameEvents::OnChangeHairColour.Subscribe(nullptr, onHair);
    data->currentHairColourValues = {0, 0, 0, 0};
    data->SetDefaultHairAndSkinColour();
    // The events outlive this test; a handler left subscribed would keep recording during later
    // ones.
    GameEvents::OnChangeSkinColour.Unsubscribe(nullptr, onSkin);
    GameEvents::OnChangeHairColour.Unsubscribe(nullptr, onHair);

    EXPECT_EQ(skin.currentButtonId, 2);
    EXPECT_EQ(hair.currentButtonId, 8);
    const eng::Color h = data->hairColorDefault;
    const eng::Color s = data->skinColourDefault;
    EXPECT_EQ(data->currentHairColourValues, (ColourValues{h.r, h.g, h.b, h.a}));
    EXPECT_EQ(data->currentSkinColourValues, (ColourValues{s.r, s.g, s.b, s.a}));
    // Comparing the whole list also checks that the event was raised exactly once.
    EXPECT_EQ(g_skin, (std::vector<std::pair<eng::Color, int>>{{s, 2}}));
    EXPECT_EQ(g_hair, (std::vector<std::pair<eng::Color, int>>{{h, 8}}));
}

TEST_F(GlobalDataTest, ASecondOneRemovesItselfAndLeavesTheFirst) {
    eng::GameObject& extra = scene.CreateObject("Second Global Data");
    GlobalData& second = extra.AddComponent<GlobalData>();
    scene.Wake();
    // The extra object is gone from the scene after this frame, so its reference must not be used
    // from here on.
    backend.RunFrames(1);
    EXPECT_EQ(GlobalData::_globalData, data);
    EXPECT_EQ(scene.Find("Second Global Data"), nullptr);
    (void)second;
    // Only the first follows the difficulty steps.
    GameEvents::DifficultyIncreaser();
    // One step from 10 to 15: the second's removal has not cost the first its subscription.
    EXPECT_EQ(data->scorePerSecond, 15);
}

}  // namespace
