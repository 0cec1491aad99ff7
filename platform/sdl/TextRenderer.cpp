/*
 * Turns texts into cached lists of glyph quads and replays them into the shared batch. Draw finds
 * the text's layout by address, compares what it was made from with what is asked now, has Lay
 * rebuild it on a difference, and lets Emit add the quads at the final position and colour. Quads
 * hold atlas cells, so they stay right only while the atlas keeps its generation number. That is
 * why queued geometry is flushed before a layout, which may fetch new glyphs.
 */
#include "platform/sdl/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/sdl/SdlColor.h"
#include "platform/ui/Text.h"

namespace eng {
namespace {

// Limit for one text, not for a frame; glyphs past it are left out while the pen still moves on.
constexpr int kMaxQuads = 4096;
constexpr float kShadowAlpha = 0.75f;

// Next code point of UTF-8 text at `i` (advancing it); U+FFFD for a broken sequence.
std::uint32_t NextCodePoint(std::string_view s, std::size_t& i) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the
    // comparisons below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i++);
    if (c < 0x80) return c;
    // The lead byte tells how many continuation bytes follow; a continuation byte with no lead
    // gives -1.
    int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : -1;
    if (extra < 0) return 0xfffd;
    // The mask keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and the mask 0x0f, so
    // cp goes 0x2, 0x82, 0x20AC.
    std::uint32_t cp = c & (0x3f >> extra);
    for (; extra > 0; --extra) {
        // The byte that breaks the sequence is not consumed, so the next call decodes it as a
        // character of its own.
        if (i >= s.size() || (byte(i) & 0xc0) != 0x80) return 0xfffd;
        cp = (cp << 6) | (byte(i++) & 0x3f);
    }
    return cp;
}

// A rich-text tag at `i`: <b>, </b>, <i>, </i>. Returns its length (0 if none) and the change.
int MatchTag(std::string_view s, std::size_t i, int& boldDelta, int& italicDelta) {
    // The order matters: the index found below decides which counter changes and in which
    // direction.
    static constexpr std::string_view kTags[] = {"<b>", "</b>", "<i>", "</i>"};
    for (int t = 0; t < 4; ++t)
        if (s.substr(i, kTags[t].size()) == kTags[t]) {
            boldDelta = t == 0 ? 1 : t == 1 ? -1 : 0;
            italicDelta = t == 2 ? 1 : t == 3 ? -1 : 0;
            return static_cast<int>(kTags[t].size());
        }
    return 0;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, GeometryBatch& batch)
    : renderer_(renderer), atlas_(renderer), batch_(batch) {
    layouts_.reserve(256);
}

// A linear search keyed by the widget's address. The reference holds only until a later call adds
// a layout, since the vector may then move its elements.
TextRenderer::Layout& TextRenderer::Find(const Text& text) {
    for (Layout& layout : layouts_)
        if (layout.text == &text) return layout;
    Layout& layout = layouts_.emplace_back();
    layout.text = &text;
    // A quad uses up at least one byte of text, so a string that stays within its present capacity
    // never makes this vector grow.
    layout.quads.reserve(std::max<std::size_t>(128, text.text().capacity()));
    return layout;
}

void TextRenderer::Prepare(const Text& text) {
    Find(text);
}

void TextRenderer::Lay(const Text& text, Layout& layout, bool retried) {
    ++layoutsMade_;
    // The key is recorded before anything can fail, so a font that cannot be had leaves an empty
    // layout that is not tried again each frame.
    layout.made = true;
    layout.revision = text.revision();
    layout.generation = atlas_.generation();
    layout.quads.clear();
    layout.height = 0.0f;
    const int regular = atlas_.Font(
        text.face == Text::Face::Bold ? GlyphAtlas::kBold : GlyphAtlas::kRegular, layout.pixelSize);
    if (regular < 0) return;
    const float lineSkip = static_cast<float>(atlas_.LineSkip(regular));
    const float width = static_cast<float>(layout.width);
    const float alignFactor = text.align == Text::Align::Left     ? 0.0f
                              : text.align == Text::Align::Center ? 0.5f
                                                                  : 1.0f;

    std::vector<Quad>& quads = layout.quads;
    std::size_t lineStart = 0;
    std::size_t wordStart = 0;  // first quad of the word being laid
    float wordStartPen = 0.0f;
    float pen = 0.0f;
    float lineTop = 0.0f;
    // Bold and italic are nesting depths, not flags: two opening tags need two closing ones. The
    // clamp at zero below stops a stray closing tag from cancelling a later opening one.
    int bold = text.face == Text::Face::Bold ? 1 : 0;
    int italic = 0;
    std::uint32_t previous = 0;
    int previousFont = -1;

    // Aligns the quads from lineStart up to `end` and starts the next line there. With width 200
    // and a right edge at 150, centring shifts them by 25 and right alignment by 50. Spaces have
    // no quads, so trailing ones do not count.
    const auto finishLine = [&](std::size_t end) {
        float right = 0.0f;
        for (std::size_t q = lineStart; q < end; ++q)
            right = std::max(right, quads[q].x + quads[q].w);
        const float shift = std::round((width - right) * alignFactor);
        for (std::size_t q = lineStart; q < end; ++q) quads[q].x += shift;
        lineStart = end;
    };

    const std::string_view s = text.text();
    for (std::size_t i = 0; i < s.size();) {
        if (text.richText && s[i] == '<') {
            int boldDelta = 0, italicDelta = 0;
            // A '<' that opens no known tag falls through and is laid out as an ordinary
            // character.
            if (const int length = MatchTag(s, i, boldDelta, italicDelta)) {
                bold = std::max(0, bold + boldDelta);
                italic = std::max(0, italic + italicDelta);
                i += length;
                continue;
            }
        }
        const std::uint32_t cp = NextCodePoint(s, i);
        if (cp == '\n') {
            finishLine(quads.size());
            lineTop += lineSkip;
            pen = 0.0f;
            wordStart = quads.size();
            wordStartPen = 0.0f;
            // Keeps the first glyph of the new line from being kerned against the last one of the
            // old line.
            previous = 0;
            continue;
        }
        const int style =
            (bold > 0 ? GlyphAtlas::kBold : 0) | (italic > 0 ? GlyphAtlas::kOblique : 0);
        const int font = atlas_.Font(static_cast<GlyphAtlas::Style>(style), layout.pixelSize);
        if (font < 0) continue;
        // Kerning is looked up within one font, so a change of style between two glyphs gets none.
        if (previous && previousFont == font)
            pen += static_cast<float>(atlas_.Kerning(font, previous, cp));
        const GlyphAtlas::Glyph glyph = atlas_.GetGlyph(font, cp);
        previous = cp;
        previousFont = font;
        if (cp == ' ') {
            pen += static_cast<float>(glyph.advance);
            // The next word starts after the space, so wrapping moves the word without the space
            // before it.
            wordStart = quads.size();
            wordStartPen = pen;
            continue;
        }
        if (glyph.drawn && quads.size() < kMaxQuads) {
            const float w = static_cast<float>(glyph.cell.w);
            // Wrap: the word moves to a new line when it runs past the width and is not the
            // line's first word.
            if (text.wrap && pen + w > width && wordStart > lineStart) {
                // Only the quads before the word are aligned here; the word's own wait for their
                // line's end. With width 100, a word begun at 80 and the pen at 95, a glyph 10
                // wide reaches 105, so the word moves left by 80 and the pen to 15. The word is
                // then first on its line, so one wider than the line runs past it unbroken.
                finishLine(wordStart);
                lineTop += lineSkip;
                for (std::size_t q = wordStart; q < quads.size(); ++q) {
                    quads[q].x -= wordStartPen;
                    quads[q].y = lineTop;
                }
                pen -= wordStartPen;
                wordStartPen = 0.0f;
            }
            quads.push_back(Quad{pen, lineTop, w, static_cast<float>(glyph.cell.h), glyph.cell});
        }
        pen += static_cast<float>(glyph.advance);
    }
    finishLine(quads.size());
    layout.height = lineTop + lineSkip;
    // A wipe of the atlas while laying out leaves early glyphs stale: lay out once more.
    if (layout.generation != atlas_.generation() && !retried) Lay(text, layout, true);
}

void TextRenderer::Emit(const Layout& layout, float dx, float dy, SDL_Color color) {
    SDL_Texture* texture = atlas_.texture();
    // Starting from 1 keeps the divisions below defined should the query fail.
    int tw = 1, th = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const float iu = 1.0f / static_cast<float>(tw), iv = 1.0f / static_cast<float>(th);
    for (const Quad& q : layout.quads) {
        const TextureRegion cell{texture, q.cell.x * iu, q.cell.y * iv, (q.cell.x + q.cell.w) * iu,
                                 (q.cell.y + q.cell.h) * iv};
        batch_.AddQuad(renderer_, cell, SDL_BLENDMODE_BLEND, color, {q.x + dx, q.y + dy, q.w, q.h},
                       0.0, {0.0f, 0.0f}, false, false);
    }
}

void TextRenderer::Draw(const Text& text, const SDL_FRect& rect, float pixelsPerUnit) {
    const Color color = text.DrawColor();
    // Returning before Find means that an empty or invisible text gets no cache entry here.
    if (text.text().empty() || color.a <= 0.0f) return;
    Layout& layout = Find(text);
    const int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * pixelsPerUnit)));
    const int width = static_cast<int>(std::lround(rect.w));
    // Two bits for the face, two for the alignment, then one flag each: face 0, alignment 1, rich
    // text and wrap give 4 + 16 + 32 = 52. A new enumerator of 4 or more would overlap its
    // neighbour.
    const int style = static_cast<int>(text.face) | static_cast<int>(text.align) << 2 |
                      (text.richText ? 16 : 0) | (text.wrap ? 32 : 0);
    // Colour, shadow and the rectangle's position and height are not compared, as they are applied
    // after layout. The generation is, because laying out another text may have wiped the atlas.
    if (!layout.made || layout.revision != text.revision() || layout.pixelSize != pixelSize ||
        layout.width != width || layout.style != style ||
        layout.generation != atlas_.generation()) {
        layout.pixelSize = pixelSize;
        layout.width = width;
        layout.style = style;
        // Laying out may wipe the atlas under glyphs queued already.
        batch_.Flush(renderer_);
        Lay(text, layout);
    }
    if (layout.quads.empty()) return;
    const float dx = std::round(rect.x);
    const float dy = std::round(rect.y + (rect.h - layout.height) * 0.5f);
    if (text.shadow) {
        // The offset grows with the glyphs but is at least one pixel: size 40 gives 2.4, rounded
        // to 2.
        const float offset = std::max(1.0f, std::round(pixelSize * 0.06f));
        // The shade's alpha follows the text's, so both fade together.
        const Color shade{0.04f, 0.05f, 0.07f, color.a * kShadowAlpha};
        Emit(layout, dx + offset, dy + offset, ToSdl(shade));
    }
    Emit(layout, dx, dy, ToSdl(color));
}

}  // namespace eng
