/*
 * Checks the soldiers, archers, ballista, villagers and healer. People() builds an atlas from the
 * people art alone, and a table of expected animations drives one test that looks at every frame
 * for size, pivot, ground contact and amount of ink. The remaining tests compare the opaque bounds
 * or masks of chosen frames, to show that levels look different, blows reach forward and the dead
 * lie down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/art/ArtLibrary.hpp"
#include "game/art/Palette.hpp"

namespace {

using game::art::ArtLibrary;

// Runs the people drawing step by itself instead of building the full atlas, so these tests depend
// on no other art. The result is kept in a local static and built once.
const ArtLibrary& People() {
    static const ArtLibrary lib = [] {
        game::art::ArtBuilder builder(2048);
        game::art::AddPeopleArt(builder);
        return builder.Finish();
    }();
    return lib;
}

// The starting values lie beyond any real picture on the wrong side, so the first opaque pixel
// replaces all four. Both ends count: columns 10 to 29 are 20 wide. If nothing is opaque, Width()
// and Height() come out negative.
struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;  // opaque bounds, inclusive
    int Height() const { return y1 - y0 + 1; }
    int Width() const { return x1 - x0 + 1; }
};

Box Bounds(const engine::Image& img) {
    Box b;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (img.At(x, y).Opaque()) b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x), b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
    return b;
}

int OpaquePixels(const engine::Image& img) {
    int n = 0;
    for (const engine::Rgba& c : img.Pixels()) n += c.Opaque();
    return n;
}

struct AnimCase {
    std::string name;
    std::size_t minFrames, maxFrames;
    bool loop;
    bool keyed;  // carries a key frame (the blow, the release, the stroke)
};

// The table of what must exist, one row per animation: name, least and most frames, whether it
// loops, whether it has a key frame. A new level or look needs its loop bound raised here, or its
// animations go untested.
std::vector<AnimCase> PeopleAnimations() {
    std::vector<AnimCase> cases;
    for (int lvl = 1; lvl <= 5; ++lvl) {
        const std::string p = "infantry/" + std::to_string(lvl) + "/";
        cases.push_back({p + "idle", 2, 4, true, false});
        cases.push_back({p + "walk", 4, 6, true, false});
        cases.push_back({p + "attack", 2, 5, false, true});
        // Equal limits demand exactly two frames.
        cases.push_back({p + "hurt", 2, 2, false, false});
        cases.push_back({p + "death", 4, 5, false, false});
    }
    for (int lvl = 1; lvl <= 2; ++lvl) {
        const std::string p = "archer/" + std::to_string(lvl) + "/";
        cases.push_back({p + "idle", 2, 4, true, false});
        cases.push_back({p + "walk", 4, 6, true, false});
        cases.push_back({p + "shoot", 3, 6, false, true});
        cases.push_back({p + "hurt", 2, 2, false, false});
        cases.push_back({p + "death", 4, 5, false, false});
    }
    cases.push_back({"ballista/idle", 1, 4, true, false});
    cases.push_back({"ballista/roll", 4, 6, true, false});
    cases.push_back({"ballista/shoot", 3, 6, false, true});
    cases.push_back({"ballista/death", 3, 5, false, false});
    for (int look = 0; look < 3; ++look) {
        const std::string p = "villager/" + std::to_string(look) + "/";
        cases.push_back({p + "idle", 2, 4, true, false});
        cases.push_back({p + "walk", 4, 6, true, false});
        // Repairing is the one entry that both loops and has a key frame, since the stroke is
        // repeated.
        cases.push_back({p + "repair", 2, 5, true, true});
    }
    cases.push_back({"healer/idle", 2, 4, true, false});
    cases.push_back({"healer/walk", 4, 6, true, false});
    cases.push_back({"healer/heal", 2, 6, false, true});
    return cases;
}

class PeopleAnimationTest : public testing::TestWithParam<AnimCase> {};

// Runs once per table row. Properties of the animation come first, then each of its frames is
// compared with the first one and examined as a picture.
TEST_P(PeopleAnimationTest, FramesExistStandOnTheGroundAndAreDrawn) {
    const AnimCase& c = GetParam();
    const game::art::Animation* anim = People().FindAnimation(c.name);
    ASSERT_NE(anim, nullptr) << c.name;
    EXPECT_GE(anim->frames.size(), c.minFrames);
    EXPECT_LE(anim->frames.size(), c.maxFrames);
    EXPECT_EQ(anim->loop, c.loop);
    // A key frame must lie between 1 and the last index, so a two-frame attack can only have it at
    // 1. Animations without one must hold exactly -1, not 0, which would be a valid frame.
    if (c.keyed) {
        EXPECT_GT(anim->keyFrame, 0) << "the blow comes after a wind-up";
        EXPECT_LT(anim->keyFrame, static_cast<int>(anim->frames.size()));
    } else {
        EXPECT_EQ(anim->keyFrame, -1);
    }
    const engine::SpriteFrame* first = People().FindSprite(anim->frames.front());
    ASSERT_NE(first, nullptr);
    for (const std::string& frame : anim->frames) {
        const engine::SpriteFrame* f = People().FindSprite(frame);
        ASSERT_NE(f, nullptr) << frame;
        // All frames of an animation share one size, so that the figure does not shift between
        // them and their bounds can be compared directly in the tests further down.
        EXPECT_EQ(f->w, first->w) << frame;
        EXPECT_EQ(f->h, first->h) << frame;
        // Grounded: the pivot is the middle of the bottom edge, and something stands on it. The
        // ballista's position is the middle of its stock, 30 pixels above the ground it stands on.
        const float raised = c.name.rfind("ballista/", 0) == 0 ? 30.0f : 0.0f;
        EXPECT_FLOAT_EQ(f->pivotX, f->w / 2.0f) << frame;
        // Pivots count from the top edge: a ballista frame 64 high has its pivot at 34, while a
        // person's frame of that height has it at 64.
        EXPECT_FLOAT_EQ(f->pivotY, static_cast<float>(f->h) - raised) << frame;
        const engine::Image img = People().atlas.Extract(frame);
        EXPECT_GT(OpaquePixels(img), 200) << frame;
        // The lowest opaque pixel may be in either of the last two rows: in a frame 50 high, row
        // 48 or 49.
        EXPECT_GE(Bounds(img).y1, f->h - 2) << frame << " floats above the ground";
    }
}

INSTANTIATE_TEST_SUITE_P(All, PeopleAnimationTest, testing::ValuesIn(PeopleAnimations()),
                         [](const testing::TestParamInfo<AnimCase>& info) {
                             std::string n = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "archer/1/idle" becomes "archer_1_idle".
                             for (char& ch : n) if (ch == '/') ch = '_';
                             return n;
                         });

// Each soldier level must read differently at a glance: the standing pictures differ in a good
// share of their silhouette, and the summoned warrior stands taller than the rest.
TEST(PeopleArt, SoldierLevelsHaveDifferentSilhouettes) {
    std::vector<engine::Image> idle;
    for (int lvl = 1; lvl <= 5; ++lvl) idle.push_back(People().atlas.Extract("infantry/" + std::to_string(lvl) + "/idle/0"));
    for (std::size_t a = 0; a < idle.size(); ++a) {
        for (std::size_t b = a + 1; b < idle.size(); ++b) {
            // Compare masks aligned on the pivot (frames may differ in size).
            const engine::Image& A = idle[a];
            const engine::Image& B = idle[b];
            int differ = 0, total = 0;
            // The window is 80 rows up from the bottom edge and 50 columns to each side of the
            // middle. y starts at 1 because Height() - 1 is the last row.
            for (int y = 1; y <= 80; ++y) {
                for (int dx = -50; dx <= 50; ++dx) {
                    // The window can be wider than the picture: at a width of 64, x runs from -18
                    // to 82. The comparison therefore relies on Get answering for positions
                    // outside the image.
                    const bool inA = A.Get(A.Width() / 2 + dx, A.Height() - y).Opaque();
                    const bool inB = B.Get(B.Width() / 2 + dx, B.Height() - y).Opaque();
                    differ += inA != inB;
                    total += inA || inB;
                }
            }
            // total counts pixels covered by either figure, differ those covered by just one. With
            // a total of 700 more than 100 must differ, so small changes of detail are not enough.
            EXPECT_GT(differ, total / 7) << "levels " << a + 1 << " and " << b + 1 << " look alike";
        }
    }
    // The list starts at level 1, so index 0 is the plain soldier and index 4 is level 5, the
    // summoned warrior.
    const int soldier = Bounds(idle[0]).Height(), warrior = Bounds(idle[4]).Height();
    EXPECT_GE(soldier, 36);
    EXPECT_LE(soldier, 50);
    EXPECT_GE(warrior, soldier + 6) << "the summoned warrior is the biggest of them";
}

// Forward means towards larger x, so the right edge of the opaque bounds measures the reach. Frame
// 0 is the wind-up that the blow must pass.
TEST(PeopleArt, AttackKeyFrameReachesFurthestForward) {
    for (int lvl = 1; lvl <= 5; ++lvl) {
        const game::art::Animation* anim = People().FindAnimation("infantry/" + std::to_string(lvl) + "/attack");
        ASSERT_NE(anim, nullptr);
        const int keyReach = Bounds(People().atlas.Extract(anim->frames[anim->keyFrame])).x1;
        const int windReach = Bounds(People().atlas.Extract(anim->frames[0])).x1;
        EXPECT_GT(keyReach, windReach) << "level " << lvl << ": the blow lands in front";
    }
}

// The ballista is a machine about 1.6 units long (plus its crewman), lower than it is long.
TEST(PeopleArt, BallistaIsWideAndLow) {
    const Box b = Bounds(People().atlas.Extract("ballista/idle/0"));
    EXPECT_GE(b.Width(), 56);
    EXPECT_LE(b.Width(), 96);
    EXPECT_LT(b.Height(), b.Width());
}

// The release frame of a shot has the string loosed: the frame before it reaches further back
// (the drawing hand at the cheek), the release frame does not carry the arrow any more.
TEST(PeopleArt, ArcherDrawsBeforeTheRelease) {
    for (int lvl = 1; lvl <= 2; ++lvl) {
        const game::art::Animation* anim = People().FindAnimation("archer/" + std::to_string(lvl) + "/shoot");
        ASSERT_NE(anim, nullptr);
        // Asserted because the frame before the release is read next; a key frame of at least 2
        // also leaves a frame ahead of the full draw.
        ASSERT_GE(anim->keyFrame, 2);
        const engine::Image drawn = People().atlas.Extract(anim->frames[anim->keyFrame - 1]);
        const engine::Image loosed = People().atlas.Extract(anim->frames[anim->keyFrame]);
        // The front edge is compared: the arrow tip extends it while the bow is drawn, and it must
        // fall back once the arrow has gone.
        EXPECT_GT(Bounds(drawn).x1, Bounds(loosed).x1) << "level " << lvl << ": the nocked arrow pokes out in front";
    }
}

// The first frame of the death serves as the standing height. From 44 rows the last frame must
// come down to 21 or fewer, and be wider than high.
TEST(PeopleArt, DeathEndsLyingDown) {
    for (int lvl = 1; lvl <= 5; ++lvl) {
        const game::art::Animation* anim = People().FindAnimation("infantry/" + std::to_string(lvl) + "/death");
        ASSERT_NE(anim, nullptr);
        const Box standing = Bounds(People().atlas.Extract(anim->frames.front()));
        const Box lying = Bounds(People().atlas.Extract(anim->frames.back()));
        EXPECT_LT(lying.Height() * 2, standing.Height()) << "level " << lvl;
        EXPECT_GT(lying.Width(), lying.Height()) << "level " << lvl;
    }
}

}  // namespace
