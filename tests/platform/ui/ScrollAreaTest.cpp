/*
 * Checks how a ScrollArea places content taller than its viewport, and that the viewport clips
 * both drawing and pointer hits. The fixture's block is 1000 high in a 300 high view, which leaves
 * 700 units of travel: position 1 shows the block's top and position 0 its bottom.
 */
#include <gtest/gtest.h>

#include "platform/ui/ScrollArea.h"
#include "platform/ui/UiDrawOrder.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using namespace testing_ui;

// The members build on one another in declaration order: MakeBlock needs view, and inBlock needs
// block.
struct ScrollFixture : UiFixture {
    eng::Canvas& canvas = MakeCanvas("credits");
    eng::ScrollArea& view =
        Make<eng::ScrollArea>("view", canvas.gameObject(), {100, 100, 400, 300});
    eng::UiImage& block = MakeBlock();
    eng::Button& inBlock = MakeButton("link", block.gameObject(), {0, 0, 100, 100});

    // A 1000-high block hanging from the top of the viewport.
    eng::UiImage& MakeBlock() {
        auto& b = scene.CreateObject("block", &view.gameObject()).AddComponent<eng::UiImage>();
        // Anchored along the whole top edge with no extra width, the block takes the view's 400
        // width. The pivot at its top makes the height extend downwards.
        b.anchorMin = {0, 1};
        b.anchorMax = {1, 1};
        b.pivot = {0.5f, 1};
        b.sizeDelta = {0, 1000};
        view.content = &b;
        return b;
    }
    void SetUp() override {
        UiFixture::SetUp();
        scene.Wake();
    }
};

TEST_F(ScrollFixture, NormalisedPositionMovesTheContent) {
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 1.0f);  // top at the top
    view.SetVerticalNormalizedPosition(0.0f);
    ExpectRect(block.WorldRect(), 100, 100, 400, 1000);  // bottom at the bottom
    view.SetVerticalNormalizedPosition(0.5f);
    // Half of the 700 travel, 350, is still hidden below the viewport's bottom at 100.
    EXPECT_NEAR(block.WorldRect().y, 100 - 350, 1e-3f);
    // A positive amount scrolls towards the end: 350 left minus 100 is 250 of 700.
    view.ScrollBy(100);
    EXPECT_NEAR(view.verticalNormalizedPosition(), 250.0f / 700.0f, 1e-5f);
    view.ScrollBy(5000);  // never past the end
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 0.0f);
    view.ScrollBy(-5000);
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 1.0f);
    block.sizeDelta.y = 200;  // shorter than the view: nothing to scroll
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollFixture, ContentOutsideTheViewportIsClippedForDrawingAndPointers) {
    // At the top position the link (the block's bottom 100 units) lies below the viewport.
    EXPECT_EQ(eng::UiInput::TargetAt(scene, {150, -550}), nullptr);
    // The block's bottom now sits at y 100, so the link covers y 100 to 200. Before this it
    // covered -600 to -500, where the first point hit its rectangle but not the viewport.
    view.SetVerticalNormalizedPosition(0.0f);
    EXPECT_EQ(eng::UiInput::TargetAt(scene, {150, 150}), &inBlock);
    struct Recorder {
        std::vector<std::string> events;
        void Draw(const eng::Graphic& g, const Rect&) { events.push_back(g.gameObject().name()); }
        void PushClip(const Rect& r) { events.push_back("clip " + std::to_string(int(r.y))); }
        void PopClip() { events.push_back("pop"); }
    } recorder;
    eng::UiDrawOrder::Visit(scene, recorder);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"clip 100", "block", "link", "pop"}));
}

}  // namespace
