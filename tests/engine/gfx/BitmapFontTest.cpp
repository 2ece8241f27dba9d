// The pixel font: whole-pixel scales, measurements without a display, glyph quads on the screen
// list, and the screen texts' rows and columns (`after`, `below`) and fitted button labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/gfx/Renderer.hpp"
#include "engine/gfx/Text.hpp"
#include "engine/gfx/Ui.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

// A font of 5x9 glyphs, 6 font pixels apart ("i" is 1 wide, 2 apart), each at its own place on page 3.
class TestFont {
public:
    TestFont() {
        for (int c = 33; c < 127; ++c) {
            engine::SpriteFrame& f = frames[c];
            f.page = 3;
            f.x = (c % 16) * 8;
            f.y = (c / 16) * 12;
            f.w = c == 'i' ? 1 : 5;
            f.h = 9;
            font.Set(static_cast<char32_t>(c), {&f, f.w + 1});
        }
        box = {3, 200, 200, 5, 9, 0, 0};
        font.Set(' ', {nullptr, 4});
        font.SetFallback({&box, 6});
    }
    std::map<int, engine::SpriteFrame> frames;
    engine::SpriteFrame box;
    engine::BitmapFont font;
};

struct ScaleCase {
    const char* name;
    float size;
    int scale;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class BitmapFontScaleTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(BitmapFontScaleTest, SizesDrawAtWholePixelsAFontPixel) {
    TestFont t;
    EXPECT_EQ(t.font.Scale(GetParam().size), GetParam().scale);
    EXPECT_FLOAT_EQ(t.font.LineHeight(GetParam().size), 11.0f * GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BitmapFontScaleTest,
                         testing::Values(ScaleCase{"Tiny", 3, 1}, ScaleCase{"Zero", 0, 1},
                                         ScaleCase{"NotANumber", std::nanf(""), 1}, ScaleCase{"JustBelowTwo", 13.4f, 1},
                                         ScaleCase{"RoundsUpToTwo", 14, 2}, ScaleCase{"Twenty", 20, 2},
                                         ScaleCase{"TwentyFour", 24, 3}, ScaleCase{"Sixty", 60, 6},
                                         ScaleCase{"Huge", 1e9f, 64}),
                         [](const auto& i) { return std::string{i.param.name}; });

TEST(BitmapFont, MeasuresByItsAdvancesWithoutADisplay) {
    TestFont t;
    // "Hi i": H 6, i 2, space 4, i 2 = 14 font pixels; at size 20 two window pixels each.
    EXPECT_FLOAT_EQ(t.font.Width("Hi i", 20), 28);
    const engine::TextMeasure m = engine::TextMeasure::For(t.font);
    EXPECT_EQ(m.font, &t.font);
    EXPECT_FLOAT_EQ(m.width("Hi i", 20, true), 28);  // one weight
    engine::TextOptions o;
    o.size = 20;
    o.maxWidth = 40;
    const engine::TextLayout l = engine::LayoutText("Hi i Hi", o, nullptr, m);
    EXPECT_EQ(l.lineWidths.size(), 2u);  // "Hi i " takes 36 of the 40, "Hi" would end at 52
    EXPECT_FLOAT_EQ(l.lineHeight, 22);
}

TEST(BitmapFont, CharactersOutsideItsSetAreOneBoxEach) {
    TestFont t;
    EXPECT_EQ(t.font.Glyph(U'\u00e9').frame, &t.box);
    EXPECT_EQ(t.font.Glyph(U'\t').frame, &t.box);
    // One box for a whole two-byte character, one for each broken byte.
    EXPECT_FLOAT_EQ(t.font.Width("\xc3\xa9", 10), 6);
    EXPECT_FLOAT_EQ(t.font.Width("a\xff\xfe", 10), 6 + 6 + 6);
    EXPECT_FLOAT_EQ(t.font.Width("\xe2\x82", 10), 6 + 6);  // cut short at the end
    EXPECT_TRUE(t.font.Complete());
    engine::BitmapFont empty;
    EXPECT_FALSE(empty.Complete());
}

// The quads a behaviour put on the screen list.
std::vector<engine::DrawQuad> QuadsOf(const engine::DrawList& list, const engine::Behaviour* b) {
    std::vector<engine::DrawQuad> out;
    for (const engine::DrawQuad& q : list.quads)
        if (q.source == b) out.push_back(q);
    return out;
}

engine::UiRect Bounds(const std::vector<engine::DrawQuad>& quads) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::DrawQuad& q : quads)
        for (const engine::DrawVertex& v : q.v) {
            x0 = std::min(x0, v.x), y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

class ScreenListTest : public testing::Test {
protected:
    engine::DrawList Draw(float scale = 1) {
        engine::DrawList list;
        engine::UiCanvas canvas = engine::UiCanvas::For({0, 0, int(1280 * scale), int(720 * scale)});
        engine::BuildScreenDrawList(t.Scene(), {}, canvas, engine::TextMeasure::For(font.font), nullptr, list);
        return list;
    }
    engine::ScreenText& Text(const char* text, float size = 20) {
        auto& s = t.Scene().CreateObject(text).Add<engine::ScreenText>();
        s.text = text;
        s.size = size;
        s.shadow = {0, 0, 0, 0};
        return s;
    }
    test::TestEngine t;
    TestFont font;
};

TEST_F(ScreenListTest, GlyphsAreAtlasQuadsAtWholePixels) {
    auto& s = Text("Ai");
    s.offset = {10.4f, 20.6f};
    const engine::DrawList list = Draw();
    EXPECT_TRUE(list.texts.empty());  // nothing left for a TrueType renderer
    const auto quads = QuadsOf(list, &s);
    ASSERT_EQ(quads.size(), 2u);
    // "A" at the block's top-left (rounded) one font pixel down, 5x9 font pixels at 2 each.
    EXPECT_EQ(quads[0].page, 3);
    EXPECT_FLOAT_EQ(quads[0].v[0].x, 10);
    EXPECT_FLOAT_EQ(quads[0].v[0].y, 21 + 2);
    EXPECT_FLOAT_EQ(quads[0].v[1].x - quads[0].v[0].x, 10);
    EXPECT_FLOAT_EQ(quads[0].v[2].y - quads[0].v[0].y, 18);
    EXPECT_FLOAT_EQ(quads[0].v[0].u, float(font.frames['A'].x));
    EXPECT_FLOAT_EQ(quads[0].v[1].u - quads[0].v[0].u, 5);  // the whole glyph, unscaled on the page
    EXPECT_FLOAT_EQ(quads[1].v[0].x, 10 + 12);               // "i" after A's advance of 6
    for (const auto& q : quads)
        for (const auto& v : q.v) EXPECT_EQ(v.x, std::round(v.x));
}

TEST_F(ScreenListTest, OutlineRingsTheGlyphsAndTheShadowFallsStraightDown) {
    auto& s = Text("A");
    s.outline = {0, 0, 0, 1};
    s.shadow = {0, 0, 0, 0.5f};
    const auto quads = QuadsOf(Draw(), &s);
    ASSERT_EQ(quads.size(), 8u + 1 + 1);
    const float faceX = quads.back().v[0].x, faceY = quads.back().v[0].y;
    EXPECT_EQ(quads.back().v[0].color.a, 255);
    const engine::DrawQuad& shadow = quads[8];
    EXPECT_FLOAT_EQ(shadow.v[0].x, faceX);
    EXPECT_FLOAT_EQ(shadow.v[0].y, faceY + 2);
    EXPECT_EQ(shadow.v[0].color.a, 128);
    for (int i = 0; i < 8; ++i) {
        EXPECT_LE(std::abs(quads[i].v[0].x - faceX), 2);
        EXPECT_LE(std::abs(quads[i].v[0].y - faceY), 2);
    }
}

TEST_F(ScreenListTest, FollowingTextStartsAfterTheOtherWhateverItsLength) {
    auto& first = Text("Archers");
    first.offset = {100, 50};
    auto& number = Text("12/20");
    number.after = first.GetHandle();
    number.offset = {8, 0};
    for (const char* label : {"A", "Archers", "Archers and more archers"}) {
        first.text = label;
        const engine::DrawList list = Draw();
        const engine::UiRect a = Bounds(QuadsOf(list, &first)), b = Bounds(QuadsOf(list, &number));
        // The label's block ends with its last advance (one font pixel after the ink).
        EXPECT_FLOAT_EQ(b.x, 100 + font.font.Width(label, 20) + 8) << label;
        EXPECT_FLOAT_EQ(b.y, a.y) << label;
    }
}

TEST_F(ScreenListTest, EmptyTextKeepsItsPlaceInARow) {
    auto& first = Text("");
    first.offset = {100, 50};
    auto& second = Text("5");
    second.after = first.GetHandle();
    second.offset = {8, 0};
    const engine::UiRect b = Bounds(QuadsOf(Draw(), &second));
    EXPECT_FLOAT_EQ(b.x, 108);
}

TEST_F(ScreenListTest, TextBelowAnotherStartsUnderItsLastLine) {
    auto& title = Text("Title\nsecond line", 30);
    title.offset = {0, 40};
    auto& body = Text("Body");
    body.offset = {200, 10};  // across: its own place; down: 10 under the title
    body.below = title.GetHandle();
    const engine::DrawList list = Draw();
    const engine::UiRect b = Bounds(QuadsOf(list, &body));
    EXPECT_FLOAT_EQ(b.x, 200);
    // Title: two lines of 11 font pixels at 3; the body's glyphs start one font pixel into its line.
    EXPECT_FLOAT_EQ(b.y, 40 + 2 * 33 + 10 + 2);
}

TEST_F(ScreenListTest, PlateSitsBehindTheTextAndFadesWithIt) {
    auto& s = Text("Not enough gold");
    s.offset = {100, 100};
    s.background = {0, 0, 0, 0.8f};
    s.padding = {10, 6};
    s.color.a = 0.5f;
    const auto quads = QuadsOf(Draw(), &s);
    ASSERT_FALSE(quads.empty());
    const engine::DrawQuad& plate = quads.front();
    EXPECT_EQ(plate.page, engine::SOLID_PAGE);
    EXPECT_FLOAT_EQ(plate.v[0].x, 90);
    EXPECT_FLOAT_EQ(plate.v[0].y, 94);
    EXPECT_FLOAT_EQ(plate.v[1].x - plate.v[0].x, font.font.Width("Not enough gold", 20) + 20);
    EXPECT_EQ(plate.v[0].color.a, 102);  // 0.8 of the text's 0.5
    s.text.clear();
    EXPECT_TRUE(QuadsOf(Draw(), &s).empty());
}

struct FitCase {
    const char* name;
    float scale;  // the canvas against 1280x720
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class ButtonLabelFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(ButtonLabelFitTest, LabelStaysInsideItsButton) {
    test::TestEngine t;
    TestFont font;
    auto& b = t.Scene().CreateObject("Button").Add<engine::Button>();
    b.anchor = engine::Anchor::Center;
    b.size = {240, 58};
    b.label = "Main menu  (Enter)";
    b.labelSize = 30;
    engine::DrawList list;
    const float s = GetParam().scale;
    const engine::UiCanvas canvas = engine::UiCanvas::For({0, 0, int(1280 * s), int(720 * s)});
    engine::BuildScreenDrawList(t.Scene(), {}, canvas, engine::TextMeasure::For(font.font), nullptr, list);
    std::vector<engine::DrawQuad> glyphs;
    for (const auto& q : QuadsOf(list, &b))
        if (q.page == 3) glyphs.push_back(q);
    ASSERT_EQ(glyphs.size(), 2u * 15);  // shadow and face of 15 characters
    const engine::UiRect label = Bounds(glyphs), button = b.Rect(canvas);
    EXPECT_GE(label.x, button.x);
    EXPECT_LE(label.x + label.width, button.x + button.width);
    EXPECT_GE(label.y, button.y);
    EXPECT_LE(label.y + label.height, button.y + button.height);
}

INSTANTIATE_TEST_SUITE_P(CanvasScales, ButtonLabelFitTest,
                         testing::Values(FitCase{"Half", 0.5f}, FitCase{"Window900x500", 500 / 720.0f},
                                         FitCase{"Reference", 1}, FitCase{"FullHd", 1.5f}, FitCase{"Double", 2}),
                         [](const auto& i) { return std::string{i.param.name}; });

}  // namespace
