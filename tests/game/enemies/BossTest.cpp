// The bosses: their fights (the kept-back killing blow, the attack table, the floors, the
// difficulty), their heights, the warlock's second life, the necromancer's summons, the golem's
// rocks, the tree's heal, the arrival in wave 10 and the wave's end, and the state report.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/gfx/Animator.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/allies/Arrow.hpp"
#include "game/allies/DogController.hpp"
#include "game/allies/InfantryController.hpp"
#include "game/buildings/EmperorController.hpp"
#include "game/enemies/bosses/BossController.hpp"
#include "game/enemies/bosses/BossSpecials.hpp"
#include "game/level/StateReport.hpp"
#include "game/scenes/BossSetup.hpp"
#include "game/scenes/EnemySetup.hpp"
#include "game/scenes/LevelPrefabs.hpp"
#include "game/waves/WaveTimeController.hpp"
#include "game/world/weather/LevelSeason.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

using game::BossKind;

// Near the middle, away from the floors and the walls.
constexpr float ARENA_X = 58;

game::BossController& Spawn(test::LevelFixture& level, BossKind kind, float x, float y = 1.8f) {
    auto& o = level.Scene().Instantiate(*game::BossTemplate(kind), {x, y, 0});
    return o.Get<game::BossController>();
}

game::BossController& Standing(test::LevelFixture& level, BossKind kind, float x) {
    auto& b = Spawn(level, kind, x);
    b.speed = b.mspeed = 0;
    return b;
}

game::InfantryController& Guard(test::LevelFixture& level, float x, float health, float defense = 2) {
    auto& o = level.Scene().Instantiate(*level.Level().soldierTypes[0], {x, 0.78f, 0});
    auto& s = o.Get<game::InfantryController>();
    s.health = s.maxHealth = health;
    s.defense = defense;
    s.SetDefendingPosition(x);
    return s;
}

// A dog as the bosses see it: its box tagged "BoxDog".
game::DogController& Dog(test::LevelFixture& level, float x) {
    auto& o = level.Scene().CreateObject("TestDog");
    o.SetPosition(engine::Vec3{x, 0.7f, 0});
    o.Add<engine::Rigidbody>().SetKinematic(true);
    auto& box = level.Scene().CreateObject("Box", &o);
    box.SetTag("BoxDog");
    auto& c = box.Add<engine::BoxCollider>();
    c.size = {0.8f, 0.6f};
    c.offset = {0, 0.3f};
    auto& d = o.Add<game::DogController>();
    d.health = 1e6f;
    return d;
}

int WaveCount(test::LevelFixture& level) { return level.Level().waveC->enemyCnt; }

struct KindCase {
    const char* name;
    BossKind kind;
};
const KindCase ALL[] = {{"Warrior", BossKind::Warrior},   {"Bandit", BossKind::Bandit},
                        {"Cyclop", BossKind::Cyclop},     {"DeathKnight", BossKind::DeathKnight},
                        {"Golem", BossKind::Golem},       {"Minotaur", BossKind::Minotaur},
                        {"Tree", BossKind::Tree},         {"Archer", BossKind::Archer},
                        {"Warlock", BossKind::Warlock},   {"Necromancer", BossKind::Necromancer}};
auto KindName = [](const testing::TestParamInfo<KindCase>& i) { return std::string(i.param.name); };

// --- Every boss ---------------------------------------------------------------------------------

class EveryBoss : public testing::TestWithParam<KindCase> {};

// Difficulty 3 raises a boss's health by 1.05; its attacks keep the table's damage (the tree's
// template damage, the only one it has, is raised by 1.04).
TEST_P(EveryBoss, OnDifficultyThreeHealthIsRaisedButTheAttacksKeepTheirDamage) {
    const BossKind kind = GetParam().kind;
    test::LevelFixture level;
    level.Level().difficulty = 2;
    const float normal = Spawn(level, kind, ARENA_X).health;
    level.Level().difficulty = 3;
    auto& b = Standing(level, kind, ARENA_X + 20);
    EXPECT_FLOAT_EQ(b.health, normal / 1.03f * 1.05f);
    EXPECT_FLOAT_EQ(b.maxHealth, b.health);
    if (kind == BossKind::Tree) {
        EXPECT_FLOAT_EQ(b.damage, 55 * 1.04f);
        return;
    }
    if (kind == BossKind::Necromancer) return;  // no blows
    b.anim->SetBool("hit", true);
    std::set<float> seen;
    for (int i = 0; i < 60; ++i) {
        b.PerformAttack();
        seen.insert(b.damage);
    }
    const game::BossProfile& p = b.Profile();
    std::set<float> table{p.normalDamage, p.heavyDamage};
    EXPECT_EQ(seen, table);
}

// A boss takes damage until it is dead and tells the wave once, whatever strikes it afterwards;
// it is removed after its death animation, and nothing it made stays behind.
TEST_P(EveryBoss, DiesOnceAndGoesWithEverythingItMade) {
    const BossKind kind = GetParam().kind;
    test::LevelFixture level;
    auto& waves = *level.Level().waveC;
    waves.waveId = 9;
    waves.waveT->SkipCountdown();  // wave 10 runs: the count matters
    level.Frames(2);
    const int before = WaveCount(level);
    auto& b = Standing(level, kind, ARENA_X);
    auto handle = b.Object().GetHandle();
    level.Seconds(6);  // the golem's first rocks fall, the tree has shown its area
    for (int death = 0; death < (kind == BossKind::Warlock ? 2 : 1); ++death) {
        while (b.health <= 0 && !b.Dead()) level.Frames(1);  // lying dead: the warlock rises
        b.TakeDamage(1e7f);
        b.TakeDamage(1e7f);
        b.KillEnemy();
        if (kind == BossKind::Warlock && death == 0) {
            EXPECT_EQ(WaveCount(level), before);
        }
    }
    EXPECT_TRUE(b.Dead());
    EXPECT_EQ(WaveCount(level), before - 1);
    level.Seconds(3.5);
    EXPECT_TRUE(handle.Gone());
    EXPECT_TRUE(level.Scene().FindObjectsOfType<game::BossDamageObject2>().empty());
    EXPECT_TRUE(level.Scene().FindObjectsOfType<game::HealAreaController>().empty());
}

// Walks to the middle on its ground line: the archer and the warlock at the height of their spawn
// point (their pictures are drawn that much lower), the others on the ground.
TEST_P(EveryBoss, WalksTowardsTheMiddleAtItsHeight) {
    const BossKind kind = GetParam().kind;
    test::LevelFixture level;
    auto& b = Spawn(level, kind, ARENA_X - 10);
    level.Seconds(2);
    const bool raised = kind == BossKind::Archer || kind == BossKind::Warlock;
    EXPECT_FLOAT_EQ(b.Object().Position().y, raised ? 1.8f : 0.7f);
    EXPECT_GT(b.Object().Position().x, ARENA_X - 10 + 1);
    EXPECT_FALSE(b.flipLeft);
    EXPECT_TRUE(b.anim->GetBool("moving"));
}

// The boss fights a guarding soldier it meets; the soldier's blows hurt the melee bosses.
TEST_P(EveryBoss, AGuardingSoldierAndTheBossFightEachOther) {
    const BossKind kind = GetParam().kind;
    test::LevelFixture level;
    auto& soldier = Guard(level, ARENA_X + 3, 1e6f);
    auto& b = Spawn(level, kind, ARENA_X);
    level.Seconds(25);
    const bool ranged = kind == BossKind::Archer || kind == BossKind::Warlock;
    // The ranged bosses shoot from beyond a soldier's reach: archers and towers must answer them.
    if (!ranged) {
        EXPECT_LT(b.health, b.maxHealth);
    }
    if (kind != BossKind::Necromancer) {
        EXPECT_LT(soldier.health, 1e6f);
    } else {
        EXPECT_EQ(b.hit, 2);  // it stands where the soldier holds it, casting
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EveryBoss, testing::ValuesIn(ALL), KindName);

// --- The melee fight ----------------------------------------------------------------------------

// The killing blow is kept back for the blow delay like every other; the soldier slot is then
// cleared and the boss walks on 2 s after the blow began.
TEST(BossFight, TheKillingBlowIsKeptBackAndTheBossWalksOnTwoSecondsLater) {
    test::LevelFixture level;
    auto& b = Standing(level, BossKind::Warrior, ARENA_X);
    level.Frames(2);
    b.mspeed = 1.5f;
    auto& soldier = Guard(level, ARENA_X + 30, 20, 2);  // far off: only the test joins them
    soldier.speed = 0;
    level.Frames(2);
    b.fightSoldier = soldier.Object().HandleOf(static_cast<game::Soldier&>(soldier));
    b.hit = 2;
    b.damage = 33;
    b.anim->SetBool("hit", true);
    b.MakeDamage();
    EXPECT_EQ(soldier.health, 20);  // not yet
    level.Seconds(b.hitRate - 0.05);
    EXPECT_EQ(soldier.health, 20);
    level.Seconds(0.1);
    EXPECT_LE(soldier.health, 0);
    EXPECT_EQ(b.fightSoldier.Get(), nullptr);
    level.Seconds(1.5);
    EXPECT_EQ(b.speed, 0);
    level.Seconds(0.3);
    EXPECT_FLOAT_EQ(b.speed, b.mspeed);
    EXPECT_TRUE(b.anim->GetBool("moving"));
    EXPECT_FLOAT_EQ(b.mCollider->radius, b.range);
}

// A blow that leaves the soldier standing lands after the blow delay and the fight goes on.
TEST(BossFight, ABlowThatDoesNotKillLandsAfterTheDelay) {
    test::LevelFixture level;
    auto& b = Standing(level, BossKind::DeathKnight, ARENA_X);
    auto& soldier = Guard(level, ARENA_X + 30, 200, 7);
    soldier.speed = 0;
    level.Frames(2);
    b.fightSoldier = soldier.Object().HandleOf(static_cast<game::Soldier&>(soldier));
    b.hit = 2;
    b.damage = 40;
    b.MakeDamage();
    level.Seconds(b.hitRate + 0.05);
    EXPECT_FLOAT_EQ(soldier.health, 200 - (40 - 7));
    EXPECT_EQ(b.fightSoldier.Get(), &soldier);
    EXPECT_EQ(b.hit, 2);
}

// The ice floor slows a boss to 0.7 of its speed, a second one entered before leaving the first to
// 0.49; leaving gives it its own speed back.
TEST(BossFloors, IceSlowsToSevenTenthsTwiceToNearlyHalfAndLeavingRestores) {
    test::LevelFixture level;
    engine::GameObject* ice = level.Scene().Find("IceFloor");
    ASSERT_NE(ice, nullptr);
    auto& b = Spawn(level, BossKind::Bandit, ice->Position().x - 3.5f);
    bool slowed = false;
    for (int i = 0; i < 120 && !slowed; ++i) {
        level.Frames(1);
        slowed = b.speed < b.mspeed - 1e-4f;
    }
    ASSERT_TRUE(slowed);
    EXPECT_FLOAT_EQ(b.speed, 0.7f * b.mspeed);
    b.BodyEnter(ice->Get<engine::BoxCollider>());  // a second ice floor
    EXPECT_FLOAT_EQ(b.speed, 0.49f * b.mspeed);
    level.Seconds(5);
    EXPECT_FLOAT_EQ(b.speed, b.mspeed);
    EXPECT_GT(b.Object().Position().x, ice->Position().x + 1.5f);
    EXPECT_EQ(b.sp->color, (engine::Color{1, 1, 1, 1}));  // no tint
}

// An arrow that stops sticks in the boss, hurts it once and goes half a second later; the bandit
// is also slowed by it for a moment, the warrior is not.
TEST(BossArrows, AStoppingArrowSticksHurtsOnceAndGoes) {
    for (BossKind kind : {BossKind::Bandit, BossKind::Warrior}) {
        test::LevelFixture level;
        auto& b = Spawn(level, kind, ARENA_X);
        level.Frames(2);
        auto& o = level.Scene().Instantiate(*game::SpearTemplate(), {ARENA_X + 4, 1.4f, 0});
        auto& a = o.Get<game::Arrow>();
        a.isSpear = false;
        a.damage = 30;
        a.pierceEnemies = 0;
        a.rb->velocity = {-12, 0};
        auto handle = o.GetHandle();
        float speedAfterHit = -1;
        for (int i = 0; i < 60 && speedAfterHit < 0; ++i) {
            level.Frames(1);
            if (b.health < b.maxHealth) speedAfterHit = b.speed;
        }
        EXPECT_FLOAT_EQ(b.maxHealth - b.health, 30);
        if (kind == BossKind::Bandit) EXPECT_LT(speedAfterHit, b.mspeed);
        else EXPECT_FLOAT_EQ(speedAfterHit, b.mspeed);
        EXPECT_EQ(o.Parent(), &b.Object());
        level.Seconds(0.6);
        EXPECT_TRUE(handle.Gone());
        EXPECT_FLOAT_EQ(b.maxHealth - b.health, 30);
    }
}

// With a single hurt clip an arrow hit plays that clip; with three, only the first two are chosen.
TEST(BossArrows, TheHurtSoundIsAnyClipButTheLast) {
    test::LevelFixture level;
    auto& b = Standing(level, BossKind::Bandit, ARENA_X);
    std::set<int> one, three;
    for (int i = 0; i < 300; ++i) {
        one.insert(b.HurtClip(1));
        three.insert(b.HurtClip(3));
    }
    EXPECT_EQ(one, (std::set<int>{0}));
    EXPECT_EQ(three, (std::set<int>{0, 1}));
}

// What touches the necromancer is held by weak handles: a soldier removed while it holds it is
// dropped at the next check, and the necromancer walks on.
TEST(Necromancer, ASoldierRemovedWhileHoldingItIsDroppedAndItWalksOn) {
    test::LevelFixture level;
    auto& n = static_cast<game::BossNecromancerController&>(Spawn(level, BossKind::Necromancer, ARENA_X));
    auto& soldier = Guard(level, ARENA_X + 2, 1e6f);
    level.Seconds(2);
    ASSERT_EQ(n.colliders.size(), 1u);
    EXPECT_EQ(n.speed, 0);
    level.Scene().Remove(soldier.Object());
    level.Frames(2);
    n.CheckIfHasCollision();
    EXPECT_TRUE(n.colliders.empty());
    EXPECT_FLOAT_EQ(n.speed, n.mspeed);
}

// --- Specials -----------------------------------------------------------------------------------

// The warlock's first death is not counted and ends its rain; it rises 5 s later with its second
// life, and only its second death counts.
TEST(Warlock, RisesOnceAndOnlyItsSecondDeathCounts) {
    test::LevelFixture level;
    auto& waves = *level.Level().waveC;
    waves.waveId = 9;
    waves.waveT->SkipCountdown();
    level.Frames(2);
    const int before = waves.enemyCnt;
    auto& w = static_cast<game::BossWarlockController&>(Standing(level, BossKind::Warlock, ARENA_X));
    level.Frames(2);
    EXPECT_EQ(w.Lives(), 2);
    EXPECT_STREQ(game::WeatherName(level.Level()), "rain");
    w.TakeDamage(1e7f);
    EXPECT_EQ(waves.enemyCnt, before);
    EXPECT_STREQ(game::WeatherName(level.Level()), "none");  // its first death already ends the rain
    EXPECT_EQ(w.Lives(), 1);
    EXPECT_TRUE(w.anim->GetBool("hurt"));
    ASSERT_NE(w.box.Get(), nullptr);
    EXPECT_FALSE(w.box.Get()->ActiveSelf());  // it can no longer be hit
    level.Seconds(4.9);
    EXPECT_EQ(w.health, 0);
    level.Seconds(2.5);  // the rising animation gives it its second life
    EXPECT_TRUE(w.revived);
    EXPECT_FLOAT_EQ(w.health, w.riseLife);
    EXPECT_TRUE(w.box.Get()->ActiveSelf());
    EXPECT_EQ(w.Lives(), 1);
    auto handle = w.Object().GetHandle();
    w.TakeDamage(1e7f);
    EXPECT_EQ(waves.enemyCnt, before - 1);
    EXPECT_EQ(w.Lives(), 0);
    level.Seconds(2.1);
    EXPECT_TRUE(handle.Gone());
}

// A necromancer that touches only the dog walks on after its next summoning; the creature counts.
TEST(Necromancer, TouchingOnlyTheDogItWalksOnAfterItsNextSummoning) {
    test::LevelFixture level;
    auto& waves = *level.Level().waveC;
    waves.waveId = 9;
    waves.waveT->SkipCountdown();
    level.Frames(2);
    auto& n = static_cast<game::BossNecromancerController&>(Spawn(level, BossKind::Necromancer, ARENA_X));
    n.magicDelay = 3;
    Dog(level, ARENA_X + 2.5f);
    level.Seconds(2.5);
    EXPECT_EQ(n.hit, 4);
    EXPECT_EQ(n.speed, 0);
    EXPECT_EQ(n.colliders.size(), 1u);
    const int before = waves.enemyCnt;
    const size_t enemies = level.Scene().FindObjectsOfType<game::EnemyController>().size();
    level.Seconds(3.2);  // the summoning starts at 3 s and brings its creature 1.4 or 2.4 s later
    EXPECT_EQ(waves.enemyCnt, before + 1);
    EXPECT_EQ(level.Scene().FindObjectsOfType<game::EnemyController>().size(), enemies + 1);
    EXPECT_TRUE(n.colliders.empty());
    EXPECT_FLOAT_EQ(n.speed, n.mspeed);
    EXPECT_EQ(n.hit, 0);
    EXPECT_FLOAT_EQ(n.magicDelay, 3.83f);
}

// The golem's rocks: `count` of them every 20 s anywhere in [-55, 195), the first 5 s after it comes.
TEST(Golem, RocksFallOnTheirSchedule) {
    test::LevelFixture level;
    auto& g = static_cast<game::BossGolemController&>(Standing(level, BossKind::Golem, ARENA_X));
    ASSERT_NE(g.snowRocksCont.Get(), nullptr);
    const int count = g.snowRocksCont.Get()->count;
    auto rocks = [&] {
        std::vector<game::BossDamageObject2*> out;
        for (auto* d : level.Scene().FindObjectsOfType<game::BossDamageObject2>())
            if (d->isRock) out.push_back(d);
        return out;
    };
    level.Seconds(4.9);
    EXPECT_TRUE(rocks().empty());
    level.Seconds(0.2);
    const auto first = rocks();
    ASSERT_EQ(int(first.size()), count);
    for (auto* r : first) {
        EXPECT_GE(r->Object().Position().x, -55);
        EXPECT_LT(r->Object().Position().x, 195);
    }
    level.Seconds(3);
    EXPECT_TRUE(rocks().empty());  // landed and gone
    level.Seconds(16.9);
    EXPECT_EQ(int(rocks().size()), count);
}

// A falling rock that grazes two soldiers hurts both, whatever their defence.
TEST(Golem, AFallingRockHurtsEverySoldierItTouchesIgnoringDefence) {
    test::LevelFixture level;
    auto& a = Guard(level, ARENA_X, 500, 50);
    auto& b = Guard(level, ARENA_X + 0.3f, 500, 50);
    level.Frames(2);
    auto& rocks = level.Scene().Instantiate(*game::BossTemplate(BossKind::Golem), {-300, 0.7f, 0});
    auto* fall = rocks.GetInChildren<game::SnowRocksController>(true);
    ASSERT_NE(fall, nullptr);
    auto& rock = level.Scene().Instantiate(*fall->tArrow, {ARENA_X + 0.15f, 3, 0});
    auto& shot = rock.Get<game::BossDamageObject2>();
    shot.rb->velocity = {0, -8};
    level.Seconds(0.6);
    EXPECT_FLOAT_EQ(a.health, 500 - shot.damage);
    EXPECT_FLOAT_EQ(b.health, 500 - shot.damage);
}

// An enemy in the heal area is healed with the tree; one that has left is not.
TEST(Tree, AnEnemyLeavingTheHealAreaIsNoLongerHealed) {
    test::LevelFixture level;
    auto& tree = static_cast<game::BossTreeController&>(Standing(level, BossKind::Tree, ARENA_X));
    auto& near = level.Scene().Instantiate(*game::EnemyTemplates()[3], {ARENA_X + 3, 0.7f, 0}).Get<game::EnemyController>();
    near.speed = near.mspeed = 0;
    level.Frames(3);
    game::HealAreaController* area = tree.healArea.Get();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->Lists(&tree));
    EXPECT_TRUE(area->Lists(&near));
    tree.health = tree.maxHealth - 500;
    near.health = near.maxHealth - 1;
    area->HealEnemiesInRange();
    EXPECT_FLOAT_EQ(tree.health, tree.maxHealth - 500 + area->healPoints);
    EXPECT_FLOAT_EQ(near.health, near.maxHealth);  // capped
    near.Object().SetPosition(engine::Vec2{ARENA_X + 20, 0.7f});
    level.Frames(2);
    EXPECT_FALSE(area->Lists(&near));
    near.health = 10;
    area->HealEnemiesInRange();
    EXPECT_FLOAT_EQ(near.health, 10);
    // One removed while listed is dropped, never healed.
    auto& gone = level.Scene().Instantiate(*game::EnemyTemplates()[0], {ARENA_X - 2, 0.7f, 0}).Get<game::EnemyController>();
    gone.speed = gone.mspeed = 0;
    level.Frames(2);
    ASSERT_TRUE(area->Lists(&gone));
    level.Scene().Remove(gone.Object());
    level.Frames(2);
    area->HealEnemiesInRange();
    EXPECT_FALSE(area->Lists(&gone));
}

// The archer's volley: three arrows falling 7.5 units in front of it, with horizontal speeds -3, 0, 3.
TEST(Archer, TheVolleyFallsSevenAndAHalfUnitsAhead) {
    test::LevelFixture level;
    auto& a = static_cast<game::BossArcherController&>(Standing(level, BossKind::Archer, ARENA_X));
    level.Frames(2);
    a.CreateArrowAndShoot2();
    std::vector<float> vx;
    for (auto* d : level.Scene().FindObjectsOfType<game::BossDamageObject2>()) {
        if (std::abs(d->Object().Position().x - (ARENA_X + 7.5f)) < 0.01f) {
            vx.push_back(d->rb->velocity.x);
            EXPECT_LE(d->rb->velocity.y, -10);
            EXPECT_GE(d->rb->velocity.y, -14);
        }
    }
    std::sort(vx.begin(), vx.end());
    EXPECT_EQ(vx, (std::vector<float>{-3, 0, 3}));
    level.Seconds(2.5);
    EXPECT_TRUE(level.Scene().FindObjectsOfType<game::BossDamageObject2>().empty());
}

// An archer's arrow that hits a soldier sticks to it and hurts it once.
TEST(Archer, AnArrowHitsTheFirstSoldierOnceAndSticks) {
    test::LevelFixture level;
    auto& a = static_cast<game::BossArcherController&>(Standing(level, BossKind::Archer, ARENA_X));
    auto& first = Guard(level, ARENA_X + 4, 500, 0);
    auto& second = Guard(level, ARENA_X + 4.2f, 500, 0);
    first.speed = second.speed = 0;
    a.mCollider->radius = 0;  // it does not fight them: only its shot is watched
    level.Frames(2);
    a.CreateArrowAndShoot();
    level.Seconds(1);
    const float dealt = (500 - first.health) + (500 - second.health);
    EXPECT_GT(dealt, 0);
    EXPECT_TRUE(first.health == 500 || second.health == 500);
}

// Ice that hits the emperor freezes him before the kingdom loses the damage.
TEST(BossDamage, IceFreezesTheEmperorBeforeTheBlow) {
    test::LevelFixture level;
    auto& g = static_cast<game::BossGolemController&>(Standing(level, BossKind::Golem, 68.5f));
    level.Frames(2);
    const float life = level.Level().health;
    game::BossDamageObject2* ice = g.ice.Get();
    ASSERT_NE(ice, nullptr);
    EXPECT_TRUE(ice->isIce);
    ice->Object().SetActive(true);
    level.Frames(3);
    EXPECT_FLOAT_EQ(level.Level().health, life - ice->damage);
    EXPECT_EQ(g.ice.Get()->emperor, level.Scene().FindObjectOfType<game::EmperorController>());
}

// --- Waves and seasons --------------------------------------------------------------------------

// Each season meets different bosses; together the ten. The snow bosses come in winter.
TEST(BossSeasons, SummerAndWinterMeetTheTenBossesAndTheSnowOnesInWinter) {
    std::set<int> met;
    const int summerIds[] = {0, 1, 2, 3, 4}, winterIds[] = {5, 0, 1, 2, 3};  // waves 10-50, 60-100
    for (int id : summerIds) met.insert(int(game::SeasonBoss(false, id)));
    for (int id : winterIds) met.insert(int(game::SeasonBoss(true, id)));
    EXPECT_EQ(met.size(), 10u);
    for (int id : winterIds) {
        const BossKind k = game::SeasonBoss(true, id);
        (void)k;
    }
    for (int id : summerIds) {
        const BossKind k = game::SeasonBoss(false, id);
        EXPECT_TRUE(k != BossKind::Cyclop && k != BossKind::Golem && k != BossKind::Minotaur && k != BossKind::Tree);
    }
    EXPECT_EQ(game::SeasonBossTemplates(false).size(), 6u);
    EXPECT_EQ(game::SeasonBossTemplates(true).size(), 6u);
}

// Each level scene has its season's six bosses: the winter village's wave 60 brings the cyclops.
TEST(BossSeasons, EachLevelHasItsSeasonsBosses) {
    for (const bool winter : {false, true}) {
        test::LevelFixture level(5, winter ? "LevelWinter" : "Level");
        auto& waves = *level.Level().waveC;
        ASSERT_EQ(waves.bosses.size(), 6u);
        auto& o = level.Scene().Instantiate(*waves.bosses[5], {ARENA_X, 1.8f, 0});
        EXPECT_STREQ(o.Get<game::BossController>().Profile().name,
                     winter ? "BossCyclopController" : "BossNecromancerController");
        auto& first = level.Scene().Instantiate(*waves.bosses[0], {ARENA_X + 10, 1.8f, 0});
        EXPECT_STREQ(first.Get<game::BossController>().Profile().name,
                     winter ? "BossNecromancerController" : "BossWarriorController");
    }
}

// In the winter village wave 60 brings the cyclops from the right, and with it the heavy snow.
TEST(BossWave, WaveSixtyInWinterBringsTheCyclopsAndTheSnow) {
    test::LevelFixture level(5, "LevelWinter");
    auto& waves = *level.Level().waveC;
    waves.waveId = 59;
    waves.waveT->SkipCountdown();
    level.Seconds(5.2);
    auto* boss = level.Scene().FindObjectOfType<game::BossController>();
    ASSERT_NE(boss, nullptr);
    EXPECT_STREQ(boss->Profile().name, "BossCyclopController");
    EXPECT_GT(boss->Object().Position().x, 150);  // from the right
    EXPECT_STREQ(game::WeatherName(level.Level()), "snow");
    EXPECT_EQ(waves.enemyCnt, 18);
}

// Wave 10 brings the warrior from the left 1 to 5 s in, after its four raiders; the wave ends
// only once the boss is dead; the state report names it.
TEST(BossWave, WaveTenBringsItsBossAndEndsOnlyWithItsDeath) {
    test::LevelFixture level;
    auto& waves = *level.Level().waveC;
    waves.waveId = 9;
    waves.waveT->SkipCountdown();
    level.Frames(1);
    EXPECT_EQ(waves.enemyCnt, 5);
    game::BossController* boss = nullptr;
    double at = 0;
    for (int i = 0; i < 60 * 6 && !boss; ++i) {
        level.Frames(1);
        at += test::LevelFixture::FRAME;
        boss = level.Scene().FindObjectOfType<game::BossController>();
    }
    ASSERT_NE(boss, nullptr);
    EXPECT_GE(at, 1.0);
    EXPECT_LE(at, 5.05);
    EXPECT_STREQ(boss->Profile().name, "BossWarriorController");
    EXPECT_LT(boss->Object().Position().x, 0);  // from the left
    const nlohmann::json report = game::BuildStateReport(level.engine);
    bool listed = false;
    for (const auto& e : report["enemies"])
        if (e.contains("boss")) listed = e["boss"] == "BossWarriorController" && e["lives"] == 1;
    EXPECT_TRUE(listed);
    // The raiders fall first: the wave goes on while the boss lives.
    for (int i = 0; i < 60 * 5; ++i) {
        for (auto* e : level.Scene().FindObjectsOfType<game::EnemyController>())
            if (!dynamic_cast<game::BossController*>(e)) e->TakeDamage(1000);
        level.Frames(1);
    }
    EXPECT_EQ(waves.enemyCnt, 1);
    EXPECT_TRUE(waves.WaveRunning());
    boss->TakeDamage(1e7f);
    EXPECT_EQ(waves.enemyCnt, 0);
    EXPECT_FALSE(waves.WaveRunning());
}

}  // namespace
