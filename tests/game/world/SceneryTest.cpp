// The scenery's behaviours on their own: the endless strip, the range layer, the zone object, the
// birds and the chickens, driven through real frames of a headless engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Animator.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/world/Bird1.hpp"
#include "game/world/BirdFlock.hpp"
#include "game/world/ChickenController.hpp"
#include "game/world/ParallaxBG.hpp"
#include "game/world/ScrollingBG.hpp"
#include "game/world/ScrollingBgObject.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float VIEW_HALF_WIDTH = 7.5f;  // the 480-pixel view at 32 pixels a unit

void MoveX(GameObject& o, float x) { o.SetPosition(Vec3{x, o.Position().y, o.Position().z}); }

// ---- The endless strip ----------------------------------------------------------------------

struct StripCase {
    const char* name;
    float walk;          // how far the camera goes, and which way
    float paralaxSpeed;
    float stepPerFrame;
};

class EndlessStrip : public testing::TestWithParam<StripCase> {};

// Two tiles of width 20 keep the whole view covered, not only the point under the camera, however
// far it walks either way and whatever share of its movement the strip follows.
TEST_P(EndlessStrip, KeepsATileUnderTheWholeViewAllTheWay) {
    const StripCase& c = GetParam();
    test::TestEngine t;
    GameObject& camera = t.Scene().CreateObject("Camera");
    camera.SetPosition(Vec3{5, 3, -10});
    GameObject& strip = t.Scene().CreateObject("Strip");
    strip.SetPosition(Vec3{5, 0, 0});
    std::vector<GameObject*> tiles;
    for (int i = 0; i < 2; ++i) {
        tiles.push_back(&t.Scene().CreateObject("Tile" + std::to_string(i), &strip));
        tiles.back()->SetLocalPosition({(float(i) - 0.5f) * 20, 0, 0});
    }
    auto& bg = strip.Add<game::ScrollingBG>();
    bg.backgroundSize = 20;
    bg.paralaxSpeed = c.paralaxSpeed;
    bg.cameraTransform = camera.GetHandle();
    t.RunFrames(1);

    const auto covered = [&](float x) {
        for (GameObject* tile : tiles)
            if (std::abs(tile->Position().x - x) <= 10.0f) return true;
        return false;
    };
    const int frames = int(std::abs(c.walk) / c.stepPerFrame + 0.5f);
    const float step = c.walk > 0 ? c.stepPerFrame : -c.stepPerFrame;
    for (int f = 1; f <= frames; ++f) {
        MoveX(camera, 5 + step * float(f));
        t.RunFrames(1);
        const float x = camera.Position().x;
        ASSERT_TRUE(covered(x)) << "no tile under the camera at x " << x;
        ASSERT_TRUE(covered(x - VIEW_HALF_WIDTH) && covered(x + VIEW_HALF_WIDTH)) << "the view's edge uncovered at x " << x;
    }
    // The tiles stay side by side, one width apart, as they set out.
    EXPECT_NEAR(std::abs(tiles[0]->Position().x - tiles[1]->Position().x), 20.0f, 1e-3f);
    EXPECT_NE(bg.leftInd, bg.rightInd);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, EndlessStrip,
    testing::Values(StripCase{"RightFixedToTheWorld", 100, 0, 0.25f}, StripCase{"LeftFixedToTheWorld", -100, 0, 0.25f},
                    StripCase{"RightWithHalfParallax", 100, 0.5f, 0.25f}, StripCase{"LeftWithHalfParallax", -100, 0.5f, 0.25f},
                    StripCase{"RightAtARun", 100, 0, 2.5f}, StripCase{"LeftFarAtARun", -300, 0.25f, 2.5f}),
    test::CaseName{});

// ---- The range layer ------------------------------------------------------------------------

struct RangeCase {
    const char* name;
    float from, to;      // the camera walks from one to the other in half units, landing on `to`
    float expectedShift; // the layer's movement, at a parallax speed of 0.5
};

class RangeLayer : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeLayer, MovesOnlyWhileTheCameraIsInItsRange) {
    const RangeCase& c = GetParam();
    test::TestEngine t;
    GameObject& camera = t.Scene().CreateObject("Camera");
    camera.SetPosition(Vec3{c.from, 3, -10});
    GameObject& layer = t.Scene().CreateObject("Layer");
    layer.SetPosition(Vec3{20, 2, 0});
    auto& bg = layer.Add<game::ParallaxBG>();
    bg.paralaxSpeed = 0.5f;
    bg.cameraTransform = camera.GetHandle();
    t.RunFrames(1);
    EXPECT_FLOAT_EQ(layer.Position().x, 20) << "the first frame moves nothing";
    const float step = c.to > c.from ? 0.5f : -0.5f;
    for (float x = c.from + step; (step > 0 ? x < c.to : x > c.to); x += step) {
        MoveX(camera, x);
        t.RunFrames(1);
    }
    MoveX(camera, c.to);
    t.RunFrames(1);
    EXPECT_NEAR(layer.Position().x - 20, c.expectedShift, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RangeLayer,
    testing::Values(RangeCase{"BelowTheRange", -10, 8.2f, 0}, RangeCase{"FromTheRangesEndOn", 32.3f, 60, 0},
                    RangeCase{"BackDownToTheRangesEnd", 60, 32.3f, 0}, RangeCase{"InsideTheRange", 10, 30, 10},
                    RangeCase{"FromTheRangesStart", 8.3f, 12.3f, 2}, RangeCase{"BackFromInsideToBelow", 20, 0, -5.75f},
                    RangeCase{"AcrossTheWholeRange", 0, 50, 12}),
    test::CaseName{});

// ---- The zone object ------------------------------------------------------------------------

class ZoneObject : public testing::Test {
protected:
    ZoneObject() {
        camera.SetPosition(Vec3{0, 3, -10});
        hero.SetTag("Player");
        hero.SetPosition(Vec3{0, 1, 0});
        hero.Add<engine::BoxCollider>().size = {0.6f, 1.4f};
        object.SetPosition(Vec3{0, 1, 0});
        object.Add<engine::BoxCollider>().size = {200, 1};  // wide enough that its own drift never matters
        drift = &object.Add<game::ScrollingBgObject>();
        drift->paralaxSpeed = 0.5f;
        drift->cameraTransform = camera.GetHandle();
        t.RunFrames(1);
    }
    void Camera(float x) {
        MoveX(camera, x);
        t.RunFrames(1);
    }
    test::TestEngine t;
    GameObject& camera = t.Scene().CreateObject("Camera");
    GameObject& hero = t.Scene().CreateObject("Hero");
    GameObject& object = t.Scene().CreateObject("FarThing");
    game::ScrollingBgObject* drift = nullptr;
};

TEST_F(ZoneObject, DriftsWhileTheHeroIsInsideAndCatchesUpTheWholeWayOnHisReturn) {
    ASSERT_TRUE(drift->scrolling);
    Camera(4);
    EXPECT_FLOAT_EQ(object.Position().x, 2);
    hero.SetPosition(Vec3{0, 50, 0});  // out of the zone
    t.RunFrames(1);
    EXPECT_FALSE(drift->scrolling);
    Camera(10);
    Camera(16);
    EXPECT_FLOAT_EQ(object.Position().x, 2) << "no drift while the hero is away";
    hero.SetPosition(Vec3{0, 1, 0});
    Camera(20);
    EXPECT_TRUE(drift->scrolling);
    EXPECT_FLOAT_EQ(object.Position().x, 2 + 0.5f * (20 - 4)) << "the first frame back carries all the camera's way";
    Camera(22);
    EXPECT_FLOAT_EQ(object.Position().x, 11);
}

TEST_F(ZoneObject, OthersCrossingTheZoneDoNotStopItsDrift) {
    GameObject& enemy = t.Scene().CreateObject("Enemy");
    enemy.SetTag("Enemy");
    enemy.SetPosition(Vec3{3, 1, 0});
    enemy.Add<engine::BoxCollider>();
    t.RunFrames(1);
    enemy.SetPosition(Vec3{3, 40, 0});  // leaves the zone
    t.RunFrames(1);
    EXPECT_TRUE(drift->scrolling);
    Camera(6);
    EXPECT_FLOAT_EQ(object.Position().x, 3);
}

// ---- Birds ----------------------------------------------------------------------------------

struct BirdCase {
    const char* name;
    float timeScale;
    double frame;  // seconds of real time a frame
};

class BirdFlight : public testing::TestWithParam<BirdCase> {};

// The height follows the real time since the start whatever the game speed, and does not depend on
// where the bird set off; the bird advances one `horSpeed` every fixed step, in a straight line.
TEST_P(BirdFlight, FliesStraightOnAndBobsOnTheRealClock) {
    const BirdCase& c = GetParam();
    test::TestEngine t;
    t.engine.GetTime().SetScale(c.timeScale);
    std::vector<game::Bird1*> birds;
    for (float startY : {0.0f, 5.0f}) {
        GameObject& o = t.Scene().CreateObject("Bird");
        o.SetPosition(Vec3{10, startY, 0});
        auto& b = o.Add<game::Bird1>();
        b.horSpeed = -0.05f;
        b.verSpeed = 2.5f;
        b.ampl = 0.3f;
        birds.push_back(&b);
    }
    int steps = 0;
    for (int f = 0; f < 300; ++f) {
        const float before = birds[0]->Object().Position().x;
        t.RunFrames(1, c.frame);
        const engine::Vec3 p = birds[0]->Object().Position();
        if (p.x == before) continue;  // no fixed step this frame
        steps += int(std::lround((before - p.x) / 0.05f));
        const double now = t.engine.GetTime().UnscaledTime();
        ASSERT_NEAR(p.y, 0.3 * std::sin(2.5 * now), 1e-5) << "at real time " << now;
        ASSERT_EQ(birds[1]->Object().Position().y, p.y);
        ASSERT_EQ(birds[1]->Object().Position().x, p.x);
    }
    EXPECT_GT(steps, 0);
    EXPECT_NEAR(birds[0]->Object().Position().x, 10 - 0.05f * float(steps), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, BirdFlight,
                         testing::Values(BirdCase{"NormalSpeed", 1, 0.02}, BirdCase{"FastForward", 1.8f, 1.0 / 60},
                                         BirdCase{"HalfSpeed", 0.5f, 0.02}),
                         test::CaseName{});

TEST(BirdFlight, APausedGameHoldsTheBirdWhereItIs) {
    test::TestEngine t;
    GameObject& o = t.Scene().CreateObject("Bird");
    o.SetPosition(Vec3{10, 0, 0});
    o.Add<game::Bird1>();
    t.RunFrames(5);
    const Vec3 at = o.Position();
    t.engine.GetTime().SetScale(0);
    t.RunFrames(50);
    EXPECT_EQ(o.Position(), at);
}

// A flock over a small sky: a camera and a bird recipe like the level's.
class Flock : public testing::Test {
protected:
    Flock() {
        camera.SetPosition(Vec3{0, 3, -10});
        struct None {};
        auto recipe = engine::MakeRecipe<None>("Bird", None{}, [](GameObject& root, const None&) {
            root.Add<game::Bird1>();
            root.GetScene().CreateObject("Picture", &root);
        });
        flock = &t.Scene().CreateObject("Birds").Add<game::BirdFlock>();
        flock->bird = recipe;
        flock->cameraTransform = camera.GetHandle();
        flock->maxBirds = 3;
        flock->levelLeft = -100;
        flock->levelRight = 100;
        flock->dice.Seed(11);
    }
    std::vector<game::Bird1*> Birds() { return t.Scene().FindObjectsOfType<game::Bird1>(); }
    test::TestEngine t;
    GameObject& camera = t.Scene().CreateObject("Camera");
    game::BirdFlock* flock = nullptr;
};

// Over ten minutes birds keep coming, never more than the flock's number, and every one is taken away
// once well past the camera, so none piles up off screen or flies off for ever.
TEST_F(Flock, BirdsComeAgainAndAgainAndNeverPileUp) {
    int seen = 0, sent = 0;
    std::vector<uint64_t> known;
    for (int f = 0; f < 30000; ++f) {
        t.RunFrames(1);
        const auto birds = Birds();
        ASSERT_LE(int(birds.size()), 3);
        for (game::Bird1* b : birds) {
            const float x = b->Object().Position().x;
            ASSERT_LE(std::abs(x - camera.Position().x), flock->goneBeyond + 0.1f);
            if (std::abs(x) < VIEW_HALF_WIDTH) ++seen;
            if (std::find(known.begin(), known.end(), b->Object().Id()) == known.end()) {
                known.push_back(b->Object().Id());
                ++sent;
            }
        }
    }
    EXPECT_GT(sent, 20) << "birds set off again and again";
    EXPECT_GT(seen, 0);
}

// A bird removed by anything else drops out of the flock's list and another one comes later.
TEST_F(Flock, ABirdRemovedElsewhereLeavesTheFlockCleanly) {
    t.RunSeconds(4);
    auto birds = Birds();
    ASSERT_FALSE(birds.empty());
    GameObject& gone = birds.front()->Object();
    t.Scene().Remove(gone);
    t.RunFrames(2);
    for (const auto& handle : flock->birds) EXPECT_FALSE(handle.Gone());
    EXPECT_EQ(flock->birds.size(), Birds().size());
    t.RunSeconds(60);
    EXPECT_FALSE(Birds().empty());
}

// ---- Chickens -------------------------------------------------------------------------------

// A chicken as the pen has one: hidden while its values are set, so its creation sees them.
game::ChickenController& AddChicken(engine::Scene& scene, float x, bool pecking, uint64_t seed) {
    GameObject& o = scene.CreateObject("Chicken");
    o.SetActive(false);
    o.SetPosition(Vec3{x, 0.9f, 0});
    auto& anim = o.Add<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddBool("walk");
    anim.SetController(controller);
    auto& body = o.Add<engine::Rigidbody>();
    body.SetKinematic(true);
    body.gravityScale = 0;
    auto& hen = o.Add<game::ChickenController>();
    hen.pecking = pecking;
    hen.dice.Seed(seed);
    o.SetActive(true);
    return hen;
}

TEST(Chicken, APeckingChickenNeverChangesPosition) {
    test::TestEngine t;
    game::ChickenController& hen = AddChicken(t.Scene(), 17.5f, true, 3);
    const Vec3 at = hen.Object().Position();
    auto& anim = hen.Object().Get<engine::Animator>();
    EXPECT_FALSE(anim.GetBool("walk"));
    EXPECT_GE(anim.speed, 0.2f);
    EXPECT_LE(anim.speed, 0.4f);
    t.RunSeconds(30);
    EXPECT_TRUE(hen.Invoke("ResetDestionation"));  // whoever calls it, it stays
    t.RunSeconds(30);
    EXPECT_EQ(hen.Object().Position(), at);
    EXPECT_FALSE(hen.moving);
    EXPECT_FALSE(anim.GetBool("walk"));
}

struct WalkCase {
    const char* name;
    float startX;
    uint64_t seed;
};

class WalkingChicken : public testing::TestWithParam<WalkCase> {};

// Over four minutes: always inside [14, 24] on its walking line, facing where it walks, and between
// two walks a rest of 2 to 5 s with the walking animation off.
TEST_P(WalkingChicken, StaysInItsPenAndRestsBetweenWalks) {
    const WalkCase& c = GetParam();
    test::TestEngine t;
    game::ChickenController& hen = AddChicken(t.Scene(), c.startX, false, c.seed);
    auto& anim = hen.Object().Get<engine::Animator>();
    int rests = 0;
    double restStart = -1;
    for (int f = 0; f < 12000; ++f) {
        t.RunFrames(1);
        const Vec3 p = hen.Object().Position();
        const double now = t.engine.GetTime().GameTime();
        ASSERT_GE(p.x, 14.0f);
        ASSERT_LE(p.x, 24.0f);
        ASSERT_FLOAT_EQ(p.y, 0.9f);
        ASSERT_EQ(anim.GetBool("walk"), hen.moving);
        if (hen.moving) {
            if (restStart >= 0) {
                const double rest = now - restStart;
                ASSERT_GE(rest, 2.0 - 0.03) << "rest " << rests;
                ASSERT_LE(rest, 5.0 + 0.03) << "rest " << rests;
                restStart = -1;
            }
            if (hen.destination.x != p.x) {
                ASSERT_EQ(hen.destination.x > p.x, hen.Object().LocalScale().x < 0) << "faces where it walks";
                ASSERT_EQ(hen.flipLeft, hen.Object().LocalScale().x < 0);
            }
        } else if (restStart < 0) {
            restStart = now;
            ++rests;
            ASSERT_EQ(p.x, hen.destination.x) << "rests only where it was going";
        }
    }
    EXPECT_GT(rests, 10);
}

INSTANTIATE_TEST_SUITE_P(Pens, WalkingChicken,
                         testing::Values(WalkCase{"FromTheMiddle", 19, 1}, WalkCase{"FromTheLeftFence", 14, 2},
                                         WalkCase{"FromTheRightFence", 24, 3}),
                         test::CaseName{});

// A chicken taken away while it rests (its next walk pending by name) leaves nothing behind.
TEST(Chicken, ARemovedChickenLeavesCleanlyWhileItsNextWalkIsPending) {
    test::TestEngine t;
    game::ChickenController& hen = AddChicken(t.Scene(), 19, false, 5);
    game::ChickenController& other = AddChicken(t.Scene(), 21, false, 6);
    for (int f = 0; f < 3000 && !(!hen.moving && hen.IsCallPending("ResetDestionation")); ++f) t.RunFrames(1);
    ASSERT_TRUE(hen.IsCallPending("ResetDestionation"));
    const auto handle = hen.Object().GetHandle();
    t.Scene().Remove(hen.Object());
    t.RunSeconds(10);
    EXPECT_TRUE(handle.Gone());
    EXPECT_EQ(t.Scene().FindObjectsOfType<game::ChickenController>().size(), 1u);
    const float x = other.Object().Position().x;
    t.RunSeconds(20);
    EXPECT_NE(other.Object().Position().x, x) << "the other chicken walks on";
}

}  // namespace
