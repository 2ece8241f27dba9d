// Every kind of enemy can be fought: soldiers engage it, arrows, bolts and the spear hit it, at every
// moment of its life (also right after it has killed a soldier), each projectile once. It dies once,
// whatever strikes it, and the wave counts it off once.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Rigidbody.hpp"
#include "game/allies/Arrow.hpp"
#include "game/allies/InfantryController.hpp"
#include "game/buildings/EmperorController.hpp"
#include "game/enemies/EnemyController.hpp"
#include "game/scenes/EnemySetup.hpp"
#include "game/scenes/LevelPrefabs.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

// Near the middle, away from the floors and the walls: nothing but the fight touches the enemy.
constexpr float ARENA_X = 58;

game::EnemyController& Spawn(test::LevelFixture& level, int kind, float x) {
    auto& o = level.Scene().Instantiate(*game::EnemyTemplates()[size_t(kind)], {x, 0.7f, 0});
    return o.Get<game::EnemyController>();
}

game::EnemyController& Standing(test::LevelFixture& level, int kind, float x) {
    auto& e = Spawn(level, kind, x);
    e.speed = e.mspeed = 0;
    return e;
}

// A level-1 foot soldier guarding at x, facing left. Not in the registries: the fight does not
// need them.
game::InfantryController& Guard(test::LevelFixture& level, float x, float health) {
    auto& o = level.Scene().Instantiate(*level.Level().soldierTypes[0], {x, 0.78f, 0});
    auto& s = o.Get<game::InfantryController>();
    s.health = s.maxHealth = health;
    s.SetDefendingPosition(x);
    return s;
}

// A projectile of the kingdom flying right at the body's height.
game::Arrow& Shoot(test::LevelFixture& level, float x, float damage, int pierce) {
    auto& o = level.Scene().Instantiate(*game::SpearTemplate(), {x, 1.4f, 0});
    auto& a = o.Get<game::Arrow>();
    a.isSpear = false;
    a.damage = damage;
    a.pierceEnemies = pierce;
    a.rb->velocity = {12, 0};
    return a;
}

struct KindCase { const char* name; int kind; };
class EveryKind : public testing::TestWithParam<KindCase> {};

TEST_P(EveryKind, AGuardingSoldierEngagesItAndStrikesItDown) {
    test::LevelFixture level;
    auto& soldier = Guard(level, ARENA_X + 3, 5000);  // outlasts any kind
    auto& e = Spawn(level, GetParam().kind, ARENA_X);
    bool engaged = false;
    for (int i = 0; i < 60 * 60 && e.health > 0; ++i) {
        level.Frames(1);
        engaged = engaged || soldier.fightEnemy.Get() == &e;
    }
    EXPECT_TRUE(engaged);
    EXPECT_EQ(e.health, 0);
    EXPECT_LT(soldier.health, 5000);  // the enemy fought back: it met the soldier too
}

TEST_P(EveryKind, AStoppingArrowHitsItOnceAndSticks) {
    test::LevelFixture level;
    auto& e = Standing(level, GetParam().kind, ARENA_X);
    level.Frames(2);
    auto& arrow = Shoot(level, ARENA_X - 3, 3, 0);
    level.Seconds(1);
    EXPECT_FLOAT_EQ(e.health, e.maxHealth - 3);
    EXPECT_EQ(arrow.Object().Parent(), &e.Object());
}

TEST_P(EveryKind, APiercingBoltCrossingBothItsCollidersHitsItOnce) {
    test::LevelFixture level;
    auto& e = Standing(level, GetParam().kind, ARENA_X);
    level.Frames(2);
    auto& bolt = Shoot(level, ARENA_X - 3, 3, 1005);
    level.Seconds(1);
    EXPECT_FLOAT_EQ(e.health, e.maxHealth - 3);
    EXPECT_EQ(bolt.pierceEnemies, 1004);
}

TEST_P(EveryKind, TheHerosSpearHitsIt) {
    test::LevelFixture level;
    level.Level().kidArchers = 0;  // no kid archer by the emperor: only the spear strikes
    auto& e = Standing(level, GetParam().kind, level.Hero().Object().Position().x + 4);
    level.Seconds(2.1);  // the spear's clock starts at 0: the first throw waits its two seconds
    level.Tap(engine::Key::F);
    level.Seconds(1.2);
    EXPECT_FLOAT_EQ(e.health, std::max(0.0f, e.maxHealth - 30));
}

INSTANTIATE_TEST_SUITE_P(Table, EveryKind,
                         testing::Values(KindCase{"Raider", 0}, KindCase{"Brute", 1}, KindCase{"HoodedArcher", 2},
                                         KindCase{"SpearAndShield", 3}, KindCase{"Ogre", 4},
                                         KindCase{"Skirmisher", 5}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(AfterAKill, TheEnemyCanBeHitAndEngagedWhileItsReachIsShrunk) {
    test::LevelFixture level;
    auto& first = Guard(level, ARENA_X + 1.5f, 1);  // falls to the first blow
    auto& e = Standing(level, 1, ARENA_X);
    e.mspeed = e.speed = 1;  // walks up to the soldier, then stands after the kill
    for (int i = 0; i < 60 * 10 && first.health > 0; ++i) level.Frames(1);
    ASSERT_EQ(first.health, 0);
    ASSERT_EQ(e.mCollider->radius, 0);  // the reach is shrunk for the next 2 s
    const float before = e.health;
    const float at = e.Object().Position().x;
    auto& arrow = Shoot(level, at - 3, 4, 0);
    auto& second = Guard(level, at + 0.9f, 500);
    level.Seconds(1.2);
    ASSERT_EQ(e.mCollider->radius, 0);  // still within the window
    EXPECT_EQ(arrow.Object().Parent(), &e.Object());  // stuck in it, its 4 dealt
    EXPECT_LE(e.health, before - 4);
    EXPECT_EQ(second.fightEnemy.Get(), &e);
    EXPECT_EQ(second.action, 3);
}

TEST(Death, AnEnemyIsCountedOffOnceWhateverKillsItAgain) {
    test::LevelFixture level;
    game::WaveController& waves = *level.Level().waveC;
    waves.waveId = 1;
    waves.SetNextWave();  // wave 2: two enemies from the left
    ASSERT_EQ(waves.enemyCnt, 2);
    level.Seconds(3);
    auto enemies = level.Scene().FindObjectsOfType<game::EnemyController>();
    ASSERT_EQ(enemies.size(), 2u);
    game::EnemyController& first = *enemies[0];
    first.TakeDamage(1000);
    first.KillEnemy();  // as the dog's killing blow would, on one already dead
    first.KillEnemy();
    first.TakeDamage(1000);
    EXPECT_EQ(waves.enemyCnt, 1);
    EXPECT_TRUE(waves.WaveRunning());  // the second raider still stands: the wave goes on
    enemies[1]->KillEnemy();
    EXPECT_EQ(waves.enemyCnt, 0);
    EXPECT_FALSE(waves.WaveRunning());
}

TEST(Death, TheBodyGoesWithTheDeadSoArrowsFlyOn) {
    test::LevelFixture level;
    auto& e = Standing(level, 0, ARENA_X);
    level.Frames(2);
    e.TakeDamage(1000);
    auto& arrow = Shoot(level, ARENA_X - 3, 3, 0);
    level.Seconds(0.5);
    EXPECT_EQ(arrow.damage, 3);  // passed the fallen enemy
    EXPECT_EQ(arrow.Object().Parent(), nullptr);
}

// An arrow reaching a crowd meets every raider of it in the same step: the first takes its damage,
// each in turn holds it, and it goes once its stuck time after the hit is over, not before.
TEST(StuckArrow, InACrowdItHurtsOnceAndGoesItsStuckTimeAfterTheHit) {
    test::LevelFixture level;
    std::vector<game::EnemyController*> crowd;
    for (int i = 0; i < 3; ++i) crowd.push_back(&Standing(level, 0, ARENA_X));
    level.Frames(2);
    auto& arrow = Shoot(level, ARENA_X - 3, 3, 0);
    const engine::Handle<game::Arrow> held = arrow.Object().HandleOf(arrow);
    for (int i = 0; i < 120 && arrow.damage > 0; ++i) level.Frames(1);
    ASSERT_EQ(arrow.damage, 0);
    const double hitAt = level.engine.GetTime().GameTime();
    float lost = 0;
    int hurt = 0;
    for (game::EnemyController* e : crowd) {
        lost += e->maxHealth - e->health;
        hurt += e->health < e->maxHealth;
    }
    EXPECT_FLOAT_EQ(lost, 3);
    EXPECT_EQ(hurt, 1);
    EXPECT_NE(std::find_if(crowd.begin(), crowd.end(), [&](auto* e) { return arrow.Object().Parent() == &e->Object(); }),
              crowd.end());
    level.Seconds(game::Arrow::STUCK_TIME - 0.1);
    EXPECT_NE(held.Get(), nullptr);
    EXPECT_NEAR(level.engine.GetTime().GameTime() - hitAt, game::Arrow::STUCK_TIME - 0.1, 0.05);
    level.Seconds(0.2);
    EXPECT_EQ(held.Get(), nullptr);
}

TEST(Emperor, ABlowFlashesTheLifeBar) {
    test::LevelFixture level;
    auto* emperor = level.Scene().FindObjectOfType<game::EmperorController>();
    ASSERT_NE(emperor, nullptr);
    engine::GameObject* bar = level.Level().lifeSpr;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(emperor->healthObj, bar);  // resolved once the head-up display stands
    auto& flash = bar->Get<engine::Animator>();
    level.Frames(2);
    EXPECT_NE(flash.CurrentState(), "TakeDamageEffect");
    auto& e = Spawn(level, 0, 69);  // walks into the emperor and strikes
    for (int i = 0; i < 60 * 5 && level.Level().health == 1000; ++i) level.Frames(1);
    ASSERT_LT(level.Level().health, 1000);
    EXPECT_EQ(flash.CurrentState(), "TakeDamageEffect");
    EXPECT_EQ(e.hit, 3);
}

}  // namespace

namespace {

// From a wave's start to the first blow on a gate: the walk from the spawners, beyond the outer
// walls, to the inner walls the village starts with takes 20 to 40 s, on both sides.
class FirstContact : public testing::TestWithParam<int> {};

TEST_P(FirstContact, TheFirstEnemyReachesAnInnerWallTwentyToFortySecondsIntoTheWave) {
    test::LevelFixture level(GetParam());
    level.Wall(1).SetWall(1, 800, true);
    level.Wall(2).SetWall(1, 800, true);
    game::WaveController& waves = *level.Level().waveC;
    waves.waveId = GetParam() - 1;
    level.Frames(1);
    waves.SetNextWave();
    double contact = -1;
    for (int i = 0; i < 60 * 60 && contact < 0; ++i) {
        level.Frames(1);
        for (auto* e : level.Scene().FindObjectsOfType<game::EnemyController>())
            if (e->hit == 1) contact = double(i + 1) / 60;
    }
    EXPECT_GE(contact, 20);
    EXPECT_LE(contact, 40);
}

// Waves 1 to 8 bring every early kind, from the left and (waves 7 and 8) from the right.
INSTANTIATE_TEST_SUITE_P(Waves, FirstContact, testing::Range(1, 9),
                         [](const auto& i) { return "Wave" + std::to_string(i.param); });

}  // namespace
