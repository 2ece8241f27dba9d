// Every enemy killed is counted once, for the source of the killing blow.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.hpp"
#include "game/allies/Arrow.hpp"
#include "game/allies/InfantryController.hpp"
#include "game/enemies/EnemyController.hpp"
#include "game/level/StateReport.hpp"
#include "game/scenes/EnemySetup.hpp"
#include "game/scenes/LevelPrefabs.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

using game::KillSource;

// Positions are measured from here: shots start 3 and 5 units to the left, the foot soldier and
// the second enemy stand 3 and 6 to the right.
constexpr float ARENA_X = 58;

// With both speeds at 0 the enemy keeps its x, so flight times are known. A caller may set them
// again to let it walk.
game::EnemyController& Standing(test::LevelFixture& level, float x) {
    auto& o = level.Scene().Instantiate(*game::EnemyTemplates()[0], {x, 0.7f, 0});
    auto& e = o.Get<game::EnemyController>();
    e.speed = e.mspeed = 0;
    return e;
}

// The shot flies to the right, so x must lie left of the target. The source given here is the one
// its kill is counted for.
game::Arrow& Shoot(test::LevelFixture& level, float x, float damage, int pierce, KillSource source) {
    auto& o = level.Scene().Instantiate(*game::SpearTemplate(), {x, 1.4f, 0});
    auto& a = o.Get<game::Arrow>();
    a.isSpear = false;
    a.source = source;
    a.damage = damage;
    a.pierceEnemies = pierce;
    a.rb->velocity = {12, 0};
    return a;
}

struct ShotCase {
    const char* name;
    KillSource source;
    int pierce;
};
class KilledByAShot : public testing::TestWithParam<ShotCase> {};

TEST_P(KilledByAShot, CountsOnceForTheShooter) {
    const ShotCase& c = GetParam();
    test::LevelFixture level;
    auto& gc = level.Level();
    Standing(level, ARENA_X);
    level.Frames(2);
    // At 12 units a second this one arrives after 0.25 s and the other after about 0.42 s, while
    // the body still lies there.
    Shoot(level, ARENA_X - 3, 1000, c.pierce, c.source);
    // The second shot always has a different source from the first, so a kill credited to the
    // wrong shooter shows in the count.
    Shoot(level, ARENA_X - 5, 1000, c.pierce,
          KillSource::Tower == c.source ? KillSource::Archer : KillSource::Tower);
    level.Seconds(1.5);
    EXPECT_EQ(gc.kills.Of(c.source), 1);
    EXPECT_EQ(gc.kills.Total(), 1);  // the second shot found a dead enemy
}

INSTANTIATE_TEST_SUITE_P(Sources, KilledByAShot,
                         testing::Values(ShotCase{"TowerArrow", KillSource::Tower, 0},
                                         ShotCase{"ArchersArrow", KillSource::Archer, 0},
                                         ShotCase{"BallistaBolt", KillSource::Ballista, 1005}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Kills, TheHerosSpearCountsForTheHero) {
    test::LevelFixture level;
    auto& gc = level.Level();
    gc.kidArchers = 0;  // no kid archer by the emperor: only the spear strikes
    auto& e = Standing(level, level.Hero().Object().Position().x + 4);
    // Below the spear's 30 damage, so one throw must kill.
    e.health = 5;
    level.Seconds(2.1);
    level.Tap(engine::Key::F);
    level.Seconds(1.2);
    ASSERT_EQ(e.health, 0);
    EXPECT_EQ(gc.kills.Of(KillSource::Hero), 1);
    EXPECT_EQ(gc.kills.Total(), 1);
}

TEST(Kills, AFootSoldiersBlowCountsForTheFootSoldiersAndTheReportShowsIt) {
    test::LevelFixture level;
    auto& gc = level.Level();
    auto& o = level.Scene().Instantiate(*gc.soldierTypes[0], {ARENA_X + 3, 0.78f, 0});
    auto& s = o.Get<game::InfantryController>();
    // Enough health to outlast the fight, however long the two trade blows.
    s.health = s.maxHealth = 5000;
    s.SetDefendingPosition(ARENA_X + 3);
    auto& e = Standing(level, ARENA_X);
    // This enemy has to walk, unlike the others, to close the 3 units to the soldier's post.
    e.speed = e.mspeed = 1;
    // The moment of the killing blow is not fixed, so the loop runs frame by frame and stops at
    // the death, after 3600 frames at the latest.
    for (int i = 0; i < 60 * 60 && e.health > 0; ++i) level.Frames(1);
    // Read before the two seconds below, since the dead enemy's object is removed in that time and
    // e must not be touched afterwards.
    ASSERT_EQ(e.health, 0);
    level.Seconds(2);
    EXPECT_EQ(gc.kills.Of(KillSource::Infantry), 1);
    EXPECT_EQ(gc.kills.Total(), 1);
    const nlohmann::json report = game::BuildStateReport(level.engine);
    EXPECT_EQ(report["kills"]["infantry"], 1);
    // A source without kills must still be in the report with 0: reading a missing key from a
    // const json object is undefined.
    EXPECT_EQ(report["kills"]["towers"], 0);
    EXPECT_EQ(report["kills"]["total"], 1);
}

TEST(Kills, AnEnemyStruckDeadTwiceCountsOnceAndAnUnnamedBlowIsOther) {
    test::LevelFixture level;
    auto& gc = level.Level();
    auto& first = Standing(level, ARENA_X);
    auto& second = Standing(level, ARENA_X + 6);
    level.Frames(2);
    // Three deadly calls on one enemy: the first takes the credit, and neither the hero's blow nor
    // KillEnemy may add to it.
    first.TakeDamage(1000, KillSource::Tower);
    first.TakeDamage(1000, KillSource::Hero);
    first.KillEnemy();
    second.TakeDamage(1000);  // nobody named: fire, poison or an old caller
    EXPECT_EQ(gc.kills.Of(KillSource::Tower), 1);
    EXPECT_EQ(gc.kills.Of(KillSource::Hero), 0);
    EXPECT_EQ(gc.kills.Of(KillSource::Other), 1);
    EXPECT_EQ(gc.kills.Total(), 2);
}

TEST(Kills, AWoundingBlowFromOneSourceIsNotCreditedForAnotherOnesKill) {
    test::LevelFixture level;
    auto& gc = level.Level();
    auto& e = Standing(level, ARENA_X);
    level.Frames(2);
    // Leaves exactly 1 health, so the tower does nearly all the damage and the archer's 5 still
    // earns the kill.
    e.TakeDamage(e.health - 1, KillSource::Tower);
    e.TakeDamage(5, KillSource::Archer);
    EXPECT_EQ(gc.kills.Of(KillSource::Archer), 1);
    EXPECT_EQ(gc.kills.Of(KillSource::Tower), 0);
}

}  // namespace
