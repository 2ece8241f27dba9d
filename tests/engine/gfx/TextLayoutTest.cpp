/*
 * Lays out text with a made-up font of fixed size, so each expected position can be worked out by
 * hand. The fixture registers one icon under index 0 and passes text, options, the icon table and
 * the measuring functions to LayoutText. The tests then read the runs, line widths and total size
 * it returns. They cover icon tags, line breaks, alignment and wrapping; the last one checks the
 * built-in fallback measure instead.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Text.hpp"

namespace {

using engine::TextAlign;
using engine::TextRun;

// Every byte is 10 pixels wide, a line 20 pixels high, whatever the size.
engine::TextMeasure FixedMeasure() {
    engine::TextMeasure m;
    m.width = [](std::string_view t, float, bool) { return 10.0f * t.size(); };
    m.lineHeight = [](float, bool) { return 20.0f; };
    return m;
}

class TextLayoutTest : public testing::Test {
protected:
    TextLayoutTest() {
        coin.w = 16, coin.h = 8;  // twice as wide as high
        // The table is given the address of coin, and the icon run must report that same address.
        // Declaring coin before tags keeps it alive longer than the table.
        tags.Set(0, &coin);
    }
    // A maxWidth of 0 means no wrapping.
    engine::TextLayout Layout(std::string_view text, TextAlign align = TextAlign::Left, float maxWidth = 0) {
        engine::TextOptions o;
        o.align = align;
        o.maxWidth = maxWidth;
        return engine::LayoutText(text, o, &tags, FixedMeasure());
    }
    engine::SpriteFrame coin;
    engine::SpriteTagTable tags;
};

TEST_F(TextLayoutTest, SpriteTagBecomesAnIconOfTheLineHeightBetweenWords) {
    // "Hold " is 5 bytes, so 50 wide. The icon is as high as the line, 20, and 20 * 16 / 8 = 40
    // wide, so the text after it starts at 90 and ends at 120.
    const auto l = Layout("Hold <sprite=0> 30");
    ASSERT_EQ(l.runs.size(), 3u);
    EXPECT_EQ(l.runs[0].text, "Hold ");
    EXPECT_FLOAT_EQ(l.runs[0].width, 50);
    EXPECT_EQ(l.runs[1].kind, TextRun::Kind::Icon);
    EXPECT_EQ(l.runs[1].icon, &coin);
    EXPECT_FLOAT_EQ(l.runs[1].x, 50);
    EXPECT_FLOAT_EQ(l.runs[1].height, 20);
    EXPECT_FLOAT_EQ(l.runs[1].width, 40);  // keeps the picture's proportions
    EXPECT_EQ(l.runs[2].text, " 30");
    EXPECT_FLOAT_EQ(l.runs[2].x, 90);
    EXPECT_FLOAT_EQ(l.width, 120);
    EXPECT_FLOAT_EQ(l.height, 20);
}

struct LiteralCase {
    const char* name;
    const char* text;
};
class LiteralTagTest : public TextLayoutTest, public testing::WithParamInterface<LiteralCase> {};

TEST_P(LiteralTagTest, UnknownOrMalformedTagsStayAsText) {
    const auto l = Layout(GetParam().text);
    // One run means a refused tag is not even split off from the text around it.
    ASSERT_EQ(l.runs.size(), 1u);
    EXPECT_EQ(l.runs[0].kind, TextRun::Kind::Text);
    EXPECT_EQ(l.runs[0].text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Tags, LiteralTagTest,
                         testing::Values(LiteralCase{"UnknownIndex", "a<sprite=3>b"}, LiteralCase{"NoNumber", "<sprite=>"},
                                         LiteralCase{"Unclosed", "x <sprite=0"}, LiteralCase{"OtherTag", "<b>bold</b>"},
                                         LiteralCase{"Letters", "<sprite=a>"}),
                         [](const auto& i) { return std::string{i.param.name}; });

TEST_F(TextLayoutTest, WithoutATableEveryTagIsText) {
    engine::TextOptions o;
    const auto l = engine::LayoutText("<sprite=0>", o, nullptr, FixedMeasure());
    ASSERT_EQ(l.runs.size(), 1u);
    EXPECT_EQ(l.runs[0].text, "<sprite=0>");
}

TEST_F(TextLayoutTest, LineBreaksStackLinesOneLineHeightApart) {
    // Each line gives one run here and the break itself gives none. "Level 2" is the widest with 7
    // characters, hence the width of 70.
    const auto l = Layout("Wall\nLevel 2\n<sprite=0>");
    ASSERT_EQ(l.runs.size(), 3u);
    EXPECT_FLOAT_EQ(l.runs[0].y, 0);
    EXPECT_FLOAT_EQ(l.runs[1].y, 20);
    EXPECT_EQ(l.runs[2].line, 2);
    EXPECT_FLOAT_EQ(l.runs[2].y, 40);
    EXPECT_FLOAT_EQ(l.height, 60);
    EXPECT_FLOAT_EQ(l.width, 70);
}

TEST_F(TextLayoutTest, AnEmptyLineStillTakesItsHeight) {
    const auto l = Layout("a\n\nb");
    EXPECT_FLOAT_EQ(l.height, 60);
    // Taking the last run avoids depending on whether the empty line has a run of its own.
    EXPECT_FLOAT_EQ(l.runs.back().y, 40);
}

struct AlignCase {
    const char* name;
    TextAlign align;
    float shortLineX;
};
class AlignTest : public TextLayoutTest, public testing::WithParamInterface<AlignCase> {};

TEST_P(AlignTest, LinesLineUpInsideTheWidestOne) {
    const auto l = Layout("ab\nabcdef", GetParam().align);
    EXPECT_FLOAT_EQ(l.width, 60);
    EXPECT_FLOAT_EQ(l.runs[0].x, GetParam().shortLineX);
    EXPECT_FLOAT_EQ(l.runs[1].x, 0);
}

INSTANTIATE_TEST_SUITE_P(Sides, AlignTest,
                         testing::Values(AlignCase{"Left", TextAlign::Left, 0}, AlignCase{"Center", TextAlign::Center, 20},
                                         AlignCase{"Right", TextAlign::Right, 40}),
                         [](const auto& i) { return std::string{i.param.name}; });

TEST_F(TextLayoutTest, WordsWrapPastTheWidthAndTrailingSpacesTakeNoRoom) {
    // "one two" takes 70 and adding " three" would make 130, past the limit of 80. The layout then
    // reports the full 80 as its width, not the widest line's 70, so "three" starts at 80 - 50 =
    // 30.
    const auto l = Layout("one two three", TextAlign::Right, 80);
    ASSERT_EQ(l.lineWidths.size(), 2u);
    EXPECT_FLOAT_EQ(l.lineWidths[0], 70);  // "one two", the space before "three" dropped
    EXPECT_FLOAT_EQ(l.lineWidths[1], 50);
    EXPECT_FLOAT_EQ(l.width, 80);
    EXPECT_FLOAT_EQ(l.runs[1].x, 30);
}

TEST_F(TextLayoutTest, FallbackMeasureCountsCharactersNotBytes) {
    const auto m = engine::TextMeasure::Fallback();
    // Each accented letter is two bytes in UTF-8, so the first text has five bytes but three
    // characters.
    EXPECT_FLOAT_EQ(m.width("\xC3\xA9t\xC3\xA9", 10, false), m.width("ete", 10, false));
    EXPECT_GT(m.lineHeight(10, false), 10);
}

}  // namespace
