/*
 * Draws canvases offscreen and judges the result from the pixels read back. A test adds text or
 * images under the fixture's canvas, calls Frame, then either measures the box around the lit
 * pixels or samples single points. Changes to a widget show in the pixels after the next Frame, so
 * each measurement follows one. Where sizes in canvas units meet pixels, the tests convert by
 * kHeight / 1080.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sdl/CanvasDrawer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "tests/sdl/OffscreenScene.h"

namespace {

// The box around every pixel that is not the black background.
struct Ink {
    // Starts inside out, so the first lit pixel sets all four edges through min and max, and right
    // stays -1 if there is none. The edges are inclusive, hence the + 1 in the sizes, which mean
    // something only when any() is true.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool any() const { return right >= 0; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

class CanvasDrawerTest : public OffscreenScene {
  protected:
    void SetUp() override {
        OffscreenScene::SetUp();
        // The base SetUp can skip the test; returning here leaves canvas null and builds nothing
        // for it.
        if (IsSkipped()) return;
        canvas = &scene.CreateObject("canvas").AddComponent<eng::Canvas>();
    }

    // The shadow is off unless a test turns it on, so that the measured ink is the glyphs alone.
    eng::Text& AddText(const char* content, eng::Vec2 size = {1800, 400}) {
        eng::GameObject& go = scene.CreateObject("text", &canvas->gameObject());
        auto& text = go.AddComponent<eng::Text>();
        text.Anchor({0.5f, 0.5f}, {0, 0}, size);
        text.fontSize = 100.0f;
        text.shadow = false;
        text.SetText(content);
        return text;
    }

    // A plain rectangle image (no sprite) over the whole canvas unless sized.
    eng::UiImage& AddImage(eng::Color color, eng::GameObject* parent = nullptr,
                           eng::Vec2 size = {0, 0}) {
        eng::GameObject& go = scene.CreateObject("image", parent ? parent : &canvas->gameObject());
        auto& image = go.AddComponent<eng::UiImage>();
        // A size with a positive x gives a centred box; otherwise the anchors span the parent and
        // a zero sizeDelta makes the image match it.
        if (size.x > 0) {
            image.Anchor({0.5f, 0.5f}, {0, 0}, size);
        } else {
            image.anchorMin = {0, 0};
            image.anchorMax = {1, 1};
            image.sizeDelta = {0, 0};
        }
        image.color = color;
        return image;
    }

    Ink InkBox() const {
        Ink ink;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Rgb c = AtPixel(x, y);
                // Pixels whose channels add up to less than 60 count as background, which leaves
                // out faint glyph edges and dark shadows.
                if (c.r + c.g + c.b < 60) continue;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        return ink;
    }

    eng::Canvas* canvas = nullptr;
};

TEST_F(CanvasDrawerTest, DrawsTextInItsColourAndAlignment) {
    eng::Text& text = AddText("HELLO");
    text.color = {1, 1, 0, 1};
    Frame();
    const Ink centred = InkBox();
    ASSERT_TRUE(centred.any()) << "no text drawn (fonts-dejavu-core missing?)";
    // The middle of the ink is compared, not its edges, so the check does not depend on the font's
    // widths. The vertical tolerance is wider because the ink of a line need not sit in the middle
    // of its height.
    EXPECT_NEAR((centred.left + centred.right) / 2, kWidth / 2, 4);
    EXPECT_NEAR((centred.top + centred.bottom) / 2, kHeight / 2, 8);
    // Yellow somewhere in the ink.
    bool yellow = false;
    for (int x = centred.left; x <= centred.right && !yellow; ++x)
        yellow = Near(AtPixel(x, kHeight / 2), {255, 255, 0}, 20);
    EXPECT_TRUE(yellow);

    text.align = eng::Text::Align::Left;
    Frame();
    const Ink left = InkBox();
    EXPECT_LT(left.left, centred.left - 50);
    EXPECT_EQ(left.width(), centred.width());
}

TEST_F(CanvasDrawerTest, LaysOutAgainOnlyWhenTheTextChanges) {
    eng::Text& text = AddText("12");
    Frame();
    eng::TextRenderer& renderer = backend->interface().text();
    // Taken after the first frame, so the initial layout is not counted. Ten unchanged frames and
    // a SetText with equal content must leave the number as it is, and a real change must add
    // exactly one.
    const unsigned made = renderer.layoutsMade();
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(renderer.layoutsMade(), made);
    text.SetText("12");  // the same text: no new revision
    Frame();
    EXPECT_EQ(renderer.layoutsMade(), made);
    text.SetText("13");
    Frame();
    EXPECT_EQ(renderer.layoutsMade(), made + 1);
}

TEST_F(CanvasDrawerTest, RichTextTagsSwitchFaceAndAreNotDrawn) {
    eng::Text& text = AddText("Hint");
    text.face = eng::Text::Face::Regular;
    Frame();
    const Ink regular = InkBox();
    text.SetText("<b>Hint</b>");
    text.richText = true;
    Frame();
    const Ink bold = InkBox();
    EXPECT_GT(bold.width(), regular.width()) << "bold is wider than regular";
    // Four letters in bold should stay under one and a half times the regular width, while drawing
    // the tags too would make eleven characters. The last check turns that around and expects more
    // than double.
    EXPECT_LT(bold.width(), regular.width() * 3 / 2) << "the tags themselves are not drawn";
    text.richText = false;
    Frame();
    EXPECT_GT(InkBox().width(), regular.width() * 2) << "without rich text the tags are text";
}

TEST_F(CanvasDrawerTest, WrapsLongTextToTheWidgetWidth) {
    eng::Text& text = AddText("one two three four five six seven", {600, 900});
    Frame();
    const Ink ink = InkBox();
    ASSERT_TRUE(ink.any());
    // 600 canvas units become 600 * kHeight / 1080 pixels, with 2 pixels of slack. The height
    // check uses the font size of 100 units in the same way and asks for more than three of them.
    EXPECT_LE(ink.width(), 600 * kHeight / 1080 + 2);
    EXPECT_GT(ink.height(), 100 * kHeight / 1080 * 3) << "at least three lines";
    text.SetText("one\ntwo");
    Frame();
    EXPECT_GT(InkBox().height(), 100 * kHeight / 1080);
}

TEST_F(CanvasDrawerTest, ShadowAndHiddenCanvases) {
    eng::Text& text = AddText("I");
    text.color = {1, 1, 1, 1};
    Frame();
    const Ink plain = InkBox();
    text.shadow = true;
    text.color = {1, 1, 1, 1};
    Frame();
    const Ink shadowed = InkBox();
    EXPECT_EQ(shadowed.width(), plain.width()) << "the shadow is dark, so no wider ink";
    // The shadow darkens pixels right of and below the glyph.
    int darker = 0;
    for (int y = plain.top; y <= plain.bottom + 3; ++y) {
        const Rgb c = AtPixel(plain.right + 2, y);
        if (c.r < 5) ++darker;
    }
    EXPECT_GT(darker, 0);
    // Two separate ways of hiding: first the canvas component is disabled while its objects stay
    // active, then the canvas is back on and the text's own object is inactive.
    canvas->SetEnabled(false);
    Frame();
    EXPECT_FALSE(InkBox().any());
    canvas->SetEnabled(true);
    text.gameObject().SetActive(false);
    Frame();
    EXPECT_FALSE(InkBox().any());
}

TEST_F(CanvasDrawerTest, ImagesFillByMethodAndAmount) {
    struct Case {
        const char* what;
        eng::UiImage::FillMethod method;
        eng::UiImage::FillOrigin origin;
        float amount;
        // A negative x means there is no such point to sample: a whole image has no empty part and
        // an amount of 0 has no filled one.
        eng::Vec2 filled;  // fractions of the screen, from the top left
        eng::Vec2 empty;
    };
    using M = eng::UiImage::FillMethod;
    using O = eng::UiImage::FillOrigin;
    const Case cases[] = {
        {"whole", M::Horizontal, O::Left, 1.0f, {0.9f, 0.5f}, {-1, -1}},
        {"left half", M::Horizontal, O::Left, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {"right quarter", M::Horizontal, O::Right, 0.25f, {0.9f, 0.5f}, {0.6f, 0.5f}},
        {"bottom third", M::Vertical, O::Bottom, 0.33f, {0.5f, 0.9f}, {0.5f, 0.5f}},
        {"a clockwise quarter from the top",
         M::Radial360,
         O::Top,
         0.25f,
         {0.75f, 0.25f},
         {0.25f, 0.25f}},
        {"none", M::Horizontal, O::Left, 0.0f, {-1, -1}, {0.5f, 0.5f}},
    };
    // One image serves all the cases, so each sets the method, the origin and the amount anew. Its
    // green of 0.5 is 127.5 of 255, expected as 128 in the pixels.
    eng::UiImage& image = AddImage({0, 0.5f, 1, 1});
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.SetFillAmount(c.amount);
        Frame();
        // Turns fractions into pixels with y counted downwards. For the bottom third the fill
        // starts at 1 - 0.33 = 0.67, so 0.9 lies inside and 0.5 outside.
        const auto at = [&](eng::Vec2 f) {
            return AtPixel(static_cast<int>(f.x * kWidth), static_cast<int>(f.y * kHeight));
        };
        if (c.filled.x >= 0) {
            EXPECT_TRUE(Near(at(c.filled), {0, 128, 255})) << c.what << ": " << at(c.filled);
        }
        if (c.empty.x >= 0) {
            EXPECT_TRUE(Near(at(c.empty), {0, 0, 0})) << c.what << ": " << at(c.empty);
        }
    }
}

TEST_F(CanvasDrawerTest, CanvasesStackBySortOrderAndScrollAreasClip) {
    AddImage({1, 0, 0, 1});
    auto& front = scene.CreateObject("front canvas").AddComponent<eng::Canvas>();
    front.sortOrder = -1;  // behind the first canvas despite being made later
    AddImage({0, 1, 0, 1}, &front.gameObject());
    Frame();
    EXPECT_TRUE(Near(AtPixel(kWidth / 2, kHeight / 2), {255, 0, 0}));
    front.sortOrder = 5;
    Frame();
    EXPECT_TRUE(Near(AtPixel(kWidth / 2, kHeight / 2), {0, 255, 0}));

    // A 300-unit viewport shows only the middle of a 900-unit image inside it.
    eng::GameObject& view = scene.CreateObject("view", &front.gameObject());
    auto& area = view.AddComponent<eng::ScrollArea>();
    area.Anchor({0.5f, 0.5f}, {0, 0}, {300, 300});
    AddImage({0, 0, 1, 1}, &view, {900, 900});
    Frame();
    EXPECT_TRUE(Near(AtPixel(kWidth / 2, kHeight / 2), {0, 0, 255}));
    // The viewport reaches 150 units from the centre and the image 450. The sampled point, 100
    // pixels out, falls between them only while kHeight is between 240 and 720, so a change of
    // screen size must keep to that.
    EXPECT_TRUE(Near(AtPixel(kWidth / 2 + 100, kHeight / 2), {0, 255, 0})) << "clipped away";
}

}  // namespace
