// The game's pixel font: every character drawn, all on one grid, and told apart from each other.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/art/ArtLibrary.hpp"
#include "game/art/FontArt.hpp"

namespace {

const game::art::ArtLibrary& Library() {
    static const game::art::ArtLibrary lib = game::art::BuildAtlas();
    return lib;
}

// Turns a glyph into text that can serve as a map key. The width comes first because the pixels
// follow without row breaks: fully inked glyphs of 2x3 and 3x2 would otherwise both read as six
// marks.
std::string Key(const engine::Image& img) {
    std::string k = std::to_string(img.Width()) + ":";
    for (const engine::Rgba& c : img.Pixels()) k += c.a ? '#' : '.';
    return k;
}

TEST(FontArtTest, EveryPrintableCharacterHasItsOwnWhiteGlyphOnTheGrid) {
    const engine::BitmapFont font = game::art::MakeFont(Library());
    ASSERT_TRUE(font.Complete());
    std::map<std::string, char> seen;
    // Codes 33 to 126 are the printable ASCII characters without the space, which has no ink and
    // is checked by its advance after the loop.
    for (int c = 33; c < 127; ++c) {
        const engine::BitmapGlyph& g = font.Glyph(static_cast<char32_t>(c));
        ASSERT_NE(g.frame, nullptr) << char(c);
        EXPECT_EQ(g.frame->h, font.glyphHeight) << char(c);
        EXPECT_EQ(g.advance, g.frame->w + 1) << char(c);  // one font pixel between letters
        const engine::Image img = Library().atlas.Extract("font/" + std::to_string(c));
        int ink = 0;
        for (const engine::Rgba& p : img.Pixels()) {
            if (p.a == 0) continue;
            ++ink;
            EXPECT_TRUE(p.r == 255 && p.g == 255 && p.b == 255 && p.a == 255) << char(c);  // tinted when drawn
        }
        EXPECT_GT(ink, 0) << char(c);
        // emplace keeps the earlier entry when the key exists, so on a clash the message can name
        // the character drawn the same way.
        const auto [it, fresh] = seen.emplace(Key(img), char(c));
        EXPECT_TRUE(fresh) << char(c) << " looks like " << it->second;
    }
    EXPECT_EQ(font.Glyph(' ').advance, 4);
    // A letter outside the drawn set falls back to the box.
    EXPECT_EQ(font.Glyph(U'\u00fc').frame, Library().FindSprite("font/box"));
}

TEST(FontArtTest, DigitsShareOneWidthSoCountersDoNotJitter) {
    const engine::BitmapFont font = game::art::MakeFont(Library());
    for (char c = '0'; c <= '9'; ++c) EXPECT_EQ(font.Glyph(c).advance, font.Glyph('0').advance) << c;
}

// Rows 0 to 6 stand on the line and row 7 onwards lies below it. The comparison works both ways: a
// listed character must have ink there and an unlisted one must not.
TEST(FontArtTest, OnlyDescendersReachBelowTheLine) {
    const std::string descenders = "gjpqy,;_|";
    for (int c = 33; c < 127; ++c) {
        const engine::Image img = Library().atlas.Extract("font/" + std::to_string(c));
        bool below = false;
        for (int y = 7; y < img.Height(); ++y)
            for (int x = 0; x < img.Width(); ++x) below |= img.At(x, y).a != 0;
        EXPECT_EQ(below, descenders.find(char(c)) != std::string::npos) << char(c);
    }
}

}  // namespace
