// The archer towers as a player meets them in the level: built and raised with gold, shooting at the
// enemies within their range at their level's rate, idle while under construction, and arrows that
// carry the damage they left with and go without a trace.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/Colliders.hpp"
#include "game/allies/Arrow.hpp"
#include "game/buildings/ArcherTowerController.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/buildings/Gun.hpp"
#include "game/enemies/EnemyController.hpp"
#include "game/level/StateReport.hpp"
#include "game/scenes/EnemySetup.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

using engine::Key;

// The inner left tower: the first wave is 80 s away, so nothing but the test's enemies comes near.
constexpr int TOWER = 1;

game::ArcherTowerController& Tower(test::LevelFixture& level, int i = TOWER) {
    return *level.Level().towers[size_t(i)];
}
float TowerX(test::LevelFixture& level, int i = TOWER) { return Tower(level, i).Object().Position().x; }

// A raider standing at x that outlives any number of arrows.
game::EnemyController& Target(test::LevelFixture& level, float x, float health = 10000) {
    auto& o = level.Scene().Instantiate(*game::EnemyTemplates()[0], {x, 0.7f, 0});
    auto& e = o.Get<game::EnemyController>();
    e.speed = e.mspeed = 0;
    e.health = e.maxHealth = health;
    return e;
}

std::vector<game::Arrow*> Arrows(test::LevelFixture& level) {
    return level.Scene().FindObjectsOfType<game::Arrow>();
}

// The game times of the shots over `seconds`, read off the gun frame by frame.
std::vector<double> ShotTimes(test::LevelFixture& level, game::Gun& gun, double seconds) {
    std::vector<double> shots;
    double last = gun.lastShot;
    for (int i = 0; i < int(seconds * 60); ++i) {
        level.Frames(1);
        if (gun.lastShot != last) shots.push_back(last = gun.lastShot);
    }
    return shots;
}

struct ShootingCase {
    const char* name;
    int level;
    float bonus;     // the kingdom's tower-damage factor
    float distance;  // of the raider, left of the tower
    int shotsIn10s;  // the first comes one interval after the start; 0: the tower holds fire
    float arrowDamage;
};

class TowerShooting : public testing::TestWithParam<ShootingCase> {};

TEST_P(TowerShooting, ShootsAtTheRatesIntervalWithItsDamage) {
    const ShootingCase& c = GetParam();
    test::LevelFixture level;
    level.Level().moreTowerDamage = c.bonus;
    auto& tower = Tower(level);
    tower.SetTower(c.level, true);
    auto& raider = Target(level, TowerX(level) - c.distance);
    const std::vector<double> shots = ShotTimes(level, *tower.gun, 10);
    ASSERT_EQ(int(shots.size()), c.shotsIn10s);
    if (shots.empty()) {
        EXPECT_TRUE(Arrows(level).empty());
        EXPECT_EQ(raider.health, raider.maxHealth);
        return;
    }
    for (size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GT(shots[i] - shots[i - 1], tower.fireRate) << "shot " << i;
        EXPECT_LT(shots[i] - shots[i - 1], tower.fireRate + 0.05) << "shot " << i;
    }
    // Every arrow that has landed took the same bite.
    const float lost = raider.maxHealth - raider.health;
    ASSERT_GT(lost, 0);
    EXPECT_FLOAT_EQ(lost / c.arrowDamage, std::round(lost / c.arrowDamage)) << lost;
    EXPECT_GE(lost / c.arrowDamage, float(shots.size()) - 1);
}

INSTANTIATE_TEST_SUITE_P(Table, TowerShooting,
                         testing::Values(ShootingCase{"Level1Within8Units", 1, 1, 6, 3, 6},
                                         ShootingCase{"Level1JustOutOfRange", 1, 1, 8.5f, 0, 0},
                                         ShootingCase{"Level3WithTheDamageUpgrade", 3, 1.1f, 6, 3, 11},
                                         ShootingCase{"Level5", 5, 1, 9, 3, 15},
                                         ShootingCase{"UnbuiltSlotHoldsFire", 0, 1, 3, 0, 0}),
                         test::CaseName{});

TEST(TowerBuilding, EightGoldRaiseALevel1TowerThatDoesNotShootWhileBuilt) {
    test::LevelFixture level;
    auto& tower = Tower(level);
    level.Level().coins = 8;
    level.Teleport(TowerX(level));
    ASSERT_TRUE(tower.playerInside);
    EXPECT_EQ(tower.bSign->Title(), "Defense Tower ");
    EXPECT_EQ(tower.bSign->Title2(), "Upgrade <sprite=0>8\n\n");
    Target(level, TowerX(level) - 5);
    level.Tap(Key::E);
    EXPECT_EQ(level.Level().coins, 0);
    ASSERT_TRUE(tower.upgrading);
    EXPECT_TRUE(ShotTimes(level, *tower.gun, 4.8).empty());  // 5 s of construction
    level.Seconds(0.3);
    EXPECT_FALSE(tower.upgrading);
    EXPECT_EQ(tower.bSign->Title(), "Defense Tower lvl. 1");
    EXPECT_EQ(tower.bSign->Title2(), "Upgrade <sprite=0>9\n\n");
    EXPECT_EQ(ShotTimes(level, *tower.gun, 3.5).size(), 1u);  // the first shot as soon as it stands
}

TEST(TowerBuilding, FiveLevelsCost54AndEndMaxed) {
    test::LevelFixture level;
    auto& tower = Tower(level);
    level.Level().coins = 54;
    level.Teleport(TowerX(level));
    const double buildTimes[] = {5, 5, 6, 7, 8};
    for (int lvl = 1; lvl <= 5; ++lvl) {
        level.Tap(Key::E);
        ASSERT_TRUE(tower.upgrading) << lvl;
        level.Seconds(buildTimes[lvl - 1] + 0.1);
        ASSERT_EQ(tower.level, lvl);
        ASSERT_FALSE(tower.upgrading) << lvl;
        if (lvl == 3) {
            // The hero's tint covers the whole tower, its new storey too.
            EXPECT_EQ(tower.towerFloors[0]->Get<engine::SpriteRenderer>().color, game::Building::HERO_TINT);
        }
    }
    EXPECT_EQ(level.Level().coins, 0);
    EXPECT_TRUE(tower.maxed);
    EXPECT_EQ(tower.bSign->Title(), "Defense Tower");
    EXPECT_EQ(tower.bSign->Title2(), "  MAXED");
    EXPECT_TRUE(tower.towerFloors[2]->ActiveSelf());
    // A maxed tower is not tinted for the hero, its storey neither.
    EXPECT_EQ(tower.towerFloors[2]->Get<engine::SpriteRenderer>().color, tower.spriteRenderer->color);
}

// The upgrade from level 3 to 4: 7 s without a shot, then the gun higher up, a wider range that
// reaches a raider the level-3 tower could not, and the second storey on top.
TEST(TowerBuilding, UpgradeTo4HoldsFireThenMovesTheGunAndWidensTheRange) {
    test::LevelFixture level;
    auto& tower = Tower(level);
    tower.SetTower(3, true);
    level.Frames(2);
    ASSERT_TRUE(tower.towerFloors[0]->ActiveSelf());
    auto& near = Target(level, TowerX(level) - 5);
    auto& far = Target(level, TowerX(level) - 9.0f);
    level.Frames(2);
    ASSERT_TRUE(tower.gun->Lists(&near));
    ASSERT_FALSE(tower.gun->Lists(&far));
    level.Level().coins = 12;
    level.Teleport(TowerX(level));
    level.Tap(Key::E);
    ASSERT_TRUE(tower.upgrading);
    const float before = near.health;
    EXPECT_TRUE(ShotTimes(level, *tower.gun, 6.9).empty());
    EXPECT_EQ(near.health, before);
    level.Seconds(0.2);
    ASSERT_EQ(tower.level, 4);
    ASSERT_FALSE(tower.upgrading);
    const engine::Vec3 gunAt = tower.gun->Object().LocalPosition();
    EXPECT_FLOAT_EQ(gunAt.x, 0.06f);
    EXPECT_FLOAT_EQ(gunAt.y, 3.51f);
    EXPECT_FLOAT_EQ(tower.gun->circle->radius, 9.2f);
    EXPECT_FLOAT_EQ(tower.range, 9.2f);
    EXPECT_FALSE(tower.towerFloors[0]->ActiveSelf());
    EXPECT_TRUE(tower.towerFloors[1]->ActiveSelf());
    EXPECT_FALSE(tower.towerFloors[2]->ActiveSelf());
    level.Frames(2);
    EXPECT_TRUE(tower.gun->Lists(&far));
    level.Seconds(1);  // it shoots again as soon as it stands
    EXPECT_LT(near.health, before);
}

TEST(TowerRange, AnEnemyEnteringTwiceIsListedOnce) {
    test::LevelFixture level;
    auto& tower = Tower(level);
    tower.SetTower(1, true);
    auto& raider = Target(level, TowerX(level) - 5);
    level.Frames(2);
    ASSERT_EQ(tower.gun->enemiesInside.size(), 1u);
    // Its body box reported again...
    engine::Collider& body = raider.Object().Child("Body").Get<engine::BoxCollider>();
    tower.gun->OnTriggerEnter(body);
    EXPECT_EQ(tower.gun->enemiesInside.size(), 1u);
    // ...and the raider walking out and in again.
    raider.Object().SetPosition(engine::Vec2{TowerX(level) - 20, 0.7f});
    level.Frames(2);
    EXPECT_TRUE(tower.gun->enemiesInside.empty());
    raider.Object().SetPosition(engine::Vec2{TowerX(level) - 4, 0.7f});
    level.Frames(2);
    EXPECT_EQ(tower.gun->enemiesInside.size(), 1u);
}

// The first enemy in is the target until it leaves; then the next.
TEST(TowerRange, TheFirstInIsAimedAtAndAKilledOneMakesRoomForTheNext) {
    test::LevelFixture level;
    auto& tower = Tower(level);
    tower.SetTower(1, true);
    auto& first = Target(level, TowerX(level) - 6, 12);  // two arrows
    level.Frames(2);
    auto& second = Target(level, TowerX(level) - 3);
    level.Seconds(6.5);
    EXPECT_EQ(first.health, 0);
    EXPECT_EQ(second.health, second.maxHealth);
    EXPECT_FALSE(tower.gun->Lists(&first));
    level.Seconds(4);
    EXPECT_LT(second.health, second.maxHealth);
}

TEST(TowerRange, AnEnemyRemovedWhileListedIsANoOp) {
    test::LevelFixture level;
    auto& tower = Tower(level);
    tower.SetTower(1, true);
    auto& gone = Target(level, TowerX(level) - 6);
    level.Frames(2);
    auto& next = Target(level, TowerX(level) - 5);
    level.Frames(2);
    ASSERT_EQ(tower.gun->enemiesInside.size(), 2u);
    // Removed with its exit call...
    level.Scene().Remove(gone.Object());
    level.Frames(2);
    ASSERT_EQ(tower.gun->enemiesInside.size(), 1u);
    // ...and as if one had been removed without it: the gone entry is dropped, never aimed at.
    auto& ghost = Target(level, TowerX(level) + 30);
    tower.gun->enemiesInside.insert(tower.gun->enemiesInside.begin(), ghost.Object().HandleOf(ghost));
    level.Scene().Remove(ghost.Object());
    level.Frames(2);
    level.Seconds(4);
    EXPECT_EQ(tower.gun->enemiesInside.size(), 1u);
    EXPECT_TRUE(tower.gun->Lists(&next));
    EXPECT_LT(next.health, next.maxHealth);
}

TEST(TowerArrows, CarryTheDamageOfTheirLaunch) {
    test::LevelFixture level;
    auto& tower = Tower(level);
    tower.SetTower(1, true);
    auto& raider = Target(level, TowerX(level) - 7);
    while (Arrows(level).empty()) level.Frames(1);
    tower.SetBonusDamage(2);  // the upgrade arrives while the arrow flies
    EXPECT_FLOAT_EQ(tower.damage, 12);
    level.Seconds(1);
    EXPECT_FLOAT_EQ(raider.maxHealth - raider.health, 6);
}

// A tower arrow that sticks goes 2.5 s after its hit, with the enemy's death if that comes first
// (hidden with it); one that misses goes after its lifetime. Either way nothing keeps it.
TEST(TowerArrows, DieCleanlyOutOfEveryList) {
    test::LevelFixture level;
    auto& tower = Tower(level);
    tower.SetTower(1, true);
    auto& raider = Target(level, TowerX(level) - 6);
    while (Arrows(level).empty()) level.Frames(1);
    game::Arrow* stuck = Arrows(level).front();
    const engine::Handle<game::Arrow> stuckHandle = stuck->Object().HandleOf(*stuck);
    level.Seconds(1);
    ASSERT_EQ(stuck->Object().Parent(), &raider.Object());
    level.Seconds(2);
    EXPECT_EQ(stuckHandle.Get(), nullptr);
    for (engine::GameObject* child : raider.Object().Children())
        EXPECT_EQ(child->TryGet<game::Arrow>(), nullptr);

    // The next one is in the air when its target vanishes.
    while (Arrows(level).empty()) level.Frames(1);
    game::Arrow* missed = Arrows(level).front();
    const engine::Handle<game::Arrow> missedHandle = missed->Object().HandleOf(*missed);
    level.Scene().Remove(raider.Object());
    level.Frames(2);
    ASSERT_NE(missedHandle.Get(), nullptr);
    EXPECT_EQ(missed->Object().Parent(), nullptr);
    level.Seconds(3.1);
    EXPECT_EQ(missedHandle.Get(), nullptr);
    EXPECT_TRUE(Arrows(level).empty());
    EXPECT_TRUE(tower.gun->enemiesInside.empty());
}

TEST(TowerReport, TheStateReportShowsEachTowerAndWhetherItShoots) {
    test::LevelFixture level;
    Tower(level).SetTower(2, true);
    Target(level, TowerX(level) - 4);
    level.Frames(2);
    const nlohmann::json report = game::BuildStateReport(level.engine);
    ASSERT_EQ(report["towers"].size(), 4u);
    const auto& t = report["towers"][TOWER];
    EXPECT_EQ(t["index"], TOWER);
    EXPECT_EQ(t["level"], 2);
    EXPECT_FLOAT_EQ(t["x"].get<float>(), TowerX(level));
    EXPECT_FLOAT_EQ(t["range"].get<float>(), 8.5f);
    EXPECT_EQ(t["shooting"], true);
    EXPECT_EQ(report["towers"][0]["shooting"], false);
    EXPECT_EQ(report["towers"][0]["level"], 0);
}

// Two towers on each side of the middle, each within reach of its wall's front.
TEST(TowerPlaces, EachTowerCoversTheFrontOfItsWall) {
    test::LevelFixture level;
    for (int i = 0; i < 4; ++i) {
        const float wall = level.Wall(i).Object().Position().x;
        const float tower = TowerX(level, i);
        EXPECT_EQ(tower < 72, i < 2) << i;
        EXPECT_LT(std::abs(wall - tower), 6.0f) << i;
        EXPECT_GT(std::abs(wall - tower), 2.0f) << i;  // the hero builds one or the other, not both
        EXPECT_EQ(std::abs(tower - 72) < std::abs(wall - 72), true) << i << " stands inside its wall";
    }
}

}  // namespace

namespace {
// A raider killed by a tower's arrows is credited to the towers, once.
TEST(TowerKills, ATowersKillCountsForTheTowers) {
    test::LevelFixture level;
    Tower(level).SetTower(1, true);
    auto& raider = Target(level, TowerX(level) - 6, 12);  // two arrows
    level.Seconds(7);
    ASSERT_EQ(raider.health, 0);
    const game::KillCounts& kills = level.Level().kills;
    EXPECT_EQ(kills.bySource[size_t(game::KillSource::Tower)], 1);
    EXPECT_EQ(kills.Total(), 1);
}
}  // namespace
