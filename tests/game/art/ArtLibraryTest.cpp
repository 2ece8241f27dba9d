/*
 * Builds the game's picture atlas and checks the hero, coin, icon and scenery art in it. Sprites
 * and animations are looked up by name, cut out of the atlas and judged by their opaque pixels:
 * that something is drawn, that the hero stands on his pivot, and that scenery layers join at
 * their sides. The tests share one read-only library, and the last one builds a second to show
 * that building gives the same pixels again.
 */
#include "game/art/ArtLibrary.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/art/Figure.hpp"
#include "tests/support/CaseName.hpp"

namespace {

using game::art::ArtLibrary;

// The library is built on the first call and kept for the later ones, so the tests pay for one
// build. It is const, so no test can change what another sees.
const ArtLibrary& Library() {
    static const ArtLibrary lib = game::art::BuildAtlas();
    return lib;
}

int OpaquePixels(const engine::Image& img) {
    int n = 0;
    for (const engine::Rgba& c : img.Pixels()) n += c.Opaque();
    return n;
}

struct AnimCase {
    const char* name;
    // Both limits are inclusive.
    std::size_t minFrames, maxFrames;
    bool loop;
    // Index from 0, with -1 where no frame is marked. Where one is marked it lies within the row's
    // minimum count: frame 2 needs the 3 frames of hero/throw, frame 1 the 2 of hero/call.
    int keyFrame;
};

class ArtAnimationTest : public testing::TestWithParam<AnimCase> {};

TEST_P(ArtAnimationTest, EveryFrameIsInTheAtlasAndDrawn) {
    const AnimCase& c = GetParam();
    const game::art::Animation* anim = Library().FindAnimation(c.name);
    ASSERT_NE(anim, nullptr) << c.name;
    EXPECT_GE(anim->frames.size(), c.minFrames);
    EXPECT_LE(anim->frames.size(), c.maxFrames);
    EXPECT_EQ(anim->loop, c.loop);
    EXPECT_EQ(anim->keyFrame, c.keyFrame);
    EXPECT_GT(anim->fps, 0);
    // The first frame is the measure that the size and pivot of all the others are held against.
    const engine::SpriteFrame* first = Library().FindSprite(anim->frames.front());
    ASSERT_NE(first, nullptr);
    for (const std::string& frame : anim->frames) {
        const engine::SpriteFrame* f = Library().FindSprite(frame);
        ASSERT_NE(f, nullptr) << frame;
        // Frames of one animation share size and pivot, or the figure would jump while it plays.
        EXPECT_EQ(f->w, first->w);
        EXPECT_EQ(f->h, first->h);
        EXPECT_EQ(f->pivotX, first->pivotX);
        EXPECT_EQ(f->pivotY, first->pivotY);
        // More than a twentieth of the canvas must be covered, so a stray dot does not pass for a
        // figure: a 40 x 60 frame has 2400 pixels and needs more than 120 opaque ones.
        EXPECT_GT(OpaquePixels(Library().atlas.Extract(frame)), f->w * f->h / 20) << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(All, ArtAnimationTest,
                         testing::Values(AnimCase{"hero/idle", 2, 4, true, -1}, AnimCase{"hero/walk", 4, 6, true, -1},
                                         AnimCase{"hero/throw", 3, 6, false, 2}, AnimCase{"hero/cast", 2, 6, true, -1},
                                         AnimCase{"hero/call", 2, 6, false, 1}, AnimCase{"coin/spin", 4, 12, true, -1}),
                         [](const auto& i) {
                             // GoogleTest accepts only letters, digits and underscores in a case
                             // name, so hero/idle becomes hero_idle.
                             std::string n = i.param.name;
                             for (char& ch : n) if (ch == '/') ch = '_';
                             return n;
                         });

class ArtSpriteTest : public testing::TestWithParam<const char*> {};

// One opaque pixel is enough here, because the list mixes full backgrounds with small icons.
TEST_P(ArtSpriteTest, TheSpriteExistsAndIsNotBlank) {
    const engine::SpriteFrame* f = Library().FindSprite(GetParam());
    ASSERT_NE(f, nullptr) << GetParam();
    EXPECT_GT(OpaquePixels(Library().atlas.Extract(GetParam())), 0);
}

INSTANTIATE_TEST_SUITE_P(All, ArtSpriteTest,
                         testing::Values("world/summer/sky", "world/summer/mountains", "world/summer/hills",
                                         "world/summer/trees", "world/summer/ground", "world/summer/cloud/0",
                                         "world/winter/sky", "world/winter/mountains", "world/winter/hills",
                                         "world/winter/trees", "world/winter/ground", "icon/coin", "icon/heart",
                                         "icon/spear", "hero/spear"),
                         [](const auto& info) { return test::CaseIdentifier(info.param); });

TEST(ArtLibraryTest, HeroStandsOnItsPivotAndIsAboutOneAndAHalfUnitsTall) {
    const engine::Image idle = Library().atlas.Extract("hero/idle/0");
    // Both start beyond the picture on the wrong side, so the first opaque pixel replaces them and
    // each later one can only widen the span.
    int top = idle.Height(), bottom = -1;
    for (int y = 0; y < idle.Height(); ++y)
        for (int x = 0; x < idle.Width(); ++x)
            if (idle.At(x, y).Opaque()) top = std::min(top, y), bottom = std::max(bottom, y);
    const engine::SpriteFrame* f = Library().FindSprite("hero/idle/0");
    // `bottom` is the last opaque row itself, while the pivot line lies under it: with a pivot at
    // 60 the soles must fill row 59.
    EXPECT_EQ(bottom + 1, static_cast<int>(f->pivotY)) << "the soles' outline touches the pivot line";
    // Measures the drawn figure from its highest to its lowest opaque row, leaving out empty
    // canvas above the head.
    const float units = (bottom + 1 - top) / static_cast<float>(game::art::PIXELS_PER_UNIT);
    EXPECT_GT(units, 1.25f);
    EXPECT_LT(units, 1.6f);
}

// Where the top of a layer's silhouette is in column x (the first opaque row).
int Top(const engine::Image& img, int x) {
    for (int y = 0; y < img.Height(); ++y)
        if (img.At(x, y).Opaque()) return y;
    // A column without opaque pixels reports one past the last row, so a hole at an edge reads as
    // the lowest possible silhouette.
    return img.Height();
}

struct TileCase {
    const char* name;
    int tolerance;  // pixels the silhouette may step between the last column and the first
};

class TileableLayerTest : public testing::TestWithParam<TileCase> {};

TEST_P(TileableLayerTest, RightEdgeJoinsTheLeftEdgeAndTheBottomIsSolid) {
    const engine::Image img = Library().atlas.Extract(GetParam().name);
    ASSERT_FALSE(img.Empty());
    const int w = img.Width();
    // When copies of the layer stand side by side, the last column meets the first, so a height
    // difference there shows as a step. With a tolerance of 8, tops at rows 20 and 28 pass, and 20
    // and 29 fail.
    EXPECT_LE(std::abs(Top(img, 0) - Top(img, w - 1)), GetParam().tolerance);
    // The bottom row must be closed across the whole width; the test stops at the first gap, so a
    // broken layer gives one message and not one for each column.
    for (int x = 0; x < w; ++x) ASSERT_TRUE(img.At(x, img.Height() - 1).Opaque()) << "gap at column " << x;
}

INSTANTIATE_TEST_SUITE_P(Layers, TileableLayerTest,
                         testing::Values(TileCase{"world/summer/sky", 0}, TileCase{"world/summer/mountains", 3},
                                         TileCase{"world/summer/hills", 2}, TileCase{"world/summer/trees", 8},
                                         TileCase{"world/summer/ground", 4}, TileCase{"world/winter/mountains", 3},
                                         TileCase{"world/winter/hills", 2}, TileCase{"world/winter/trees", 8},
                                         TileCase{"world/winter/ground", 4}),
                         [](const auto& i) {
                             std::string n = i.param.name;
                             for (char& ch : n) if (ch == '/') ch = '_';
                             return n;
                         });

TEST(ArtLibraryTest, BuildingTwiceGivesTheSamePixels) {
    const ArtLibrary again = game::art::BuildAtlas();
    // The page counts must agree first, since the loop uses one index for both lists.
    ASSERT_EQ(again.atlas.Pages().size(), Library().atlas.Pages().size());
    for (std::size_t p = 0; p < again.atlas.Pages().size(); ++p)
        EXPECT_EQ(again.atlas.Pages()[p].Pixels(), Library().atlas.Pages()[p].Pixels());
}

}  // namespace
