/*
 * Packs small generated pictures into atlas pages and checks that they can be found by name and
 * read back pixel for pixel. A test adds pictures to an AtlasBuilder, calls Build and questions
 * the Atlas through Find, Extract, Pages and PageBytes. The builders use a padding of 1, so a
 * stored area of w by h takes w + 2 by h + 2 on its page; most of the expected numbers follow from
 * that. LogCapture takes over the engine's log sink where a test counts messages.
 */
#include "engine/gfx/Atlas.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"

namespace {

using engine::Atlas;
using engine::AtlasBuilder;
using engine::Image;
using engine::Rgba;

// Every pixel distinct per sprite, so a misplaced or overwritten sprite shows in the comparison.
Image Pattern(int w, int h, int id) {
    // The alpha of 255 makes the picture full to its edges, so there is no empty margin for the
    // atlas to cut off. Coordinates and id are stored in bytes and stay distinct only below 256.
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.At(x, y) = {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 255};
    return img;
}

// Collects log lines while it lives. The sink holds this object's address, so it must not be
// copied or moved, and the destructor has to take the sink out again. Two at once do not work
// together: the later one replaces the sink, and whichever ends first clears it.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        engine::SetLogSink([this](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    }
    ~LogCapture() { engine::SetLogSink(nullptr); }
};

struct PackCase {
    const char* name;
    int pageSize;
    int count;
    // Largest width and height a picture can get. It must be at most pageSize - 2, or a picture
    // could be left out and the size check fail; TinyPage sits right at that limit with 32 + 2 =
    // 34.
    int maxSide;
};

class AtlasPackTest : public testing::TestWithParam<PackCase> {};

TEST_P(AtlasPackTest, SpritesStayInsideTheirPageApartAndKeepTheirPixels) {
    const PackCase& c = GetParam();
    AtlasBuilder builder(c.pageSize, 1);
    std::vector<Image> sources;
    // The sizes come from remainders, so each run packs the same pictures. With maxSide 30,
    // picture 0 is 1 x 8 and picture 1 is 8 x 1.
    for (int i = 0; i < c.count; ++i) {
        // Mixed sizes, including tall thin and wide flat pictures.
        const int w = 1 + (i * 37) % c.maxSide, h = 1 + (i * 53 + 7) % c.maxSide;
        sources.push_back(Pattern(w, h, i));
        builder.Add("s" + std::to_string(i), sources.back(), 0, 0);
    }
    const Atlas atlas = builder.Build();
    ASSERT_EQ(atlas.Size(), sources.size());
    std::vector<const engine::SpriteFrame*> frames;
    for (int i = 0; i < c.count; ++i) {
        const engine::SpriteFrame* f = atlas.Find("s" + std::to_string(i));
        ASSERT_NE(f, nullptr);
        // Asserted rather than expected, because the page number is used as an index below.
        ASSERT_GE(f->page, 0);
        ASSERT_LT(f->page, static_cast<int>(atlas.Pages().size()));
        // Inside the page with its padding.
        EXPECT_GE(f->x, 1);
        EXPECT_GE(f->y, 1);
        EXPECT_LE(f->x + f->w + 1, c.pageSize);
        EXPECT_LE(f->y + f->h + 1, c.pageSize);
        // A page can be cut smaller than pageSize, so the frame is also checked against the real
        // size of its page.
        EXPECT_LE(f->x + f->w + 1, atlas.Pages()[f->page].Width());
        EXPECT_LE(f->y + f->h + 1, atlas.Pages()[f->page].Height());
        EXPECT_EQ(atlas.Extract("s" + std::to_string(i)).Pixels(), sources[i].Pixels()) << "sprite " << i;
        frames.push_back(f);
    }
    // No two padded rectangles on one page overlap.
    for (std::size_t a = 0; a < frames.size(); ++a) {
        for (std::size_t b = a + 1; b < frames.size(); ++b) {
            const auto &p = *frames[a], &q = *frames[b];
            if (p.page != q.page) continue;
            // A padded rectangle runs from x - 1 up to x + w + 1, and two that touch count as
            // apart. A sprite at x 1 with width 4 covers 0 to 6 with its padding, so a neighbour
            // may start at x 7, whose padding begins at 6. Padding is not shared: two pixels lie
            // between the pictures.
            const bool apart = p.x + p.w + 1 <= q.x - 1 || q.x + q.w + 1 <= p.x - 1 || p.y + p.h + 1 <= q.y - 1 ||
                               q.y + q.h + 1 <= p.y - 1;
            EXPECT_TRUE(apart) << "sprites " << a << " and " << b << " overlap";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, AtlasPackTest,
                         testing::Values(PackCase{"OnePage", 256, 40, 30}, PackCase{"ManyPages", 64, 60, 40},
                                         PackCase{"TinyPage", 34, 6, 32}),
                         [](const auto& i) { return std::string{i.param.name}; });

TEST(AtlasTest, PicturesThatDoNotFitAPageAreLoggedAndLeftOut) {
    LogCapture log;
    AtlasBuilder builder(64, 1);
    // 63 + 2 = 65 is one pixel too wide for the page of 64, while the 62 x 62 picture below fills
    // it exactly.
    builder.Add("huge", Image(63, 10, Rgba{1, 2, 3, 255}), 0, 0);
    builder.Add("empty", Image(), 0, 0);
    builder.Add("fine", Image(62, 62, Rgba{1, 2, 3, 255}), 0, 0);
    const Atlas atlas = builder.Build();
    EXPECT_EQ(atlas.Find("huge"), nullptr);
    EXPECT_EQ(atlas.Find("empty"), nullptr);
    EXPECT_NE(atlas.Find("fine"), nullptr);
    // One line each for the picture that is too large and the one without pixels.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("huge"), std::string::npos);
}

TEST(AtlasTest, TheSecondPictureUnderANameReplacesTheFirst) {
    LogCapture log;
    AtlasBuilder builder(64, 1);
    builder.Add("a", Image(4, 4, Rgba{255, 0, 0, 255}), 0, 0);
    // Differs from the first in size, colour and pivot, so the checks below show that the whole
    // entry was replaced and not just a part of it.
    builder.Add("a", Image(3, 5, Rgba{0, 255, 0, 255}), 1.5f, 5);
    const Atlas atlas = builder.Build();
    ASSERT_EQ(atlas.Size(), 1u);
    const engine::SpriteFrame* f = atlas.Find("a");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->w, 3);
    EXPECT_EQ(f->pivotY, 5);
    EXPECT_EQ(atlas.Pages()[f->page].At(f->x, f->y), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(AtlasTest, GroundedPivotIsTheBottomMiddle) {
    AtlasBuilder builder(64, 1);
    builder.AddGrounded("tree", Image(9, 20, Rgba{0, 0, 0, 255}));
    const Atlas atlas = builder.Build();
    // The pivot is in pixels from the top left corner: half of the width 9 is 4.5, not rounded,
    // and the bottom edge is the height, 20.
    EXPECT_FLOAT_EQ(atlas.Find("tree")->pivotX, 4.5f);
    EXPECT_FLOAT_EQ(atlas.Find("tree")->pivotY, 20.0f);
}

TEST(AtlasTest, ReleasingThePixelsKeepsTheSpritesAndTheTextureSize) {
    AtlasBuilder builder(64, 1);
    builder.Add("a", Pattern(40, 40, 1), 2, 3);
    builder.Add("b", Pattern(40, 40, 2), 0, 0);  // does not fit beside "a": a second page
    Atlas atlas = builder.Build();
    ASSERT_EQ(atlas.Pages().size(), 2u);
    // A copy, not a pointer, so that the comparison after the release is against the old values.
    const engine::SpriteFrame before = *atlas.Find("b");
    EXPECT_EQ(atlas.PageBytes(), 2u * 42 * 42 * 4);  // each page cut to its picture and padding
    EXPECT_FALSE(atlas.Extract("a").Empty());

    atlas.ReleasePixels();
    EXPECT_FALSE(atlas.HasPixels());
    // The size is still that of the textures, 42 x 42 pixels of 4 bytes on two pages, or 14112
    // bytes, although the pixels are gone. Extract, which needs them, gives an empty image from
    // then on.
    EXPECT_EQ(atlas.PageBytes(), 2u * 42 * 42 * 4);
    ASSERT_EQ(atlas.Pages().size(), 2u);
    EXPECT_TRUE(atlas.Pages()[0].Empty());
    EXPECT_TRUE(atlas.Pages()[0].Pixels().empty());
    const engine::SpriteFrame* after = atlas.Find("b");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->page, before.page);
    EXPECT_EQ(after->x, before.x);
    EXPECT_EQ(after->w, before.w);
    EXPECT_TRUE(atlas.Extract("a").Empty());
}

TEST(AtlasTest, APageIsCutToWhatItHolds) {
    AtlasBuilder builder(256, 1);
    builder.Add("wide", Pattern(100, 10, 1), 0, 0);
    builder.Add("small", Pattern(20, 30, 2), 0, 0);
    const Atlas atlas = builder.Build();
    ASSERT_EQ(atlas.Pages().size(), 1u);
    // One shelf: the 30-pixel picture, then the wide one beside it, each with a pixel all round.
    EXPECT_EQ(atlas.Pages()[0].Width(), 22 + 102);
    EXPECT_EQ(atlas.Pages()[0].Height(), 32);
    EXPECT_EQ(atlas.PageBytes(), std::size_t(124) * 32 * 4);
    EXPECT_EQ(atlas.Extract("wide").Pixels(), Pattern(100, 10, 1).Pixels());
}

TEST(AtlasTest, AnAppendedAtlasKeepsItsSpritesOnPagesAfterTheFirst) {
    AtlasBuilder first(64, 1), later(64, 1);
    first.Add("a", Pattern(40, 40, 1), 1, 2);
    later.Add("b", Pattern(40, 40, 2), 3, 4);
    later.Add("c", Pattern(50, 20, 3), 0, 0);
    later.Add("a", Pattern(10, 10, 9), 0, 0);  // taken by the first atlas
    Atlas atlas = first.Build();
    Atlas rest = later.Build();
    ASSERT_EQ(atlas.Pages().size(), 1u);
    const engine::SpriteFrame* b = rest.Find("b");
    ASSERT_NE(b, nullptr);
    // Read before the append, which changes the page number in the very frame b points to and
    // empties rest. The page count is read as well, so the test does not depend on how the three
    // pictures were laid out.
    const int restPage = b->page;
    const std::size_t restPages = rest.Pages().size();
    const std::size_t bytes = atlas.PageBytes() + rest.PageBytes();
    LogCapture log;
    atlas.Append(std::move(rest));
    EXPECT_EQ(atlas.Pages().size(), 1u + restPages);
    EXPECT_EQ(atlas.Find("b"), b) << "a pointer handed out before the append still names the sprite";
    // The appended pages follow the first atlas's single page, so each page number of the later
    // atlas moves up by 1.
    EXPECT_EQ(b->page, 1 + restPage);
    EXPECT_FLOAT_EQ(b->pivotX, 3);
    EXPECT_EQ(atlas.Extract("b").Pixels(), Pattern(40, 40, 2).Pixels());
    EXPECT_EQ(atlas.Extract("c").Pixels(), Pattern(50, 20, 3).Pixels());
    // On a clash of names the sprite already present stays, and the one log line below reports it.
    EXPECT_EQ(atlas.Extract("a").Pixels(), Pattern(40, 40, 1).Pixels());
    EXPECT_EQ(atlas.Names(), (std::vector<std::string>{"a", "b", "c"}));
    // The sum is unchanged because pages are taken over whole: the pixels of the rejected picture
    // remain on theirs.
    EXPECT_EQ(atlas.PageBytes(), bytes);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(rest.Size(), 0u);
}

TEST(AtlasTest, ALargePictureWithWideMarginsKeepsOnlyWhatItsPixelsFillAndLooksTheSame) {
    Image figure(60, 80);  // a figure of 10 x 20 pixels in a large frame (4800 pixels)
    for (int y = 50; y < 70; ++y)
        for (int x = 20; x < 30; ++x) figure.At(x, y) = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255};
    AtlasBuilder builder(256, 1);
    // The pivot is given in the coordinates of the full 60 x 80 frame and stays so after the
    // margins are cut.
    builder.Add("figure", figure, 25, 80);
    builder.Add("tile", Pattern(40, 40, 3), 0, 0);  // full: kept whole
    const Atlas atlas = builder.Build();
    const engine::SpriteFrame* f = atlas.Find("figure");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->w, 60) << "the picture's size and pivot are its own";
    EXPECT_EQ(f->h, 80);
    EXPECT_FLOAT_EQ(f->pivotX, 25);
    EXPECT_EQ(f->fillX, 20);
    EXPECT_EQ(f->fillY, 50);
    EXPECT_EQ(f->FillW(), 10);
    EXPECT_EQ(f->FillH(), 20);
    // Extract puts the margins back, so the result equals the whole source picture and not just
    // the stored 10 x 20 part.
    EXPECT_EQ(atlas.Extract("figure").Pixels(), figure.Pixels());
    EXPECT_EQ(atlas.Find("tile")->FillW(), 40);
    EXPECT_EQ(atlas.Extract("tile").Pixels(), Pattern(40, 40, 3).Pixels());
    EXPECT_LT(atlas.PageBytes(), std::size_t(62) * 82 * 4) << "the page holds less than the whole frame";

    // Drawn whole into a rectangle twice its size: only the filled part, at its place.
    engine::SpritePiece whole{100, 200, 120, 160, 0, 0, 60, 80};
    // Changes the piece in place. The target is 120 / 60 = 2 times the source, so the filled part,
    // which starts at 20, 50, lands at 140, 300 and measures 20 x 40.
    ASSERT_TRUE(engine::ClipToStored(*f, whole));
    EXPECT_FLOAT_EQ(whole.dx, 100 + 2 * 20);
    EXPECT_FLOAT_EQ(whole.dy, 200 + 2 * 50);
    EXPECT_FLOAT_EQ(whole.dw, 2 * 10);
    EXPECT_FLOAT_EQ(whole.dh, 2 * 20);
    // After the call u and v are positions on the atlas page, no longer in the picture's frame.
    EXPECT_EQ(atlas.Pages()[f->page].At(int(whole.u), int(whole.v)), figure.At(20, 50));
    EXPECT_FLOAT_EQ(whole.uw, 10);
    // A part of the frame where nothing is drawn.
    engine::SpritePiece empty{0, 0, 10, 10, 0, 0, 10, 10};
    // The piece covers 0 to 10 both ways, while the filled part begins at 20, 50. Nothing is left
    // to draw, which the call reports by returning false.
    EXPECT_FALSE(engine::ClipToStored(*f, empty));
}

}  // namespace
