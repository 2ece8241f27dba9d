// The kid archers at the emperor: bought for 5 gold each up to three, shown again when a game is
// continued, and throwing rocks at the enemies in range, aimed at a fixed height.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody.hpp"
#include "game/allies/Arrow.hpp"
#include "game/allies/KidArcher.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/buildings/EmperorController.hpp"
#include "game/enemies/EnemyController.hpp"
#include "game/level/StateReport.hpp"
#include "game/scenes/EnemySetup.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

using engine::Key;

game::EmperorController& Emperor(test::LevelFixture& level) {
    return *level.Scene().FindObjectOfType<game::EmperorController>();
}

int KidsShown(test::LevelFixture& level) {
    int n = 0;
    for (engine::GameObject* k : Emperor(level).kids) n += k->ActiveSelf() ? 1 : 0;
    return n;
}

TEST(KidArchers, WithFiveGoldTheFirstLeavesNoneAndTheThirdMaxesTheEmperor) {
    test::LevelFixture level{9};
    game::GAMEController& gc = level.Level();
    gc.kidArchers = 0;
    level.Frames(2);
    ASSERT_EQ(KidsShown(level), 0);
    gc.coins = 5;
    level.Teleport(game::EnemyController::EMPEROR_X);
    level.Tap(Key::E);
    EXPECT_EQ(gc.coins, 0);
    EXPECT_EQ(KidsShown(level), 1);
    level.Tap(Key::E);
    EXPECT_EQ(KidsShown(level), 1) << "no gold, no second kid";
    gc.coins = 10;
    level.Tap(Key::E);
    level.Tap(Key::E);
    EXPECT_EQ(KidsShown(level), 3);
    EXPECT_TRUE(Emperor(level).maxed);
    EXPECT_EQ(game::BuildStateReport(level.engine)["kidArchers"], 3);
    level.Teleport(game::EnemyController::EMPEROR_X - 10);
    level.Teleport(game::EnemyController::EMPEROR_X);
    EXPECT_EQ(Emperor(level).bSign->Title(), "Emperor");
    EXPECT_EQ(Emperor(level).bSign->Title2(), "  MAXED");
}

TEST(KidArchers, AGameContinuedWithThreeShowsThemAllAndTheEmperorMaxed) {
    test::LevelFixture level{9};
    level.Level().kidArchers = 3;
    level.Frames(2);
    EXPECT_EQ(KidsShown(level), 3);
    EXPECT_TRUE(Emperor(level).maxed);
}

struct AimCase {
    const char* name;
    int kind;     // the enemy's kind: small or big, the rock flies at the same height
    float dx;     // where the enemy stands, from the emperor
};
class KidAim : public testing::TestWithParam<AimCase> {};

TEST_P(KidAim, ARockFliesAtTheEnemysXAtHeightOnePointSixTwo) {
    const AimCase& c = GetParam();
    test::LevelFixture level{9};
    level.Level().kidArchers = 1;
    level.Frames(2);
    game::KidArcher* kidPtr = Emperor(level).kids[0]->TryGet<game::KidArcher>();
    ASSERT_NE(kidPtr, nullptr);
    game::KidArcher& kid = *kidPtr;
    const float x = game::EnemyController::EMPEROR_X + c.dx;
    auto& e = level.Scene().Instantiate(*game::EnemyTemplates()[size_t(c.kind)], {x, 0.7f, 0}).Get<game::EnemyController>();
    e.speed = e.mspeed = 0;
    e.damage = 0;
    e.health = 1000;
    level.Frames(2);
    ASSERT_EQ(kid.fightEnemy.Get(), &e) << "in range";
    kid.CreateArrowAndShoot();
    std::vector<game::Arrow*> rocks = level.Scene().FindObjectsOfType<game::Arrow>();
    ASSERT_EQ(rocks.size(), 1u);
    const engine::Vec3 from = rocks[0]->Object().Position();
    const engine::Vec2 v = rocks[0]->rb->velocity;
    EXPECT_NEAR(std::hypot(v.x, v.y), game::KidArcher::ROCK_SPEED, 1e-3);
    // The line from the launch point along the velocity passes through (enemy x, 1.62).
    const float t = (x - from.x) / v.x;
    EXPECT_GT(t, 0);
    EXPECT_NEAR(from.y + v.y * t, game::KidArcher::AIM_HEIGHT, 1e-3);
    EXPECT_TRUE(rocks[0]->isRock);
    level.Seconds(2);
    EXPECT_LT(e.health, 1000) << "the rock hits";
}

INSTANTIATE_TEST_SUITE_P(Table, KidAim,
                         testing::Values(AimCase{"GoblinOnTheLeft", 0, -5}, AimCase{"OgreOnTheRight", 4, 5},
                                         AimCase{"BruteClose", 1, -2.5f}),
                         test::CaseName());

// Rocks end as cleanly as arrows: one that hits nothing goes within its lifetime, one that kills its
// target goes with it, and the kid stops throwing once no enemy is left.
TEST(KidArchers, ThrowingStopsWithTheLastEnemyAndNoRockIsLeft) {
    test::LevelFixture level{9};
    level.Level().kidArchers = 2;
    level.Frames(2);
    auto& e = level.Scene()
                  .Instantiate(*game::EnemyTemplates()[0], {game::EnemyController::EMPEROR_X - 4, 0.7f, 0})
                  .Get<game::EnemyController>();
    e.speed = e.mspeed = 0;
    e.damage = 0;
    e.health = 4;
    const engine::Handle<game::EnemyController> handle = e.Object().HandleOf(e);
    level.Seconds(6);
    EXPECT_TRUE(handle.Gone()) << "the kids' rocks bring it down";
    EXPECT_GE(level.Level().kills.bySource[size_t(game::KillSource::KidArcher)], 1);
    level.Seconds(game::KidArcher::ROCK_LIFETIME + 1);
    EXPECT_TRUE(level.Scene().FindObjectsOfType<game::Arrow>().empty());
    for (engine::GameObject* kid : Emperor(level).kids)
        if (kid->ActiveSelf()) {
            EXPECT_EQ(kid->Get<game::KidArcher>().fightEnemy.Get(), nullptr);
        }
    EXPECT_EQ(game::BuildStateReport(level.engine)["arrowsInFlight"], 0);
}

}  // namespace
