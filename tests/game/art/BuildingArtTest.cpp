/*
 * Checks the atlas art for walls, ground objects, shadows, projectiles, effects and health bars.
 * Pictures are cut out by name and reduced to the box around their opaque pixels, which is then
 * compared with the canvas, the pivot, or another picture of the same series. Sizes are turned
 * into world units by dividing by PIXELS_PER_UNIT. The tests read one shared library and do not
 * depend on each other's order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/art/ArtLibrary.hpp"
#include "tests/support/CaseName.hpp"

namespace {

using game::art::ArtLibrary;
using game::art::PIXELS_PER_UNIT;

// Built once, on first use. The unnamed namespace gives this file its own copy.
const ArtLibrary& Library() {
    static const ArtLibrary lib = game::art::BuildAtlas();
    return lib;
}

// The box around a picture's opaque pixels.
struct Bounds {
    // The defaults describe an empty box, with `right` one less than `left`.
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
    // Both edges belong to the box, hence the 1: columns 3 to 7 are 5 wide.
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    bool Empty() const { return right < left; }
};

// The box starts inside out and shrinks onto the pixels found. A blank 16 x 4 picture keeps {16,
// 4, -1, -1}, for which Empty() holds but Width() gives -16, so sizes mean something only once the
// box is known not to be empty.
Bounds Opaque(const engine::Image& img) {
    Bounds b{img.Width(), img.Height(), -1, -1};
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (img.At(x, y).Opaque())
                b.left = std::min(b.left, x), b.right = std::max(b.right, x), b.top = std::min(b.top, y),
                b.bottom = std::max(b.bottom, y);
    return b;
}

// Gives the cut-out picture; the colours themselves come from the picture's own Pixels(), hence
// calls such as Pixels(name).Pixels().
engine::Image Pixels(const std::string& name) { return Library().atlas.Extract(name); }

// Level 3 with "damage1" gives wall/3/damage1.
std::string WallName(int level, const char* stage) { return "wall/" + std::to_string(level) + "/" + stage; }

const char* const STAGES[] = {"intact", "damage1", "damage2", "fallen"};

// Three single pictures plus 5 levels of 4 stages, 23 names in all.
std::vector<std::string> GroundedNames() {
    std::vector<std::string> names{"wall/slot", "sign/board", "coin/drop"};
    for (int level = 1; level <= 5; ++level)
        for (const char* stage : STAGES) names.push_back(WallName(level, stage));
    return names;
}

TEST(BuildingArtTest, ThingsOnTheGroundStandOnABottomMiddlePivotAndTouchIt) {
    for (const std::string& name : GroundedNames()) {
        const engine::SpriteFrame* f = Library().FindSprite(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_FLOAT_EQ(f->pivotX, f->w / 2.0f) << name;
        // The pivot lies at the full height, just under the last row, which is why the lowest
        // opaque row is expected at h - 1.
        EXPECT_FLOAT_EQ(f->pivotY, static_cast<float>(f->h)) << name;
        const Bounds b = Opaque(Pixels(name));
        // A blank picture would leave `bottom` at -1, so it is reported as blank before the
        // position is compared.
        ASSERT_FALSE(b.Empty()) << name;
        // No floating: the outline under the base lies on the pivot line.
        EXPECT_EQ(b.bottom, f->h - 1) << name;
    }
}

TEST(BuildingArtTest, EachWallLevelIsBiggerThanTheOneBelow) {
    Bounds below = Opaque(Pixels(WallName(1, "intact")));
    for (int level = 2; level <= 5; ++level) {
        const Bounds b = Opaque(Pixels(WallName(level, "intact")));
        // Height has to grow with each level, while two neighbouring levels may be equally wide.
        EXPECT_GT(b.Height(), below.Height()) << "level " << level;
        EXPECT_GE(b.Width(), below.Width()) << "level " << level;
        // Moves the measure up a level, so each wall is compared with its direct predecessor and
        // not with level 1.
        below = b;
    }
}

TEST(BuildingArtTest, WallsKeepToTheirScale) {
    // Only the drawn pixels count, not the canvas, so empty space around a wall cannot make it
    // pass as taller.
    const float low = Opaque(Pixels(WallName(1, "intact"))).Height() / static_cast<float>(PIXELS_PER_UNIT);
    const float high = Opaque(Pixels(WallName(5, "intact"))).Height() / static_cast<float>(PIXELS_PER_UNIT);
    EXPECT_GT(low, 1.3f);
    EXPECT_LT(low, 1.8f);
    EXPECT_GT(high, 3.3f);
    EXPECT_LT(high, 4.4f);
    for (int level = 1; level <= 5; ++level) {
        // The width limits are the same for all five levels: a higher wall grows upwards but stays
        // between 1 and 2 units wide.
        const float w = Opaque(Pixels(WallName(level, "intact"))).Width() / static_cast<float>(PIXELS_PER_UNIT);
        EXPECT_GE(w, 1.0f) << level;
        EXPECT_LE(w, 2.0f) << level;
    }
}

TEST(BuildingArtTest, DamageStagesShareTheCanvasButShowDifferentPictures) {
    for (int level = 1; level <= 5; ++level) {
        const engine::SpriteFrame* intact = Library().FindSprite(WallName(level, "intact"));
        ASSERT_NE(intact, nullptr);
        const engine::Image intactPixels = Pixels(WallName(level, "intact"));
        // Starts as the intact wall and then follows the loop, so damage2 is held against both
        // intact and damage1, and fallen against both intact and damage2. A stage that repeats the
        // picture before it would give the player no sign of the new damage.
        engine::Image previous = intactPixels;
        for (const char* stage : {"damage1", "damage2", "fallen"}) {
            const std::string name = WallName(level, stage);
            const engine::SpriteFrame* f = Library().FindSprite(name);
            ASSERT_NE(f, nullptr) << name;
            // Swapping the picture must not move the wall.
            EXPECT_EQ(f->w, intact->w) << name;
            EXPECT_EQ(f->h, intact->h) << name;
            const engine::Image img = Pixels(name);
            EXPECT_NE(img.Pixels(), intactPixels.Pixels()) << name;
            EXPECT_NE(img.Pixels(), previous.Pixels()) << name;
            previous = img;
        }
        // Fallen is a low heap, well under half the standing wall.
        EXPECT_LT(Opaque(Pixels(WallName(level, "fallen"))).Height() * 2, Opaque(intactPixels).Height()) << level;
    }
}

TEST(BuildingArtTest, ShadowsAreSoftAndGrowWithSize) {
    // Starting at 0 lets the first shadow pass with any width; after that each must be strictly
    // wider than the one before.
    int previousWidth = 0;
    for (const char* name : {"shadow/small", "shadow/medium", "shadow/large", "shadow/xlarge"}) {
        const engine::SpriteFrame* f = Library().FindSprite(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_GT(f->w, previousWidth) << name;
        previousWidth = f->w;
        EXPECT_FLOAT_EQ(f->pivotX, f->w / 2.0f);
        // Shadows are centred on their pivot in both directions, unlike the walls, which stand on
        // theirs.
        EXPECT_FLOAT_EQ(f->pivotY, f->h / 2.0f);
        const engine::Image img = Pixels(name);
        int covered = 0;
        for (const engine::Rgba& c : img.Pixels()) {
            EXPECT_LT(c.a, 255) << name << ": a shadow lets the ground show through";
            // No shadow pixel may reach alpha 255, yet they are counted through Opaque(), so that
            // test has to accept partly transparent pixels or the count would stay at 0.
            covered += c.Opaque();
        }
        // More than a third of the canvas must be covered, so a faint speck is no shadow.
        EXPECT_GT(covered, img.Width() * img.Height() / 3) << name;
    }
}

// Allowed length of the drawn weapon in world units, both limits included.
struct ProjectileCase {
    const char* name;
    float minUnits, maxUnits;
};

class ProjectileArtTest : public testing::TestWithParam<ProjectileCase> {};

TEST_P(ProjectileArtTest, LevelWithTheirLengthAndPivotInTheMiddle) {
    const ProjectileCase& c = GetParam();
    const engine::SpriteFrame* f = Library().FindSprite(c.name);
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->pivotX, f->w / 2.0f);
    EXPECT_FLOAT_EQ(f->pivotY, f->h / 2.0f);
    const Bounds b = Opaque(Pixels(c.name));
    const float length = b.Width() / static_cast<float>(PIXELS_PER_UNIT);
    EXPECT_GE(length, c.minUnits);
    EXPECT_LE(length, c.maxUnits);
    // Keeps the height under two fifths of the width without leaving whole numbers: a weapon 50
    // pixels wide must be less than 20 high.
    EXPECT_LT(b.Height() * 5, b.Width() * 2) << "drawn level, not upright";
}

INSTANTIATE_TEST_SUITE_P(Weapons, ProjectileArtTest,
                         testing::Values(ProjectileCase{"weapon/spear", 1.1f, 1.5f},
                                         ProjectileCase{"weapon/arrow", 0.5f, 0.75f}),
                         test::CaseName());

struct AnimCase {
    const char* name;
    // The exact number of frames.
    std::size_t frames;
    bool loop;
    int keyFrame;
};

class EffectAnimationTest : public testing::TestWithParam<AnimCase> {};

TEST_P(EffectAnimationTest, FramesShareTheirCanvasAndMove) {
    const AnimCase& c = GetParam();
    const game::art::Animation* anim = Library().FindAnimation(c.name);
    ASSERT_NE(anim, nullptr) << c.name;
    // Stops on a wrong count before frames[0] is read; the rows expect at least 4 frames, so past
    // this point the list is not empty.
    ASSERT_EQ(anim->frames.size(), c.frames);
    EXPECT_EQ(anim->loop, c.loop);
    EXPECT_EQ(anim->keyFrame, c.keyFrame);
    const engine::SpriteFrame* first = Library().FindSprite(anim->frames[0]);
    ASSERT_NE(first, nullptr);
    for (std::size_t i = 0; i < anim->frames.size(); ++i) {
        const engine::SpriteFrame* f = Library().FindSprite(anim->frames[i]);
        ASSERT_NE(f, nullptr) << anim->frames[i];
        EXPECT_EQ(f->w, first->w);
        EXPECT_EQ(f->h, first->h);
        // A shared pivot height keeps the effect from hopping up and down while it plays.
        EXPECT_EQ(f->pivotY, first->pivotY);
        EXPECT_FALSE(Opaque(Pixels(anim->frames[i])).Empty()) << anim->frames[i];
        // Each frame is compared with the one before it, so a picture used twice in a row, which
        // would look like a stall, fails. The first frame has no predecessor.
        if (i > 0) {
            EXPECT_NE(Pixels(anim->frames[i]).Pixels(), Pixels(anim->frames[i - 1]).Pixels()) << anim->frames[i];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectAnimationTest,
                         testing::Values(AnimCase{"build/scaffold", 6, true, 2}, AnimCase{"fx/dust", 4, false, -1},
                                         AnimCase{"fx/smoke", 6, true, -1}),
                         [](const auto& i) {
                             // Slashes are not allowed in GoogleTest case names, so fx/dust
                             // becomes fx_dust.
                             std::string n = i.param.name;
                             for (char& ch : n) if (ch == '/') ch = '_';
                             return n;
                         });

TEST(BuildingArtTest, TheScaffoldCoversABuildingSite) {
    const engine::SpriteFrame* f = Library().FindSprite("build/scaffold/0");
    ASSERT_NE(f, nullptr);
    // Measured on the canvas, not on the drawn pixels: 1.3 to 1.9 units wide and 1.7 to 2.3 high,
    // standing on its bottom edge.
    EXPECT_NEAR(f->w / static_cast<float>(PIXELS_PER_UNIT), 1.6f, 0.3f);
    EXPECT_NEAR(f->h / static_cast<float>(PIXELS_PER_UNIT), 2.0f, 0.3f);
    EXPECT_FLOAT_EQ(f->pivotY, static_cast<float>(f->h));
}

// Each row must have one colour from end to end, so that stretching a piece to any width shows no
// seam or pattern. Rows may differ from each other, which leaves room for shading from top to
// bottom.
TEST(BuildingArtTest, HealthBarPiecesStretchCleanlyInX) {
    for (const char* name : {"hud/bar/back", "hud/bar/fill"}) {
        const engine::Image img = Pixels(name);
        ASSERT_EQ(img.Width(), 16) << name;
        ASSERT_EQ(img.Height(), 4) << name;
        for (int y = 0; y < img.Height(); ++y)
            for (int x = 1; x < img.Width(); ++x) EXPECT_EQ(img.At(x, y), img.At(0, y)) << name << " row " << y;
    }
    // A fully transparent picture would also pass the row comparison, so the fill must show at
    // least one opaque pixel.
    EXPECT_FALSE(Opaque(Pixels("hud/bar/fill")).Empty());
}

}  // namespace
