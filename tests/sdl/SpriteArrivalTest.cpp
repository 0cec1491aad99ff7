#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "tests/sdl/OffscreenScene.h"

namespace {

// Sprites come in the background while frames are drawn: what a frame shows is there, waited
// for when it has not come yet, and what the fader's black hides is not drawn at all.
class SpriteArrivalTest : public OffscreenScene {
  protected:
    void SetUp() override {
        OffscreenScene::SetUp();
        if (IsSkipped()) return;
        // White over the whole view.
        AddSprite(Box("world", 2000, 1200), {0, 0}, eng::Color::White());
    }

    eng::UiImage& AddCover(int sortOrder, eng::Color color, float inset = 0.0f) {
        eng::GameObject& root = scene.CreateObject("cover canvas");
        root.AddComponent<eng::Canvas>().sortOrder = sortOrder;
        auto& image = scene.CreateObject("cover", &root).AddComponent<eng::UiImage>();
        image.Stretch(inset);
        image.color = color;
        return image;
    }
};

TEST_F(SpriteArrivalTest, OnlyAPlainOpaqueImageOverTheWholeFrameHidesTheWorld) {
    struct Case {
        const char* what;
        eng::Color color;
        float inset;
        bool withSprite;
        bool worldShows;
    };
    const Case cases[] = {
        {"opaque black over everything", eng::Color::Black(), 0.0f, false, false},
        {"nearly opaque", {0, 0, 0, 0.9f}, 0.0f, false, true},
        {"opaque but inset", eng::Color::Black(), 40.0f, false, true},
        {"opaque with a sprite", eng::Color::Black(), 0.0f, true, true},
    };
    for (const Case& c : cases) {
        eng::UiImage& cover = AddCover(1000, c.color, c.inset);
        if (c.withSprite) cover.sprite = &Disc("disc", 64);
        Frame();
        const Rgb corner = AtPixel(2, 2);
        EXPECT_EQ(corner.r + corner.g + corner.b > 30, c.worldShows) << c.what << " " << corner;
        cover.gameObject().parent()->SetActive(false);
    }
}

// Under the cover the world's sprites are not waited for: a frame is drawn while one is still
// being painted; once the cover goes, the frame waits for it and shows it.
TEST_F(SpriteArrivalTest, TheCoveredWorldIsNotWaitedFor) {
    static std::atomic<bool> release{false}, done{false};
    release = done = false;
    const eng::Sprite& held =
        eng::SpriteLibrary::Register("held", 64, 64, {0.5f, 0.5f}, 100.0f, [](eng::Image& i) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!release && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            for (std::size_t p = 0; p < i.rgba.size(); p += 4) {
                i.rgba[p + 2] = 255;
                i.rgba[p + 3] = 255;
            }
            done = true;
        });
    AddSprite(held, {0, 0}, eng::Color::White(), "Front");
    eng::UiImage& cover = AddCover(1000, eng::Color::Black());
    Frame();
    EXPECT_FALSE(done) << "the frame waited for a sprite that its cover hides";
    EXPECT_TRUE(Near(At({0, 0}), {0, 0, 0})) << At({0, 0});
    release = true;
    cover.gameObject().parent()->SetActive(false);
    Frame();
    EXPECT_TRUE(done);
    EXPECT_TRUE(Near(At({0, 0}), {0, 0, 255})) << At({0, 0});
}

// The cover hides what lies under it, the interface included, but not what lies over it.
TEST_F(SpriteArrivalTest, WhatLiesOverTheCoverIsDrawn) {
    AddCover(10, {0, 1, 0, 1}, 0.0f);  // green, under the cover
    AddCover(1000, eng::Color::Black());
    AddCover(1002, {1, 0, 0, 1}, 300.0f);  // red, over it, in the middle
    Frame();
    EXPECT_TRUE(Near(AtPixel(kWidth / 2, kHeight / 2), {255, 0, 0}))
        << AtPixel(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(Near(AtPixel(2, 2), {0, 0, 0})) << AtPixel(2, 2);
}

// A sprite that the first frame draws is there in it, however slowly it is painted; the others
// come while frames go on.
TEST_F(SpriteArrivalTest, ASpriteNeededBeforeItHasComeIsWaitedFor) {
    static std::atomic<int> painted{0};
    painted = 0;
    const eng::Sprite& slow =
        eng::SpriteLibrary::Register("slow", 100, 100, {0.5f, 0.5f}, 100.0f, [](eng::Image& i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            for (std::size_t p = 0; p < i.rgba.size(); p += 4) {
                i.rgba[p] = 255;
                i.rgba[p + 3] = 255;
            }
            ++painted;
        });
    for (int i = 0; i < 6; ++i) Box("unused" + std::to_string(i), 64, 64);
    AddSprite(slow, {0, 0}, eng::Color::White(), "Front");
    Frame();
    EXPECT_TRUE(Near(At({0, 0}), {255, 0, 0})) << At({0, 0});
    EXPECT_EQ(painted.load(), 1);
    for (int i = 0; i < 200 && backend->spriteReport().readySeconds == 0.0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frame();
    }
    EXPECT_EQ(backend->spriteReport().painted, static_cast<int>(eng::SpriteLibrary::all().size()));
}

// Set going before the window opens, the sprites of the canvases shown come first, at any
// scale, while the others wait to be painted until the first frame is presented, unless a
// frame needs one before that.
class EarlySpritesTest : public OffscreenScene {
  protected:
    static inline std::atomic<int> logoPaints{0}, roomPaints{0};

    void BeforeOpen() override {
        logoPaints = roomPaints = 0;
        eng::SortingLayers::Define({"Back", "Front"});
        const eng::Sprite& logo =
            eng::SpriteLibrary::Register("logo", 80, 40, {0.5f, 0.5f}, 100.0f, [](eng::Image& i) {
                for (std::size_t p = 0; p < i.rgba.size(); p += 4) {
                    i.rgba[p] = 255;
                    i.rgba[p + 3] = 255;
                }
                ++logoPaints;
            });
        const eng::Sprite& room = eng::SpriteLibrary::Register(
            "room", 2000, 1200, {0.5f, 0.5f}, 100.0f, [](eng::Image& i) {
                for (std::size_t p = 0; p < i.rgba.size(); p += 4) {
                    i.rgba[p + 2] = 255;
                    i.rgba[p + 3] = 255;
                }
                ++roomPaints;
            });
        AddSprite(room, {0, 0}, eng::Color::White());
        eng::GameObject& root = scene.CreateObject("launch canvas");
        root.AddComponent<eng::Canvas>();
        image = &scene.CreateObject("logo", &root).AddComponent<eng::UiImage>();
        image->sprite = &logo;
        image->gameObject().transform().SetLocalScale(0.0f);  // grown by the first frames
        scene.Wake();
        backend->BeginSprites(scene);
    }

    eng::UiImage* image = nullptr;
};

TEST_F(EarlySpritesTest, TheShownCanvasesComeFirstAndTheRestAfterTheFirstFrame) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (logoPaints == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(logoPaints.load(), 1);
    EXPECT_EQ(roomPaints.load(), 0) << "painted before the first frame";
    image->gameObject().transform().SetLocalScale(1.0f);
    image->Stretch(100.0f);
    Frame();  // the world is drawn: the room is needed now
    EXPECT_TRUE(Near(AtPixel(kWidth / 2, kHeight / 2), {255, 0, 0}))
        << AtPixel(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(Near(AtPixel(2, 2), {0, 0, 255})) << AtPixel(2, 2);
    EXPECT_EQ(logoPaints.load(), 1);
    EXPECT_EQ(roomPaints.load(), 1);
    EXPECT_EQ(backend->spriteReport().sprites, static_cast<int>(eng::SpriteLibrary::all().size()));
}

}  // namespace
