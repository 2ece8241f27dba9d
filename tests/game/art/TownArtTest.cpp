/*
 * Builds the town's art once and holds its pictures to the rules a village needs: they stand on
 * their pivot line, grow with each level and keep to the world scale. The tests look a sprite up
 * by a name such as "house/2", cut its image out of the atlas and measure only the opaque pixels,
 * so empty margins count for nothing. One table of building kinds and level ranges drives both the
 * level test and the plot test, so a kind added there needs a picture for each of its levels and a
 * plot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/art/ArtLibrary.hpp"

namespace {

using game::art::ArtLibrary;
using game::art::PIXELS_PER_UNIT;

// The library is a function-local static: the first call packs the art and later calls share it,
// which is sound because the tests only read it.
const ArtLibrary& Town() {
    static const ArtLibrary lib = [] {
        game::art::ArtBuilder builder(2048);
        game::art::AddTownArt(builder);
        return builder.Finish();
    }();
    return lib;
}

int OpaquePixels(const engine::Image& img) {
    int n = 0;
    for (const engine::Rgba& c : img.Pixels()) n += c.Opaque();
    return n;
}

// The rows and columns that hold something.
struct Extent {
    int w = 0, h = 0;
};

// The bounds start inside out, so the first opaque pixel sets all four. If none is found x1 stays
// -1 and the extent is 0 by 0. Both ends count: opaque columns 3 to 7 give 7 - 3 + 1 = 5.
Extent Drawn(const engine::Image& img) {
    int x0 = img.Width(), x1 = -1, y0 = img.Height(), y1 = -1;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (img.At(x, y).Opaque()) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    return x1 < 0 ? Extent{} : Extent{x1 - x0 + 1, y1 - y0 + 1};
}

// Both level bounds are inclusive. The kind is the prefix of the sprite names and also the test's
// name suffix, so it must be unique and hold no slash.
struct Levels {
    const char* kind;
    int first, last;
};

const Levels BUILDINGS[] = {
    {"house", 1, 3},      {"barracks", 1, 3},   {"archery", 1, 3},    {"balistafact", 1, 2}, {"healertent", 1, 2},
    {"tower", 1, 5},      {"mill", 1, 3},       {"woodcutter", 1, 3}, {"stonemine", 1, 3},   {"blacksmith", 1, 3},
    {"armory", 1, 3},     {"arena", 0, 4},
};

class TownLevelsTest : public testing::TestWithParam<Levels> {};

TEST_P(TownLevelsTest, EveryLevelStandsOnTheGroundAndOutgrowsTheOneBelow) {
    const Levels& b = GetParam();
    Extent below;
    int belowPixels = 0;
    for (int lvl = b.first; lvl <= b.last; ++lvl) {
        const std::string name = std::string(b.kind) + "/" + std::to_string(lvl);
        const engine::SpriteFrame* f = Town().FindSprite(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_FLOAT_EQ(f->pivotX, f->w / 2.0f) << name;
        EXPECT_FLOAT_EQ(f->pivotY, static_cast<float>(f->h)) << name;
        const engine::Image img = Town().atlas.Extract(name);
        // Standing on the pivot line: the bottom rows hold the building's foot and its outline.
        bool foot = false;
        // The second row from the bottom is looked at, not the last, which may hold nothing but
        // outline; in an image 40 high that is row 38.
        for (int x = 0; x < img.Width(); ++x) foot |= img.At(x, img.Height() - 2).Opaque();
        EXPECT_TRUE(foot) << name << " floats above the ground";
        const Extent e = Drawn(img);
        const int pixels = OpaquePixels(img);
        // The first level has nothing below it to be compared with.
        if (lvl > b.first) {
            // Growing either way is enough, but height may not be lost for width, and the count of
            // opaque pixels must rise strictly.
            EXPECT_TRUE(e.h > below.h || e.w > below.w) << name << " is no bigger than the level below";
            EXPECT_GE(e.h, below.h) << name << " shrank";
            EXPECT_GT(pixels, belowPixels) << name << " has less to show than the level below";
        }
        below = e;
        belowPixels = pixels;
    }
}

INSTANTIATE_TEST_SUITE_P(All, TownLevelsTest, testing::ValuesIn(BUILDINGS),
                         [](const testing::TestParamInfo<Levels>& info) { return std::string(info.param.kind); });

TEST(TownArt, SizesFollowTheWorldScale) {
    const Extent tower = Drawn(Town().atlas.Extract("tower/5"));
    EXPECT_GE(tower.h, 4.5 * PIXELS_PER_UNIT);
    EXPECT_LE(tower.h, 5.5 * PIXELS_PER_UNIT);
    const Extent arena = Drawn(Town().atlas.Extract("arena/4"));
    EXPECT_GE(arena.w, 5.5 * PIXELS_PER_UNIT);
    EXPECT_LE(arena.w, 6.5 * PIXELS_PER_UNIT);
    for (const char* name : {"house/1", "barracks/1", "archery/1", "healertent/1", "mill/1", "woodcutter/1", "stonemine/1",
                             "blacksmith/1", "armory/1", "balistafact/1"}) {
        const Extent e = Drawn(Town().atlas.Extract(name));
        EXPECT_GE(e.h, 1.3 * PIXELS_PER_UNIT) << name;
        EXPECT_LE(e.h, 5.5 * PIXELS_PER_UNIT) << name;
    }
}

// The sails turn about their hub: a square sprite pivoted at its middle, and the spinning frames
// (a quarter turn repeats the picture) are all different from each other.
TEST(TownArt, MillSailsTurnAboutTheirHub) {
    const engine::SpriteFrame* s = Town().FindSprite("mill/sails");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, s->h);
    EXPECT_FLOAT_EQ(s->pivotX, s->w / 2.0f);
    EXPECT_FLOAT_EQ(s->pivotY, s->h / 2.0f);
    const engine::Image sails = Town().atlas.Extract("mill/sails");
    EXPECT_TRUE(sails.At(s->w / 2, s->h / 2).Opaque()) << "the hub";
    const game::art::Animation* spin = Town().FindAnimation("mill/sails/spin");
    ASSERT_NE(spin, nullptr);
    // With three frames or more the loop below has at least two pairs. It compares each frame with
    // the one before it, not with all the others.
    ASSERT_GE(spin->frames.size(), 3u);
    EXPECT_TRUE(spin->loop);
    for (std::size_t i = 1; i < spin->frames.size(); ++i)
        EXPECT_NE(Town().atlas.Extract(spin->frames[i]).Pixels(), Town().atlas.Extract(spin->frames[i - 1]).Pixels()) << i;
}

// Unbuilt plots lie flat: low markers as wide as the level-1 building that will stand there.
TEST(TownArt, PlotsAreFlatAndAsWideAsTheirBuilding) {
    for (const Levels& b : BUILDINGS) {
        const std::string name = std::string("slot/") + b.kind;
        ASSERT_NE(Town().FindSprite(name), nullptr) << name;
        const Extent plot = Drawn(Town().atlas.Extract(name));
        EXPECT_LE(plot.h, PIXELS_PER_UNIT) << name;
        // This comes after the flatness check, so the arena's plot must still be low; only the
        // width comparison is left out.
        if (b.first == 0) continue;  // the arena's plot spans the finished arena
        const Extent building = Drawn(Town().atlas.Extract(std::string(b.kind) + "/1"));
        // Half a world unit of difference is allowed either way.
        EXPECT_NEAR(plot.w, building.w, 0.5 * PIXELS_PER_UNIT) << name;
    }
}

}  // namespace
