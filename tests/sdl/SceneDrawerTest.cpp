/*
 * Checks what the scene drawer puts on the screen by probing pixels of real frames, and in some
 * tests by counters read from backend->world(). A test adds components to the fixture's scene,
 * calls Frame(), which wakes new objects, runs the backend for 1/60 s and reads the picture back
 * into frame, then looks up world points with At() and compares them through Near(). Frame()
 * overwrites frame, so a probe speaks for the latest call only and a picture needed later has to
 * be copied. Several tests are tables of cases run over the same few objects, changing them
 * between frames.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/camera/Screen.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Light2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteMask.h"
#include "platform/sdl/SceneDrawer.h"
#include "platform/testing/CountingAllocator.h"
#include "tests/sdl/OffscreenScene.h"

namespace {

// Colours come in pairs: eng::Color, 0 to 1, is what a component is given, and the Rgb of the same
// name with Px, 0 to 255, is what the read-back pixel should be.
constexpr eng::Color kRed{1, 0, 0, 1};
constexpr eng::Color kGreen{0, 1, 0, 1};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRedPx{255, 0, 0};
constexpr Rgb kGreenPx{0, 255, 0};
constexpr eng::Color kBlue{0, 0, 1, 1};
constexpr Rgb kBluePx{0, 0, 255};

using SceneDrawerTest = OffscreenScene;

// Two squares on top of each other: the one that sorts later is seen.
TEST_F(SceneDrawerTest, SortsByLayerThenOrderThenRegistration) {
    // One row: the sort keys for both squares and the colour expected where they overlap.
    struct Case {
        const char* what;
        const char* redLayer;
        int redOrder;
        const char* greenLayer;
        int greenOrder;
        Rgb seen;  // red is registered first
    };
    const Case cases[] = {
        {"a tie goes to the later one", "Back", 0, "Back", 0, kGreenPx},
        {"a higher order wins", "Back", 5, "Back", 0, kRedPx},
        {"negative orders", "Back", -2, "Back", -1, kGreenPx},
        {"a later layer beats any order", "Front", -100, "Back", 100, kRedPx},
        {"the default layer is first", "Back", -5, "Default", 50, kRedPx},
    };
    const eng::Sprite& box = Box("test.box", 100, 100);
    eng::SpriteRenderer& red = AddSprite(box, {0, 0}, kRed);
    eng::SpriteRenderer& green = AddSprite(box, {0, 0}, kGreen);
    // The same two renderers are given new keys for each row, so red stays the first registered
    // throughout; only the row with equal layer and order is decided by that.
    for (const Case& c : cases) {
        red.sortingLayerID = eng::SortingLayers::NameToID(c.redLayer);
        red.sortingOrder = c.redOrder;
        green.sortingLayerID = eng::SortingLayers::NameToID(c.greenLayer);
        green.sortingOrder = c.greenOrder;
        Frame();
        EXPECT_TRUE(Near(At({0, 0}), c.seen)) << c.what << ": saw " << At({0, 0});
    }
}

// A 2 x 0.5 unit bar turning about its left end.
TEST_F(SceneDrawerTest, PlacesByPivotRotationScaleAndFlips) {
    // One row: how the bar is placed, a point it must then cover and a point it must leave black.
    // Rotations are in degrees, counter-clockwise.
    struct Case {
        const char* what;
        float rotation;
        float scale;
        bool flipX;
        eng::Vec2 covered;
        eng::Vec2 empty;
    };
    // Unturned, the bar covers x from 0 to 2. At twice the size it reaches 4, so the point at 3.5
    // is covered only if the scale took effect, while -0.5 stays empty because the growth starts
    // at the pivot.
    const Case cases[] = {
        {"unturned, to the right", 0, 1, false, {1.5f, 0}, {-0.5f, 0}},
        {"a quarter turn counter-clockwise points up", 90, 1, false, {0, 1.5f}, {1.5f, 0}},
        {"flipped about the pivot, to the left", 0, 1, true, {-1.5f, 0}, {1.5f, 0}},
        {"twice the size", 0, 2, false, {3.5f, 0}, {-0.5f, 0}},
        {"a negative scale turns it half round", 0, -1, false, {-1.5f, 0}, {1.5f, 0}},
    };
    // 200 x 50 pixels at 100 per unit make 2 x 0.5 units; the pivot at {0, 0.5} is the middle of
    // the left edge, which therefore lies on the origin.
    const eng::Sprite& bar = Box("test.bar", 200, 50, {0.0f, 0.5f});
    eng::SpriteRenderer& r = AddSprite(bar, {0, 0}, kRed);
    for (const Case& c : cases) {
        // Rotation, scale and flip are all set for each row, so nothing carries over from the row
        // before.
        r.transform().SetLocalRotation(c.rotation);
        r.transform().SetLocalScale(c.scale);
        r.flipX = c.flipX;
        Frame();
        EXPECT_TRUE(Near(At(c.covered), kRedPx)) << c.what << ": covered point " << At(c.covered);
        EXPECT_TRUE(Near(At(c.empty), kBlack)) << c.what << ": empty point " << At(c.empty);
    }
}

// The sprite's own pixels are white, so the result is the tint itself: 0.5 gives about 128 of 255.
// White at alpha 0.5 over the black background also gives 128, here by blending. A disabled
// renderer leaves the background.
TEST_F(SceneDrawerTest, TintsAndFadesByColour) {
    eng::SpriteRenderer& r = AddSprite(Box("test.box", 100, 100), {0, 0}, {1.0f, 0.5f, 0.0f, 1.0f});
    Frame();
    EXPECT_TRUE(Near(At({0, 0}), {255, 128, 0})) << At({0, 0});
    r.color = {1, 1, 1, 0.5f};
    Frame();
    EXPECT_TRUE(Near(At({0, 0}), {128, 128, 128})) << At({0, 0});
    r.enabled = false;
    Frame();
    EXPECT_TRUE(Near(At({0, 0}), kBlack));
}

// The camera at {2, 0} with a shake of {1, 1} looks at {3, 1}, where the square is. The middle
// pixel is read directly, not through At(), so the check does not lean on the camera's own mapping
// from world to screen.
TEST_F(SceneDrawerTest, FollowsTheCameraAndItsShake) {
    AddSprite(Box("test.box", 100, 100), {3, 1}, kRed);
    camera->transform().SetPosition({2, 0});
    camera->SetShakeOffset({1, 1});
    Frame();
    EXPECT_TRUE(Near(AtPixel(kWidth / 2, kHeight / 2), kRedPx));
}

// Positions and sizes on the screen must not change with the scale. The square ends at x = 3.5, so
// the probe at 3.8 is 0.3 units, or 10 full-size pixels, beyond its edge: near enough to notice a
// square drawn too large, far enough to miss the coarser edge.
TEST_F(SceneDrawerTest, ReducedResolutionScaleDrawsTheSameFrameCoarser) {
    AddSprite(Box("test.box", 100, 100), {3, 1}, kRed);
    eng::Screen::SetResolutionScale(0.5f);
    Frame();
    // The scale is a static setting that outlives this scene, so it is put back straight after the
    // one frame that needs it, before the checks.
    eng::Screen::SetResolutionScale(1.0f);
    EXPECT_TRUE(Near(At({3, 1}), kRedPx)) << At({3, 1});
    EXPECT_TRUE(Near(At({3.8f, 1}), kBlack)) << At({3.8f, 1});
    EXPECT_TRUE(Near(At({0, 0}), kBlack));
}

// A 4 x 4 square over a mask disc of radius 1 at the origin.
TEST_F(SceneDrawerTest, MasksKeepInsideOrOutside) {
    // One row: the interaction given to the square and the colours expected inside and outside the
    // disc.
    struct Case {
        eng::MaskInteraction interaction;
        Rgb centre;   // inside the disc
        Rgb outside;  // in the square's corner, outside the disc
    };
    const Case cases[] = {
        {eng::MaskInteraction::None, kRedPx, kRedPx},
        {eng::MaskInteraction::VisibleInsideMask, kRedPx, kBlack},
        {eng::MaskInteraction::VisibleOutsideMask, kBlack, kRedPx},
    };
    eng::GameObject& holder = scene.CreateObject("mask");
    auto& mask = holder.AddComponent<eng::SpriteMask>();
    // 200 pixels at 100 per unit give the disc its radius of 1.
    mask.sprite = &Disc("test.disc", 200);
    eng::SpriteRenderer& r = AddSprite(Box("test.box", 400, 400), {0, 0}, kRed);
    // An unmasked sprite drawn later stays whole.
    AddSprite(Box("test.small", 20, 20), {3, 3}, kGreen, "Front");
    if (!backend->world().exactMasks()) GTEST_SKIP() << "this renderer clips masks to bounds";
    // The disc in the middle of the square, then off to one side of it, where only part of
    // the square lies under it: the disc's edge must fall where it is, in both ways of masking.
    for (const eng::Vec2 at : {eng::Vec2{0, 0}, eng::Vec2{1.5f, 1.0f}}) {
        // At {1.5, 1} the disc reaches x = 2.5 while the square ends at 2, so part of the mask
        // hangs over the edge. The disc's centre and the probes around it still lie on the square.
        holder.transform().SetPosition(at);
        for (const Case& c : cases) {
            r.maskInteraction = c.interaction;
            Frame();
            EXPECT_TRUE(Near(At(at), c.centre)) << At(at);
            // The probes stand 0.8 and 1.2 from the centre, 0.2 units or nearly 7 pixels to either
            // side of the edge, so a slightly soft edge does not disturb them but a misplaced disc
            // does.
            for (const eng::Vec2 d : {eng::Vec2{-0.8f, 0}, eng::Vec2{0, -0.8f}})
                EXPECT_TRUE(Near(At(at + d), c.centre)) << "just inside the disc: " << At(at + d);
            EXPECT_TRUE(Near(At(at + eng::Vec2{-1.2f, 0}), c.outside))
                << "just outside the disc: " << At(at + eng::Vec2{-1.2f, 0});
            // This point is inside the square, which reaches 2 units each way, and outside the
            // disc in both of its positions.
            EXPECT_TRUE(Near(At({-1.7f, -1.7f}), c.outside)) << At({-1.7f, -1.7f});
            EXPECT_TRUE(Near(At({3, 3}), kGreenPx));
        }
    }
    // With the mask switched off nothing is inside it.
    r.maskInteraction = eng::MaskInteraction::VisibleInsideMask;
    mask.enabled = false;
    Frame();
    EXPECT_TRUE(Near(At({0, 0}), kBlack));
}

// Two masked runs with an unmasked sprite between them, all inside one disc mask: each is
// seen in its place in the draw order, the runs only inside the disc.
TEST_F(SceneDrawerTest, MaskedRunsKeepTheirPlaceInTheDrawOrder) {
    // The probe at {0.9, 0.9} lies within the disc's bounding box but outside the disc, so a
    // renderer that clips to bounds would show red there.
    if (!backend->world().exactMasks()) GTEST_SKIP() << "this renderer clips masks to bounds";
    auto& mask = scene.CreateObject("mask").AddComponent<eng::SpriteMask>();
    mask.sprite = &Disc("test.disc", 200);
    AddSprite(Box("test.box", 200, 200), {0, 0}, kRed, "Back", 0).maskInteraction =
        eng::MaskInteraction::VisibleInsideMask;
    AddSprite(Box("test.middle", 100, 100), {0.5f, 0}, kGreen, "Back", 1);
    AddSprite(Box("test.top", 40, 40), {0.5f, 0}, kBlue, "Back", 2).maskInteraction =
        eng::MaskInteraction::VisibleInsideMask;
    Frame();
    // A point of the finished frame and the sprite expected on top of it.
    struct Probe {
        eng::Vec2 at;
        Rgb seen;
        const char* what;
    };
    // The green square covers x from 0 to 1 and y from -0.5 to 0.5, the blue one x from 0.3 to
    // 0.7. So 0.15 is green over red with no blue, and {0.95, 0.4}, about 1.03 from the centre, is
    // green just outside the disc, where the masked runs may not show.
    const Probe probes[] = {
        {{0.5f, 0}, kBluePx, "the later run over the unmasked sprite"},
        {{0.15f, 0}, kGreenPx, "the unmasked sprite over the first run"},
        {{-0.5f, 0}, kRedPx, "the first run inside the disc"},
        {{0.9f, 0.9f}, kBlack, "the first run outside the disc"},
        {{0.95f, 0.4f}, kGreenPx, "the unmasked sprite outside the disc"},
    };
    for (const Probe& p : probes) EXPECT_TRUE(Near(At(p.at), p.seen)) << p.what << ": " << At(p.at);
}

// A global light multiplies what the sprites show: white under {0.5, 0.5, 1} becomes {128, 128,
// 255}. The lamp at {4, 0} has no sprite beneath it, so the brightness read there is its own glow
// over the black background.
TEST_F(SceneDrawerTest, GlobalLightTintsAndPointLightsGlow) {
    AddSprite(Box("test.box", 100, 100), {0, 0}, eng::Color::White());
    eng::GameObject& room = scene.CreateObject("room light");
    auto& global = room.AddComponent<eng::Light2D>();
    global.type = eng::Light2D::Type::Global;
    global.color = {0.5f, 0.5f, 1.0f, 1.0f};
    eng::GameObject& lamp = scene.CreateObject("lamp");
    lamp.transform().SetPosition({4, 0});
    auto& point = lamp.AddComponent<eng::Light2D>();
    point.color = {1.0f, 0.6f, 0.2f, 1.0f};
    point.outerRadius = 1.5f;
    Frame();
    EXPECT_TRUE(Near(At({0, 0}), {128, 128, 255})) << At({0, 0});
    const Rgb glow = At({4, 0});
    EXPECT_GT(glow.r, 150) << glow;
    EXPECT_GT(glow.r, glow.b) << glow;
    // Two units from the lamp, whose light ends at 1.5.
    EXPECT_TRUE(Near(At({6, 0}), kBlack)) << "beyond the outer radius";
    // Without the global light the sprite returns to its plain white, and at intensity 0 the lamp
    // leaves nothing behind.
    global.enabled = false;
    point.intensity = 0.0f;
    Frame();
    EXPECT_TRUE(Near(At({0, 0}), {255, 255, 255}));
    EXPECT_TRUE(Near(At({4, 0}), kBlack));
}

// The line runs at y = -3 with a width of 0.4, so it covers y from -3.2 to -2.8 and the probe at
// -2.6 is clear of it. The red square at {3, -3} lies under its right part for the blending check.
TEST_F(SceneDrawerTest, DrawsLinesWithWidthColourAndAdditiveBlend) {
    AddSprite(Box("test.box", 100, 100), {3, -3}, kRed);
    eng::GameObject& go = scene.CreateObject("laser");
    auto& line = go.AddComponent<eng::LineRenderer>();
    line.sortingLayerID = eng::SortingLayers::NameToID("Front");
    line.SetPosition(0, {-4, -3});
    line.SetPosition(1, {4, -3});
    line.startWidth = line.endWidth = 0.4f;
    line.startColor = line.endColor = {0, 0, 1, 1};
    Frame();
    EXPECT_TRUE(Near(At({0, -3}), {0, 0, 255})) << At({0, -3});
    EXPECT_TRUE(Near(At({0, -2.6f}), kBlack)) << "outside the width";
    // Added blue keeps the red beneath it, giving {255, 0, 255}; plain blending of opaque blue
    // would replace it.
    line.additive = true;
    Frame();
    EXPECT_TRUE(Near(At({3, -3}), {255, 0, 255})) << "added over the red square: " << At({3, -3});
    // A fade to clear along the line.
    line.additive = false;
    line.startColor = {0, 0, 1, 1};
    // Only alpha differs between the ends. With an even fade over 8 units, x = -3.5 is 1/16 of the
    // way along, about 239 of blue, and x = -1 is 3/8 along, about 159.
    line.endColor = {0, 0, 1, 0};
    Frame();
    EXPECT_GT(At({-3.5f, -3}).b, 200);
    EXPECT_LT(At({-1, -3}).b, At({-3.5f, -3}).b);
}

// One still particle of size 2 at the origin, over or under a red square.
TEST_F(SceneDrawerTest, DrawsParticlesSortedWithTheSprites) {
    AddSprite(Box("test.box", 100, 100), {0, 0}, kRed, "Back", 0);
    auto& system = scene.CreateObject("sparks").AddComponent<eng::ParticleSystem>();
    // No speed, a life of 100 s and a single burst of one make a particle that is still there,
    // unmoved, in all the frames below. The later changes to the renderer therefore have to act on
    // a living particle.
    system.main.startSpeed = {0, 0};
    system.main.startSize = {2, 2};
    system.main.startLifetime = {100, 100};
    system.main.startColor = {kGreen, kGreen};
    system.shape.type = eng::ParticleSystem::ShapeType::Point;
    system.emission.rateOverTime = 0;
    system.emission.bursts = {{0.0f, 1}};
    system.renderer.sprite = &Box("test.square", 100, 100);
    system.renderer.sortingLayerID = eng::SortingLayers::NameToID("Front");
    Frame();
    Frame();
    // Asserted, because without exactly one particle the colours below would say nothing.
    ASSERT_EQ(system.particleCount(), 1);
    EXPECT_TRUE(Near(At({0, 0}), kGreenPx)) << At({0, 0});
    // The particle reaches 1 unit from the origin and the red square only 0.5, so {0.8, 0.8} shows
    // the particle alone, whichever of the two is on top.
    EXPECT_TRUE(Near(At({0.8f, 0.8f}), kGreenPx)) << "two units wide: " << At({0.8f, 0.8f});
    system.renderer.additive = true;
    Frame();
    EXPECT_TRUE(Near(At({0, 0}), {255, 255, 0})) << "added over red: " << At({0, 0});
    system.renderer.sortingLayerID = eng::SortingLayers::NameToID("Back");
    system.renderer.sortingOrder = -1;
    system.renderer.additive = false;
    Frame();
    EXPECT_TRUE(Near(At({0, 0}), kRedPx)) << "under the square: " << At({0, 0});
    EXPECT_TRUE(Near(At({0.8f, 0.8f}), kGreenPx)) << "around it: " << At({0.8f, 0.8f});
}

// A still room of two layers under a moving creature: once settled, the room comes from its
// kept picture, looks exactly as drawn directly, and every change to it shows at once.
TEST_F(SceneDrawerTest, TheStillRoomIsKeptAndRedrawnWhenItChanges) {
    eng::SpriteRenderer& wall =
        AddSprite(Box("test.wall", 600, 300), {0, 0}, {0.3f, 0.4f, 0.5f, 1});
    eng::SpriteRenderer& prop =
        AddSprite(Disc("test.prop", 200), {1, 0}, {0.9f, 0.5f, 0.2f, 0.7f}, "Back", 1);
    eng::SpriteRenderer& creature = AddSprite(Disc("test.creature", 100), {-3, 0}, kGreen, "Front");
    Frame();
    // A copy of the first frame, drawn before anything is kept, as the count of 0 confirms. It is
    // the reference for the kept picture.
    const eng::Image direct = frame;
    EXPECT_EQ(backend->world().stillDrawnCount(), 0);
    // Runs 40 frames in which only the creature changes, by 0.01 units (a third of a pixel) to and
    // fro, so the room can be recognised as still while the scene as a whole is not.
    const auto settle = [&] {
        for (int i = 0; i < 40; ++i) {
            creature.transform().SetPosition({-3.0f + (i % 2) * 0.01f, 0});
            Frame();
        }
    };
    settle();
    // The last step of settle() leaves the creature at -2.99; it goes back to exactly -3, since
    // the frame is compared with the first one byte for byte.
    creature.transform().SetPosition({-3, 0});
    Frame();
    // The wall and the prop come from the picture; drawnCount() counts those two as well as the
    // creature.
    EXPECT_EQ(backend->world().stillDrawnCount(), 2);
    EXPECT_EQ(backend->world().drawnCount(), 3);
    EXPECT_TRUE(frame.rgba == direct.rgba) << "the kept picture differs from the direct drawing";

    // The counter only means something as a difference, so it is noted here for the next check and
    // for the last one of the test.
    const int redraws = backend->world().stillRedraws();
    Frame();
    EXPECT_EQ(backend->world().stillRedraws(), redraws) << "nothing changed";

    // A change to the settled room, with a point where an outdated picture would show another
    // colour.
    struct Change {
        const char* what;
        std::function<void()> apply;
        eng::Vec2 point;
        Rgb seen;
    };
    // The changes add up from row to row: the wall tinted in the second is still red in the third.
    // The prop at {4, 0} is clear of the wall, which ends at x = 3, so its colour at alpha 0.7
    // lies over black: 0.9 x 0.7 x 255 is 161. After the camera moves, {-2, 1} falls on a pixel
    // that showed x = -5 before, beyond the wall, so an old picture would be black there.
    const Change changes[] = {
        {"the prop moves",
         [&] {
             prop.transform().SetPosition({4, 0});
         },
         {4, 0},
         {161, 89, 36}},
        {"the wall is tinted", [&] { wall.color = kRed; }, {-2, 1}, kRedPx},
        {"the camera moves",
         [&] {
             camera->transform().SetPosition({3, 0});
         },
         {-2, 1},
         kRedPx},
        {"the background changes", [&] { camera->backgroundColor = kGreen; }, {6, 4}, kGreenPx},
    };
    for (const Change& c : changes) {
        // The room has to be settled again before each change, and a single frame follows it: the
        // change must show in that very frame, not some frames later.
        settle();
        c.apply();
        Frame();
        EXPECT_TRUE(Near(At(c.point), c.seen)) << c.what << ": saw " << At(c.point);
    }
    EXPECT_GT(backend->world().stillRedraws(), redraws);
}

// A fan turning on a still wall: the wall and a sign beside the fan stay in the kept picture,
// the fan is drawn over it; a lamp in front of the fan keeps its place over it, out of the
// picture.
TEST_F(SceneDrawerTest, MovingSpritesAmongStillOnesAreDrawnOverThePicture) {
    AddSprite(Box("test.wall", 600, 300), {0, 0}, {0.3f, 0.4f, 0.5f, 1}, "Back", 0);
    eng::SpriteRenderer& fan = AddSprite(Box("test.fan", 60, 60), {-2, 0}, kGreen, "Back", 1);
    AddSprite(Box("test.sign", 60, 60), {2, 0}, kRed, "Back", 2);
    // The fan is square, so turning it between 0 and 90 degrees changes its transform every frame
    // while its outline stays the same for the probes.
    const auto settle = [&] {
        for (int i = 0; i < 40; ++i) {
            fan.transform().SetLocalRotation(static_cast<float>(i % 2) * 90.0f);
            Frame();
        }
    };
    settle();
    // The sign sorts after the fan but does not touch it (it starts at x = 1.7, the fan ends at
    // -1.7), so drawing the fan over the picture cannot upset their order.
    EXPECT_EQ(backend->world().stillDrawnCount(), 2) << "the wall and the sign";
    EXPECT_TRUE(Near(At({-2, 0}), kGreenPx)) << "the fan over the wall: " << At({-2, 0});
    EXPECT_TRUE(Near(At({2, 0}), kRedPx)) << At({2, 0});

    // The lamp is as still as the wall, but it lies over the fan. In the kept picture it would be
    // covered by the fan, which is drawn afterwards.
    AddSprite(Box("test.lamp", 30, 30), {-2, 0}, kBlue, "Back", 3);
    settle();
    EXPECT_EQ(backend->world().stillDrawnCount(), 2) << "not the lamp over the fan";
    EXPECT_TRUE(Near(At({-2, 0}), kBluePx)) << "the lamp over the fan: " << At({-2, 0});
    // The lamp ends at x = -2.15 and the fan at -2.3, so this point lies between their edges.
    EXPECT_TRUE(Near(At({-2.2f, 0}), kGreenPx)) << "the fan round the lamp: " << At({-2.2f, 0});
    EXPECT_TRUE(Near(At({2, 0}), kRedPx)) << At({2, 0});
}

// Sprites uploaded together share an atlas page: a run of them is one geometry call, in
// draw order; a sprite with a texture of its own in between splits the run.
TEST_F(SceneDrawerTest, RunsOfAtlasSpritesDrawInOneCallInOrder) {
    // Both sprites are registered before the first frame, so they are uploaded together; the order
    // of the lines matters, as the late sprite further down shows.
    const eng::Sprite& red = Box("test.atlas.red", 60, 60);
    const eng::Sprite& green = Box("test.atlas.green", 60, 60);
    for (int i = 0; i < 40; ++i)
        AddSprite(i % 2 ? green : red, {-8.0f + i * 0.4f, 0}, i % 2 ? kGreen : kRed, "Back", i);
    // callsSent() is a running total, so the calls of one frame are the difference around it.
    const auto calls = [&] {
        const std::size_t before = backend->world().batch().callsSent();
        Frame();
        return backend->world().batch().callsSent() - before;
    };
    EXPECT_EQ(calls(), 1u);
    // Each later square covers the left part of the one before: the top one is seen.
    EXPECT_TRUE(Near(At({-8.0f + 3 * 0.4f - 0.1f, 0}), kGreenPx)) << At({-6.9f, 0});
    // Squares are 0.6 wide and 0.4 apart: the next one begins 0.1 to the right of this one's
    // centre, so a point 0.1 to the left shows square number 4 itself.
    EXPECT_TRUE(Near(At({-8.0f + 4 * 0.4f - 0.1f, 0}), kRedPx));

    // Registered after the upload: a texture of its own, drawn between the two halves.
    AddSprite(Box("test.atlas.late", 60, 60), {0, 0}, kBlue, "Back", 20);
    // The late sprite ties with square 20 on layer and order and is registered later, so it comes
    // right after it: squares 0 to 20, the late sprite, then squares 21 to 39 make three calls.
    EXPECT_EQ(calls(), 3u);
    EXPECT_TRUE(Near(At({-0.2f, 0}), kBluePx)) << At({-0.2f, 0});
}

// A sprite magnified from an atlas page keeps clean edges: filtering at its edge sees its
// own edge pixels, as with a texture of its own, not its neighbours in the page.
TEST_F(SceneDrawerTest, AtlasSpritesKeepTheirEdgesWhenMagnified) {
    // The colour is painted into the pixels rather than given as a tint. With white sprites a
    // neighbour's pixels would be tinted like the sprite's own, and bleeding between them would
    // not show.
    const auto painted = [](const char* name, Rgb colour) -> const eng::Sprite& {
        return eng::SpriteLibrary::Register(name, 20, 20, {0.5f, 0.5f}, 100.0f,
                                            [colour](eng::Image& image) {
                                                for (int y = 0; y < image.height; ++y)
                                                    for (int x = 0; x < image.width; ++x) {
                                                        std::uint8_t* p = image.Pixel(x, y);
                                                        p[0] = static_cast<std::uint8_t>(colour.r);
                                                        p[1] = static_cast<std::uint8_t>(colour.g);
                                                        p[2] = static_cast<std::uint8_t>(colour.b);
                                                        p[3] = 255;
                                                    }
                                            });
    };
    // Painted alike in size, so that they lie side by side in the page.
    const eng::Sprite& red = painted("test.edge.red", kRedPx);
    const eng::Sprite& green = painted("test.edge.green", kGreenPx);
    // Each sprite is checked in turn, as either may have the other beside it in the page.
    for (const eng::Sprite* sprite : {&red, &green}) {
        eng::SpriteRenderer& r = AddSprite(*sprite, {0, 0}, eng::Color::White());
        r.transform().SetLocalScale(15.0f);  // 3 units across, 100 pixels
        Frame();
        const eng::Vec2 s = camera->WorldToScreenPoint({0, 0});
        const Rgb seen = sprite == &red ? kRedPx : kGreenPx;
        // Half of 100 pixels is 50, so 49 from the centre is at the very edge, where filtering
        // reaches furthest out. The tolerance is 4 instead of the usual 12 to catch even a faint
        // trace of the neighbour.
        for (const Rgb& at : {AtPixel(static_cast<int>(s.x) - 49, static_cast<int>(s.y)),
                              AtPixel(static_cast<int>(s.x) + 49, static_cast<int>(s.y)),
                              AtPixel(static_cast<int>(s.x), static_cast<int>(s.y) - 49),
                              AtPixel(static_cast<int>(s.x), static_cast<int>(s.y) + 49)})
            EXPECT_TRUE(Near(at, seen, 4)) << sprite->name() << " at its edge: " << at;
        // Switched off so that the next sprite is alone in its frame.
        r.enabled = false;
    }
}

// The sprites differ in tint, layer and order, and a line and a moving light join them, so the
// measured frames pass through sorting and several kinds of drawing.
TEST_F(SceneDrawerTest, HundredsOfFramesDrawAndAllocateNothingOnceWarm) {
    const eng::Sprite& disc = Disc("test.disc", 64);
    for (int i = 0; i < 200; ++i)
        AddSprite(disc, {-9.0f + (i % 20) * 0.9f, -5.0f + (i / 20) * 1.0f},
                  {i % 3 == 0 ? 1.0f : 0.3f, i % 3 == 1 ? 1.0f : 0.3f, 1.0f, 1.0f},
                  i % 2 ? "Front" : "Back", i % 7);
    auto& line = scene.CreateObject("line").AddComponent<eng::LineRenderer>();
    line.SetPosition(1, {5, 5});
    auto& light = scene.CreateObject("light").AddComponent<eng::Light2D>();
    light.outerRadius = 2.0f;
    // What is set up on first use is allocated in these frames and in the call after them, before
    // the mark, so it does not count.
    for (int i = 0; i < 10; ++i) Frame();
    backend->FinishSprites();
    const auto mark = eng::CountingAllocator::Mark();
    for (int i = 0; i < 300; ++i) {
        light.transform().SetPosition({-5.0f + i * 0.03f, 0});
        // Calls the backend directly: Frame() would also wake the scene and read the pixels back,
        // and the count is meant for running and drawing alone.
        backend->RunFrame(scene, 1.0f / 60.0f);
    }
    EXPECT_EQ(eng::CountingAllocator::Since(mark), 0u);
    // Reads a picture back now that the count is taken; the checks below make sure that the frames
    // without allocations were not simply empty.
    Frame();
    int distinct = 0;
    const std::uint8_t* first = frame.Pixel(0, 0);
    // Every seventh pixel each way gives 92 x 52 samples, compared in red, green and blue with the
    // top left pixel.
    for (int y = 0; y < kHeight; y += 7)
        for (int x = 0; x < kWidth; x += 7)
            if (std::memcmp(frame.Pixel(x, y), first, 3) != 0) ++distinct;
    EXPECT_GT(distinct, 100) << "the frame is one colour";
    EXPECT_GT(backend->world().drawnCount(), 150);
}

}  // namespace
