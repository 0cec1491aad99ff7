/*
 * Checks how the camera maps between screen and world, blends between virtual cameras, shakes and
 * decides what is visible, and how the screen fits its picture into a window. The fixture builds a
 * scene with one real camera and two virtual ones, then runs a frame so that the brain has applied
 * the menu camera before a test starts. The screen size is static state shared by the tests, so
 * the fixture sets it each time and the last test puts it back.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/Screen.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace {

struct CameraFixture : ::testing::Test {
    // Members are initialised in the order written: the scene must come before the backend and
    // objects made from it, and each object before its components.
    eng::Scene scene;
    eng::HeadlessBackend backend{scene};
    eng::GameObject& camObject = scene.CreateObject("camera");
    eng::Camera& camera = camObject.AddComponent<eng::Camera>();
    eng::CameraBrain& brain = camObject.AddComponent<eng::CameraBrain>();
    eng::GameObject& menuObject = scene.CreateObject("menuCam");
    // Created inactive, so the menu camera is the only one on until a test swaps them.
    eng::GameObject& playObject = scene.CreateObject("playCam", nullptr, false);
    eng::VirtualCamera& menu = menuObject.AddComponent<eng::VirtualCamera>();
    eng::VirtualCamera& play = playObject.AddComponent<eng::VirtualCamera>();
    void SetUp() override {
        // The 16:9 shape is behind the expected numbers: a half height of 4 gives a half width of
        // 4 * 16 / 9, about 7.11.
        eng::Screen::Set(1920, 1080);
        menuObject.transform().SetPosition({0, 2});
        menu.orthographicSize = 4;
        playObject.transform().SetPosition({0, 0});
        play.orthographicSize = 5;
        brain.cameras = {&menu, &play};
        brain.defaultBlendTime = 2.0f;
        scene.Wake();
        backend.RunFrames(1);
    }
};

TEST_F(CameraFixture, ScreenToWorldRoundTrip) {
    const eng::Vec2 w = camera.ScreenToWorldPoint({0, 0});  // top left
    EXPECT_NEAR(w.x, -4.0f * 16.0f / 9.0f, 1e-4f);
    // Screen y runs down while world y runs up, so the top edge is the centre's 2 plus the half
    // height. The round trip below would not notice a flip made in both directions; this corner
    // does.
    EXPECT_NEAR(w.y, 2.0f + 4.0f, 1e-4f);
    const eng::Vec2 s = camera.WorldToScreenPoint({1.0f, 1.0f});
    const eng::Vec2 back = camera.ScreenToWorldPoint(s);
    EXPECT_NEAR(back.x, 1.0f, 1e-4f);
    EXPECT_NEAR(back.y, 1.0f, 1e-4f);
}

TEST_F(CameraFixture, BlendsToTheNewlyEnabledCamera) {
    // Both changes are made before the next frame, so the brain goes straight from one camera to
    // the other. One second into the two-second blend, y has gone from 2 to about 1.
    menuObject.SetActive(false);
    playObject.SetActive(true);
    backend.RunSeconds(1.0);
    EXPECT_TRUE(brain.isBlending());
    EXPECT_NEAR(camObject.transform().position().y, 1.0f, 0.1f);  // half way, eased
    // Brings the total to 2.05 s, just past the end of the blend.
    backend.RunSeconds(1.05);
    EXPECT_FALSE(brain.isBlending());
    EXPECT_NEAR(camObject.transform().position().y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 5.0f);
}

TEST_F(CameraFixture, NoiseShakesOnlyWhileGainIsSet) {
    EXPECT_EQ(camera.shakeOffset(), eng::Vec2{});
    menu.amplitudeGain = 4.0f;
    backend.RunFrames(5);
    EXPECT_GT(camera.shakeOffset().Length(), 0.0f);
    menu.amplitudeGain = 0.0f;
    backend.RunFrames(1);
    // The comparison is exact: one frame after the gain is cleared the offset must be zero, not
    // fading out.
    EXPECT_EQ(camera.shakeOffset(), eng::Vec2{});
}

TEST_F(CameraFixture, SpriteOnScreenTest) {
    // 100 pixels at 100 to the unit make a square one unit wide, reaching 0.5 either side of its
    // centre.
    const eng::Sprite& sprite =
        eng::SpriteLibrary::Register("test.square", 100, 100, {0.5f, 0.5f}, 100.0f, nullptr);
    auto& go = scene.CreateObject("sprite");
    auto& renderer = go.AddComponent<eng::SpriteRenderer>();
    renderer.sprite = &sprite;
    go.transform().SetPosition({0, 2});
    // No frame runs between the moves and the checks, so visibility must follow the transform at
    // once.
    EXPECT_TRUE(renderer.isVisible());
    go.transform().SetPosition({7.7f, 2});  // left edge 7.2, past the view edge 7.11
    EXPECT_FALSE(renderer.isVisible());
    go.transform().SetPosition({7.5f, 2});
    EXPECT_TRUE(renderer.isVisible());
    renderer.enabled = false;
    EXPECT_FALSE(renderer.isVisible());
}

}  // namespace

namespace {

// The picture stays between 4:3 and 21:9: a window of another shape shows it at the nearest of
// those, as large as fits and centred between bars; a window taller than wide says so.
TEST(ScreenPictureTest, KeepsTheSupportedShapesBetweenBars) {
    // For the upright phone, 1080 wide at 4:3 is 810 high, leaving (1920 - 810) / 2 = 555 above
    // and below. For the widest window, 1080 high at 21:9 is 2520 wide, leaving 660 at each side.
    const struct {
        int w, h;
        eng::Screen::PixelRect picture;
        bool tall;
    } cases[] = {
        {1920, 1080, {0, 0, 1920, 1080}, false},    // 16:9 fills the window
        {1024, 768, {0, 0, 1024, 768}, false},      // 4:3 exactly
        {2520, 1080, {0, 0, 2520, 1080}, false},    // 21:9 exactly
        {1000, 1000, {0, 125, 1000, 750}, false},   // square: 4:3 with bars above and below
        {1080, 1920, {0, 555, 1080, 810}, true},    // a phone held upright
        {3840, 1080, {660, 0, 2520, 1080}, false},  // wider than 21:9: bars at the sides
    };
    for (const auto& c : cases) {
        eng::Screen::SetWindow(c.w, c.h);
        EXPECT_EQ(eng::Screen::pictureInWindow(), c.picture) << c.w << "x" << c.h;
        // Width and height are those of the picture, without the bars.
        EXPECT_EQ(eng::Screen::width(), c.picture.width);
        EXPECT_EQ(eng::Screen::height(), c.picture.height);
        EXPECT_EQ(eng::Screen::windowTallerThanWide(), c.tall);
    }
    eng::Screen::Set(1920, 1080);
    EXPECT_FALSE(eng::Screen::windowTallerThanWide());
    EXPECT_EQ(eng::Screen::pictureInWindow(), (eng::Screen::PixelRect{0, 0, 1920, 1080}));
}

}  // namespace
