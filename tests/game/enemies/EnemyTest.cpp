/*
 * Runs enemies inside a complete test level and checks how they walk, fight and die, and what
 * walls, ice, poison, arrows, spears and soldiers change about that. Each test builds a
 * LevelFixture of its own, so nothing carries over between tests. State is set first, then Frames
 * or Seconds let the level run, and only then are the controllers' fields read. The last two tests
 * turn to the emperor: the kingdom's life that enemies wear down, and the archers bought beside
 * him.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.hpp"
#include "game/allies/Arrow.hpp"
#include "game/allies/Soldier.hpp"
#include "game/buildings/EmperorController.hpp"
#include "game/buildings/ObjectHealth.hpp"
#include "game/enemies/EnemyController.hpp"
#include "game/scenes/EnemySetup.hpp"
#include "game/hero/CoinController.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/scenes/LevelPrefabs.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

// The kind indexes the template table without a bounds check. The reference belongs to an object
// the scene owns, so it must not be used once a dead enemy has been removed.
game::EnemyController& Spawn(test::LevelFixture& level, int kind, float x) {
    auto& o = level.Scene().Instantiate(*game::EnemyTemplates()[size_t(kind)], {x, 0.7f, 0});
    return o.Get<game::EnemyController>();
}

// Both numbers are factors on the template's own values, not absolute health or damage.
struct DifficultyCase { int difficulty; float health, damage; };
class EnemyDifficulty : public testing::TestWithParam<DifficultyCase> {};

TEST_P(EnemyDifficulty, ScalesHealthAndDamageOnceAtCreation) {
    const DifficultyCase& c = GetParam();
    test::LevelFixture level;
    // Must come before Spawn: no frame runs between the spawn and the checks, so the scaling has
    // to be finished when Instantiate returns.
    level.Level().difficulty = c.difficulty;
    auto& e = Spawn(level, 0, 20);
    // The unscaled values of template 0. Difficulty 3 gives 22 * 1.05 = 23.1 health and 4 * 1.04 =
    // 4.16 damage; if the template is retuned, these two must follow.
    const float base = 22, baseDamage = 4;
    EXPECT_FLOAT_EQ(e.health, base * c.health);
    EXPECT_FLOAT_EQ(e.maxHealth, base * c.health);
    EXPECT_FLOAT_EQ(e.damage, baseDamage * c.damage);
}

INSTANTIATE_TEST_SUITE_P(Table, EnemyDifficulty,
                         testing::Values(DifficultyCase{1, 0.9f, 1}, DifficultyCase{2, 1.03f, 1},
                                         DifficultyCase{3, 1.05f, 1.04f}),
                         [](const auto& info) { return "Difficulty" + std::to_string(info.param.difficulty); });

TEST(Enemy, WalksToTheMiddleFacingIt) {
    test::LevelFixture level;
    // The two start on opposite sides of the middle, so they have to walk towards each other and
    // face opposite ways.
    auto& left = Spawn(level, 0, 40);
    auto& right = Spawn(level, 0, 90);
    level.Seconds(2);
    EXPECT_NEAR(left.Object().Position().x, 40 + 2 * left.speed, 0.05);
    EXPECT_NEAR(right.Object().Position().x, 90 - 2 * right.speed, 0.05);
    EXPECT_FALSE(left.flipLeft);
    EXPECT_TRUE(right.flipLeft);
    EXPECT_LT(right.Object().LocalScale().x, 0);
}

TEST(Enemy, StopsAtAStandingWallStrikesItDownAndWalksOn) {
    test::LevelFixture level;
    auto& wall = level.Wall(1);  // at 29.5, the enemy comes from the left
    wall.SetWall(1, 30, true);   // a level-1 wall with 30 hit points left
    auto& e = Spawn(level, 0, 26);
    level.Seconds(3);
    // A hit of 1 means the enemy is held up by a wall, 2 by a soldier as in SoldierBlows, and 0
    // that its way is free again.
    EXPECT_EQ(e.hit, 1);
    EXPECT_EQ(e.speed, 0);
    const float stoppedAt = e.Object().Position().x;
    EXPECT_LT(stoppedAt, wall.Object().Position().x);
    level.Seconds(10);
    // The wall has to end at exactly 0, even if the last blow is larger than what was left.
    EXPECT_EQ(wall.objHealth->health, 0);
    EXPECT_EQ(wall.objHealth->wallDamageLevel, 3);
    EXPECT_EQ(e.hit, 0);
    EXPECT_GT(e.Object().Position().x, wall.Object().Position().x + 1);  // walked through the rubble
}

TEST(Enemy, DiesOnceWhoeverStrikesLast) {
    test::LevelFixture level;
    auto& e = Spawn(level, 0, 20);
    // The handle is taken while the enemy lives, because it can still be asked after the object is
    // gone, when the reference e cannot.
    auto handle = e.Object().GetHandle();
    level.Frames(2);
    e.TakeDamage(10);
    e.TakeDamage(100);
    e.TakeDamage(100);  // already dead: ignored
    e.KillEnemy();      // as the dog's blow would: dead already, the wave must hear of it only once
    EXPECT_EQ(e.health, 0);
    EXPECT_EQ(e.damage, 0);
    EXPECT_TRUE(e.anim->GetBool("hurt"));
    // The body must still be there 1.2 s after the killing blow and be gone by 1.4 s.
    level.Seconds(1.2);
    EXPECT_FALSE(handle.Gone());
    level.Seconds(0.2);
    EXPECT_TRUE(handle.Gone());
}

TEST(Enemy, DeathDropsACoinTheHeroCanCollect) {
    test::LevelFixture level;
    auto& e = Spawn(level, 0, 20);
    level.Frames(2);
    e.TakeDamage(1000);
    level.Seconds(1.5);
    // The dead enemy has been removed by now, as the test above shows, so the coin must be an
    // object that outlives it.
    EXPECT_FALSE(level.Scene().FindObjectsOfType<game::CoinController>().empty());
}

TEST(Enemy, IceFloorSlowsAndTheSlownessStaysAfterLeaving) {
    test::LevelFixture level;
    const engine::GameObject* ice = level.Scene().Find("IceFloor");
    ASSERT_NE(ice, nullptr);
    auto& e = Spawn(level, 0, ice->Position().x - 2.5f);  // just before the ice, walking into it
    level.Seconds(1.0);
    EXPECT_TRUE(e.freezed);
    EXPECT_FLOAT_EQ(e.speed, 0.7f * e.mspeed);
    level.Seconds(6);
    // Leaving the ice clears the flag and the tint but not the speed. It stays at 0.7 of mspeed; a
    // second slowing would give 0.49.
    EXPECT_FALSE(e.freezed);
    EXPECT_FLOAT_EQ(e.speed, 0.7f * e.mspeed);
    EXPECT_EQ(e.sp->color, (engine::Color{1, 1, 1, 1}));
}

TEST(Enemy, PoisonTicksEveryOnePointOneSeconds) {
    test::LevelFixture level;
    auto& e = Spawn(level, 3, 11.0f);  // in the poison of the inner left field, tough enough to live
    // Both are set because speed can be derived from mspeed, as on the ice. At 0.01 the enemy
    // moves about 0.03 units and stays in the poison.
    e.speed = e.mspeed = 0.01f;
    level.Seconds(3.4);  // ticks at the first step, then every 1.1 s
    const float lost = e.maxHealth - e.health;
    EXPECT_TRUE(e.poisoned);
    // The bounds are 3.9 and 6.0: at least three ticks of 1.3 and at most four of 1.5. Ticks at
    // about 0, 1.1, 2.2 and 3.3 s make four.
    EXPECT_GE(lost, 3 * 1.3f);
    EXPECT_LE(lost, 4 * 1.5f);
}

// With pierce at 0 the arrow stops at the first enemy. In the table 1003 damages three and 1000
// none, so what counts is the part above 1000.
struct ArrowCase { const char* name; int pierce; int enemiesDamaged; };
class ArrowHits : public testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowHits, StoppingArrowsStickPiercingBoltsPassOn) {
    const ArrowCase& c = GetParam();
    test::LevelFixture level;
    std::vector<game::EnemyController*> row;
    // They stand at 40, 44, 48 and 52. From 36 at 12 units a second the shot can reach 54 in 1.5
    // s, so a bolt of three is ended by its count and not by lack of targets.
    for (int i = 0; i < 4; ++i) {
        auto& e = Spawn(level, 4, 40.0f + 4.0f * float(i));  // ogres: no arrow kills them
        e.speed = e.mspeed = 0;
        row.push_back(&e);
    }
    level.Frames(2);
    auto& bolt = level.Scene().Instantiate(*game::SpearTemplate(), {36, 1.4f, 0});
    auto& arrow = bolt.Get<game::Arrow>();
    // These fields replace the template's values before the first frame runs, so no step is flown
    // with the old ones.
    arrow.isSpear = false;
    arrow.damage = 10;
    arrow.pierceEnemies = c.pierce;
    arrow.rb->velocity = {12, 0};
    level.Seconds(1.5);
    int damaged = 0;
    for (auto* e : row) damaged += e->health < e->maxHealth ? 1 : 0;
    EXPECT_EQ(damaged, c.enemiesDamaged);
    if (c.pierce <= 0) {
        // A stopped arrow has no damage left and hangs on the enemy it struck, so it cannot wound
        // another.
        EXPECT_EQ(arrow.damage, 0);
        EXPECT_EQ(bolt.Parent(), &row[0]->Object());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ArrowHits,
                         testing::Values(ArrowCase{"Stopping", 0, 1}, ArrowCase{"BoltOfThree", 1003, 3},
                                         ArrowCase{"SpentBolt", 1000, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Enemy, SpearHitUsesTheSpearDamageAndSticks) {
    test::LevelFixture level;
    level.Level().kidArchers = 0;  // no kid archer by the emperor: only the spear strikes
    level.Seconds(2.1);  // the first spear is ready two seconds into the game
    auto& e = Spawn(level, 1, level.Hero().Object().Position().x + 4);
    e.speed = e.mspeed = 0;
    level.Tap(engine::Key::F);
    level.Seconds(1.2);
    // The exact difference holds only while this kind has at least 30 health, since health stops
    // at 0.
    EXPECT_FLOAT_EQ(e.health, e.maxHealth - 30);
}

// The soldier has 10 health and 3 defence: 12 - 3 = 9 leaves him 1, while 13 - 3 = 10 kills.
struct SoldierBlowCase { const char* name; float enemyDamage; bool killingBlowAtOnce; };
class SoldierBlows : public testing::TestWithParam<SoldierBlowCase> {};

TEST_P(SoldierBlows, TheKillIsPredictedWithTheDefence) {
    const SoldierBlowCase& c = GetParam();
    test::LevelFixture level;
    auto& unit = level.Scene().CreateObject("Unit");
    unit.SetPosition(engine::Vec3{20.6f, 0.78f, 0});
    auto& soldier = unit.Add<game::Soldier>();
    soldier.health = 10;
    soldier.defense = 3;
    auto& box = level.Scene().CreateObject("Box", &unit);
    box.SetTag("BoxSoldier");
    box.Add<engine::BoxCollider>().size = {0.5f, 1.2f};
    auto& e = Spawn(level, 0, 20);
    e.damage = c.enemyDamage;
    level.Frames(3);
    // Without contact the blow would have no target and the checks below would prove nothing.
    ASSERT_EQ(e.hit, 2);
    e.MakeDamage();
    EXPECT_EQ(soldier.health <= 0, c.killingBlowAtOnce);
    // The radius drops to 0 within the killing call itself and stays as it was when the soldier
    // survives.
    EXPECT_EQ(e.mCollider->radius == 0, c.killingBlowAtOnce);
}

INSTANTIATE_TEST_SUITE_P(Table, SoldierBlows,
                         testing::Values(SoldierBlowCase{"TwelveLeavesOne", 12, false},
                                         SoldierBlowCase{"ThirteenKills", 13, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Emperor, BlowsLowerTheKingdomsLifeUntilTheGameEnds) {
    test::LevelFixture level;
    // An empty scene is enough, but the name must be registered for the change of scene to have a
    // target.
    level.engine.Scenes().Register("GameOver", [](engine::Scene&) {});
    auto* emperor = level.Scene().FindObjectOfType<game::EmperorController>();
    ASSERT_NE(emperor, nullptr);
    level.Level().health = 30;
    auto& e = Spawn(level, 0, 68);
    e.damage = 10;
    // The scene is asked for anew in each round because it is replaced when the game ends. The
    // limit of 600 frames makes a missing end fail instead of hang.
    for (int i = 0; i < 600 && level.Scene().Name() == "Level"; ++i) level.Frames(1);
    EXPECT_EQ(level.Scene().Name(), "GameOver");
}

TEST(Emperor, KidArchersAreBoughtForFiveUpToThree) {
    test::LevelFixture level;
    auto* emperor = level.Scene().FindObjectOfType<game::EmperorController>();
    level.Level().kidArchers = 0;
    // Exactly three archers at five coins each, so both the count and the empty purse are checked.
    level.Level().coins = 15;
    level.Teleport(72);
    for (int i = 0; i < 3; ++i) level.Tap(engine::Key::E);
    EXPECT_EQ(level.Level().kidArchers, 3);
    EXPECT_EQ(level.Level().coins, 0);
    EXPECT_TRUE(emperor->maxed);
    for (auto* kid : emperor->kids) EXPECT_TRUE(kid->ActiveInHierarchy());
    // Going away and back makes the sign be read as on a new arrival; the two leading spaces
    // belong to the title.
    level.Teleport(80);
    level.Teleport(72);
    EXPECT_EQ(emperor->bSign->Title2(), "  MAXED");
}

}  // namespace
