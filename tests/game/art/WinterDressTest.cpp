// The winter dress of the buildings: one for every building picture, the same size and pivot, with
// snow on top and nothing else moved.
#include <gtest/gtest.h>

#include <string>

#include "game/art/ArtLibrary.hpp"
#include "game/art/Palette.hpp"
#include "game/scenes/Assets.hpp"

namespace {

using game::art::WinterName;

TEST(WinterDress, EveryBuildingPictureHasOneOfTheSameSizeAndPivot) {
    const auto& atlas = game::Assets().art.atlas;
    int dressed = 0;
    for (const std::string& name : atlas.Names()) {
        // The dressed pictures lie in the same atlas as the plain ones; skipping them keeps a
        // winter picture from being asked for a winter dress of its own.
        if (name.rfind("winter/", 0) == 0) continue;
        const std::string winter = WinterName(name);
        // An empty name is how a picture without a winter dress is told apart, so it is passed
        // over and not counted.
        if (winter.empty()) continue;
        ++dressed;
        const engine::SpriteFrame* s = atlas.Find(name);
        const engine::SpriteFrame* w = atlas.Find(winter);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->w, s->w) << name;
        EXPECT_EQ(w->h, s->h) << name;
        EXPECT_FLOAT_EQ(w->pivotX, s->pivotX) << name;
        EXPECT_FLOAT_EQ(w->pivotY, s->pivotY) << name;
    }
    // Without this count the test would pass even if no name were ever dressed, since the loop
    // would then check nothing.
    EXPECT_GT(dressed, 60);  // walls, houses, towers, workshops, slots...
}

struct NameCase {
    const char* name;
    bool dressed;
};
class WinterNames : public testing::TestWithParam<NameCase> {};

TEST_P(WinterNames, BuildingsAreDressedPeopleAndAnimationsAreNot) {
    EXPECT_EQ(!WinterName(GetParam().name).empty(), GetParam().dressed);
}

INSTANTIATE_TEST_SUITE_P(Table, WinterNames,
                         testing::Values(NameCase{"wall/3/damage2", true}, NameCase{"house/2", true},
                                         NameCase{"tower/4/body", true}, NameCase{"slot/mill", true},
                                         NameCase{"mill/2", true}, NameCase{"mill/sails/spin/0", false},
                                         NameCase{"hero/walk/0", false}, NameCase{"build/scaffold/1", false},
                                         NameCase{"world/summer/ground", false}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "wall/3/damage2" becomes "wall_3_damage2". Two names that differ
                             // only in such signs would collide.
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// A flat top gets a band of snow under its outline; the wall under it keeps its stones.
TEST(WinterDress, AFlatTopGetsSnowAndTheBodyBelowKeepsItsLook) {
    // A plain stone block 12 wide and 20 high with an outline along row 0, so whatever differs
    // afterwards was put there by the dress.
    engine::Image block(12, 20, game::art::STONE.mid);
    for (int x = 0; x < 12; ++x) block.At(x, 0) = game::art::OUTLINE;
    const engine::Image winter = game::art::WinterDress(block);
    const engine::Ramp snow = game::art::LandscapeFor(game::art::Season::Winter).grass;
    EXPECT_EQ(winter.At(5, 0), game::art::OUTLINE);
    // Going down column 5: row 0 is still outline, rows 1 and 2 are light snow or pure white, row
    // 3 is the middle snow tone that ends the band, and row 12 is well inside the wall.
    for (int y = 1; y <= 2; ++y) {
        const engine::Rgba c = winter.At(5, y);
        EXPECT_TRUE(c == snow.light || c == engine::Hex(0xffffff)) << y;
    }
    EXPECT_EQ(winter.At(5, 3), snow.mid);
    // The body may be tinted, so it is held to a range and not to an exact colour. The channels
    // are widened to int first, because the difference can be negative.
    const engine::Rgba body = winter.At(5, 12);
    EXPECT_NE(body, snow.light);
    EXPECT_LT(std::abs(int(body.r) - int(game::art::STONE.mid.r)), 40) << "frosted, still stone";
}

}  // namespace
