/*
 * Checks the enemy, emperor and throne pictures by measuring their opaque pixels, with no stored
 * reference images. Library() builds the atlas on its first call and shares it between the tests.
 * Measure() cuts a frame out by name and returns its extent in pixels, which Units() turns into
 * the world units that the height ranges use. One test runs once per enemy kind; the others
 * compare the kinds with each other and the emperor with his pavilion.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/art/ArtLibrary.hpp"

namespace {

using game::art::ArtLibrary;
using game::art::PIXELS_PER_UNIT;

// The local static is built on the first call and lives until the program ends, so the atlas is
// made once however many frames are measured.
const ArtLibrary& Library() {
    static const ArtLibrary lib = game::art::BuildAtlas();
    return lib;
}

// Rows from the top opaque pixel to the bottom one, and columns likewise.
struct Extent {
    int rows = 0, cols = 0, bottom = -1;
};

// The bounds start inverted, so the first opaque pixel sets all four. Opaque rows 10 to 49 give 49
// - 10 + 1 = 40 rows and a bottom of 49. A frame without opaque pixels keeps bottom at -1 and gets
// negative sizes, so it fails the ground check.
Extent Measure(const std::string& frame) {
    const engine::Image img = Library().atlas.Extract(frame);
    int top = img.Height(), bottom = -1, left = img.Width(), right = -1;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (img.At(x, y).Opaque())
                top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x), right = std::max(right, x);
    return {bottom - top + 1, right - left + 1, bottom};
}

float Units(int pixels) { return pixels / static_cast<float>(PIXELS_PER_UNIT); }

struct EnemyCase {
    int kind;
    float minHeight, maxHeight;  // standing, in world units
};

class EnemyArtTest : public testing::TestWithParam<EnemyCase> {};

TEST_P(EnemyArtTest, WalkAttackAndDeathStandOnOnePivot) {
    const std::string base = "enemy/" + std::to_string(GetParam().kind) + "/";
    const game::art::Animation* walk = Library().FindAnimation(base + "walk");
    const game::art::Animation* attack = Library().FindAnimation(base + "attack");
    const game::art::Animation* death = Library().FindAnimation(base + "death");
    ASSERT_NE(walk, nullptr);
    ASSERT_NE(attack, nullptr);
    ASSERT_NE(death, nullptr);
    EXPECT_GE(walk->frames.size(), 4u);
    EXPECT_LE(walk->frames.size(), 6u);
    EXPECT_TRUE(walk->loop);
    // An attack winds up before its blow, and the blow is not the last frame (a follow-through).
    EXPECT_GE(attack->keyFrame, 1);
    // With the check above this needs at least three frames; with four, the blow may be frame 1 or
    // 2.
    EXPECT_LT(attack->keyFrame + 1, static_cast<int>(attack->frames.size()));
    EXPECT_FALSE(attack->loop);
    EXPECT_FALSE(death->loop);
    EXPECT_GE(death->keyFrame, 0);
    // The first walking frame is the reference: one size and pivot across all three animations
    // keeps the figure from jumping when one replaces another.
    const engine::SpriteFrame* first = Library().FindSprite(walk->frames[0]);
    ASSERT_NE(first, nullptr);
    for (const auto* anim : {walk, attack, death}) {
        for (const std::string& name : anim->frames) {
            const engine::SpriteFrame* f = Library().FindSprite(name);
            ASSERT_NE(f, nullptr) << name;
            EXPECT_EQ(f->w, first->w) << name;
            EXPECT_EQ(f->h, first->h) << name;
            EXPECT_FLOAT_EQ(f->pivotX, f->w / 2.0f) << name;
            EXPECT_FLOAT_EQ(f->pivotY, static_cast<float>(f->h)) << name;
            EXPECT_EQ(Measure(name).bottom, f->h - 1) << name << " touches the ground";
        }
    }
    const float height = Units(Measure(walk->frames[0]).rows);
    EXPECT_GE(height, GetParam().minHeight);
    EXPECT_LE(height, GetParam().maxHeight);
    // At the end of the death the body lies on the ground.
    const Extent down = Measure(death->frames.back());
    // Less than half as tall, without fractions: a figure 40 rows high may take up at most 19 when
    // lying.
    EXPECT_LT(down.rows * 2, Measure(walk->frames[0]).rows);
    EXPECT_GT(down.cols, down.rows);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnemyArtTest,
                         testing::Values(EnemyCase{0, 0.9f, 1.3f}, EnemyCase{1, 1.2f, 1.7f}, EnemyCase{2, 1.0f, 1.5f},
                                         EnemyCase{3, 1.2f, 1.7f}, EnemyCase{4, 1.8f, 2.4f}, EnemyCase{5, 0.9f, 1.3f}),
                         [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

TEST(EnemyArtTest, EveryKindHasItsOwnSilhouette) {
    for (int a = 0; a < 6; ++a) {
        for (int b = a + 1; b < 6; ++b) {
            const std::string na = "enemy/" + std::to_string(a) + "/walk/0", nb = "enemy/" + std::to_string(b) + "/walk/0";
            const engine::Image ia = Library().atlas.Extract(na), ib = Library().atlas.Extract(nb);
            const Extent ea = Measure(na), eb = Measure(nb);
            // Different size, or the same size with a different shape.
            const bool sizeDiffers = std::abs(ea.rows - eb.rows) >= 3 || std::abs(ea.cols - eb.cols) >= 3;
            // Frames of unequal size count as different, which also ensures that the pixel lists
            // below have the same length and can share one index.
            bool shapeDiffers = ia.Width() != ib.Width() || ia.Height() != ib.Height();
            if (!shapeDiffers) {
                int differ = 0;
                // Counts pixels opaque in just one of the two pictures. Colour plays no part, so a
                // mere recolouring of another kind scores 0.
                for (std::size_t i = 0; i < ia.Pixels().size(); ++i) differ += ia.Pixels()[i].Opaque() != ib.Pixels()[i].Opaque();
                shapeDiffers = differ > 60;
            }
            EXPECT_TRUE(sizeDiffers || shapeDiffers) << a << " and " << b;
        }
    }
}

TEST(EmperorArtTest, TheEmperorStandsOnHisDaisAndFlinchesWhenHurt) {
    const game::art::Animation* idle = Library().FindAnimation("emperor/idle");
    const game::art::Animation* hurt = Library().FindAnimation("emperor/hurt");
    ASSERT_NE(idle, nullptr);
    ASSERT_NE(hurt, nullptr);
    EXPECT_GE(idle->frames.size(), 2u);
    EXPECT_LE(idle->frames.size(), 4u);
    EXPECT_EQ(hurt->frames.size(), 3u);
    EXPECT_FALSE(hurt->loop);
    const float height = Units(Measure(idle->frames[0]).rows);
    EXPECT_GT(height, 1.5f);
    EXPECT_LT(height, 2.1f);
    // Whole pixel values are compared here, so a change of colour alone is enough.
    EXPECT_NE(Library().atlas.Extract(hurt->frames[0]).Pixels(), Library().atlas.Extract(idle->frames[0]).Pixels());
    const engine::SpriteFrame* throne = Library().FindSprite("building/throne");
    ASSERT_NE(throne, nullptr);
    EXPECT_FLOAT_EQ(throne->pivotY, static_cast<float>(throne->h));
    EXPECT_NEAR(Units(Measure("building/throne").cols), 3.0f, 0.3f);
    // The pavilion is taller than the emperor: he stands under its canopy.
    EXPECT_GT(Measure("building/throne").rows, Measure(idle->frames[0]).rows);
}

}  // namespace
