/*
 * Puts units into a simulated level and checks where called ones stop, what hits and healing do to
 * their health, which of them the hero's call picks, and when training replaces one. A test
 * instantiates units from the level's templates, steps a few frames, then presses keys or calls a
 * unit directly, and reads the outcome from the unit or from the game controller's lists and
 * coins. Two helpers place units: one lists whatever it makes as infantry, the other lists by kind
 * and posts the unit as a guard. The coin checks count down from the 30 a level starts with.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.hpp"
#include "game/allies/InfantryController.hpp"
#include "game/buildings/ArcheryController.hpp"
#include "game/buildings/BarracksController.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

// `levelIndex` counts from 0, so index 0 gives a level 1 unit. The unit goes into the infantry
// list even when `archer` is true, and it gets no post, so a test that needs it guarding must call
// SetDefendingPosition itself.
game::Soldier& Unit(test::LevelFixture& level, int levelIndex, float x, bool archer = false) {
    auto& types = archer ? level.Level().archerTypes : level.Level().soldierTypes;
    auto& o = level.Scene().Instantiate(*types[size_t(levelIndex)], {x, 0.78f, 0});
    auto& s = o.Get<game::Soldier>();
    level.Level().AddInfantry(&s);
    return s;
}

// A row passes when the unit's final x lies in low..high, both ends included; equal ends demand
// that exact spot.
struct PostCase {
    const char* name;
    bool archer;
    float calledTo;
    float low, high;  // where it ends guarding
};
class Posts : public testing::TestWithParam<PostCase> {};

TEST_P(Posts, CalledUnitsKeepOutOfWallsAndFromBeforeTheEmperor) {
    const PostCase& c = GetParam();
    test::LevelFixture level;
    // The unit starts 3 units from its goal, on the side away from the middle at 72: called to 70
    // it starts at 67, called to 73 it starts at 76.
    auto& s = Unit(level, 0, c.calledTo > 72 ? c.calledTo + 3 : c.calledTo - 3, c.archer);
    level.Frames(2);
    s.CallSoldier({c.calledTo, 0.78f, 0});
    // The time has to cover the 3 unit walk and the change to guarding, which action 2 stands for.
    level.Seconds(6);
    EXPECT_EQ(s.action, 2) << c.name;
    EXPECT_GE(s.Object().Position().x, c.low) << c.name;
    EXPECT_LE(s.Object().Position().x, c.high) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Posts,
    testing::Values(PostCase{"ArcherBeforeTheEmperorLeft", true, 70.0f, 67.4f, 68.9f},
                    PostCase{"SoldierBeforeTheEmperorRight", false, 73.0f, 76.2f, 77.2f},
                    PostCase{"ExactlyTheBandsEdgeStays", false, 71.75f, 71.75f, 71.75f},
                    PostCase{"InsideTheLeftInnerWall", false, 29.0f, 30.5f, 31.0f},
                    PostCase{"InsideTheRightInnerWall", false, 102.5f, 101.5f, 102.0f},
                    PostCase{"InsideTheOuterLeftWall", false, -45.0f, -44.0f, -43.5f},
                    PostCase{"InsideTheOuterRightWall", false, 180.0f, 179.0f, 179.5f}),
    [](const auto& i) { return std::string(i.param.name); });

// The split between the halves is inclusive on the left: 72.0 is sector 1 and 72.01 already sector
// 2. No frame runs after the calls, so sector and facing must be right as soon as
// SetDefendingPosition returns.
TEST(Posts, AGuardAtTheMiddleBelongsToTheLeftAndJustPastItToTheRight) {
    test::LevelFixture level;
    auto& left = Unit(level, 0, 60);
    auto& right = Unit(level, 0, 80);
    left.SetDefendingPosition(72.0f);
    right.SetDefendingPosition(72.01f);
    EXPECT_EQ(left.sector, 1);
    EXPECT_TRUE(left.flipLeft);  // faces out, towards the left edge
    EXPECT_EQ(right.sector, 2);
    EXPECT_FALSE(right.flipLeft);
}

// The rows assume 12 health and 3 defence. A hit of 10 takes 7 and leaves 5; one of 15 takes 12
// and leaves exactly 0, which counts as dead; one of 2 is below the defence and must not turn into
// a gain of 1.
struct HitCase { const char* name; float hit; float healthAfter; bool dead; };
class SoldierHits : public testing::TestWithParam<HitCase> {};

TEST_P(SoldierHits, DefenceLessensEveryOrdinaryHit) {
    const HitCase& c = GetParam();
    test::LevelFixture level;
    auto& s = Unit(level, 0, 60);
    // Both values are set by hand, so the rows do not depend on the template's numbers.
    s.health = 12;
    s.defense = 3;
    s.TakeDamage(c.hit);
    EXPECT_FLOAT_EQ(s.health, c.healthAfter);
    EXPECT_EQ(level.Level().infantries.empty(), c.dead);  // the dead leave the registry at once
}

INSTANTIATE_TEST_SUITE_P(Table, SoldierHits,
                         testing::Values(HitCase{"TenLeavesFive", 10, 5, false}, HitCase{"FifteenKills", 15, 0, true},
                                         HitCase{"BelowTheDefenceHarmsNothing", 2, 12, false}),
                         [](const auto& i) { return std::string(i.param.name); });

// The pool is spent in the order of registration. The first unit takes only the 30 it lacks, and
// what remains cannot fill the second, which stays 90 - 70 = 20 short.
TEST(Registries, HealingPoolFillsTheWoundedInOrder) {
    test::LevelFixture level;
    auto& a = Unit(level, 4, 50);  // the summoned warriors: enough hit points to miss 90
    auto& b = Unit(level, 4, 52);
    // The units get their first frame before their health is changed, so the wounds are measured
    // on units that have started.
    level.Frames(1);
    a.health = a.maxHealth - 30;
    b.health = b.maxHealth - 90;
    level.Level().HealTotalPoints(100);
    EXPECT_FLOAT_EQ(a.health, a.maxHealth);
    EXPECT_FLOAT_EQ(b.maxHealth - b.health, 20);  // 70 of the 100 went to it
}

TEST(Registries, WoundedSearchTakesFootSoldiersFirst) {
    test::LevelFixture level;
    auto& gc = level.Level();
    // Nobody is registered yet, and the search answers that with null.
    EXPECT_EQ(gc.SearchWoundedSoldier(), nullptr);
    auto& s = Unit(level, 0, 50);
    level.Frames(1);
    // A single missing point is enough to count as wounded.
    s.health -= 1;
    EXPECT_EQ(gc.SearchWoundedSoldier(), &s);
}

struct CallCase {
    const char* name;
    float posts[3];  // where each unit guards; 0: it wanders free
    // Index into `posts` of the one unit that must answer the call.
    int expectCalled;
};
class CallingOrder : public testing::TestWithParam<CallCase> {};

TEST_P(CallingOrder, FreeUnitThenTheOtherHalfsDefenderThenAnyDefender) {
    const CallCase& c = GetParam();
    test::LevelFixture level;
    std::vector<game::Soldier*> units;
    // A post of 0 is only a marker: such a unit is placed at 40 plus its index, so a free unit 1
    // stands at 41 and free units never share a spot.
    for (int i = 0; i < 3; ++i) units.push_back(&Unit(level, 0, c.posts[i] != 0 ? c.posts[i] : 40.0f + float(i)));
    level.Frames(2);
    for (int i = 0; i < 3; ++i)
        if (c.posts[i] != 0) units[size_t(i)]->SetDefendingPosition(c.posts[i]);
    level.Teleport(80);  // the hero in the right half (sector 2)
    level.Tap(engine::Key::N);
    // Checks all three units, so a call that also moved a second one would fail. Action 1 is the
    // walk to the called place.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(units[size_t(i)]->action == 1, i == c.expectCalled) << c.name << " unit " << i;
    EXPECT_NEAR(units[size_t(c.expectCalled)]->destination.x, 80, 0.31f);
}

// The hero stands at 80, in sector 2. In the first row unit 1 has no post and goes before both
// guards. In the second, 85 and 90 lie in the hero's half, so the guard at 60 is taken from the
// other one. In the third all guards share his half and unit 0 goes.
INSTANTIATE_TEST_SUITE_P(Table, CallingOrder,
                         testing::Values(CallCase{"FreeUnitFirst", {60, 0, 90}, 1},
                                         CallCase{"ThenTheOtherHalfsDefender", {85, 60, 90}, 1},
                                         CallCase{"ThenAnyDefender", {85, 95, 90}, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace

namespace {
TEST(Training, TheHeroUpgradesTheSoldierHeStandsAtOnceForTwoGold) {
    test::LevelFixture level;
    auto& gc = level.Level();
    gc.barracks->SetBarracks(2, true);
    auto& old = Unit(level, 0, 60);
    level.Frames(2);
    // The post is set before training because the upgraded unit has to inherit it, which the last
    // check waits for.
    old.SetDefendingPosition(60);
    level.Teleport(60);
    ASSERT_TRUE(level.Hero().inSoldierRange);
    level.Tap(engine::Key::T);
    level.Tap(engine::Key::T);  // a second press while still standing there trains nothing more
    EXPECT_EQ(gc.coins, 28);
    ASSERT_EQ(gc.infantries.size(), 1u);
    game::Soldier* upgraded = gc.infantries[0];
    // Training puts a new object in the old one's place, so from here on only the address of `old`
    // is used, never its fields.
    EXPECT_NE(upgraded, &old);
    EXPECT_EQ(upgraded->level, 2);
    EXPECT_NEAR(upgraded->Object().Position().x, 60, 0.05);
    level.Seconds(1.5);
    EXPECT_EQ(upgraded->action, 2);  // it takes up the old one's guard
}

TEST(Training, ASoldierAtTheBarracksLevelIsNotTrained) {
    test::LevelFixture level;
    auto& gc = level.Level();
    gc.barracks->SetBarracks(2, true);
    auto& unit = Unit(level, 1, 60);  // level 2 with the barracks at 2
    level.Frames(2);
    level.Teleport(60);
    level.Tap(engine::Key::T);
    // A refused training costs nothing and leaves the very same object in the list.
    EXPECT_EQ(gc.coins, 30);
    EXPECT_EQ(gc.infantries[0], &unit);
}
}  // namespace

namespace {
// A unit from the archers' or the foot soldiers' templates, registered where the game lists it,
// guarding at x.
game::Soldier& Guard(test::LevelFixture& level, bool archer, int levelIndex, float x) {
    auto& gc = level.Level();
    auto& types = archer ? gc.archerTypes : gc.soldierTypes;
    auto& s = level.Scene().Instantiate(*types[size_t(levelIndex)], {x, 0.8f, 0}).Get<game::Soldier>();
    if (archer) gc.AddArcher(&s);
    else gc.AddInfantry(&s);
    level.Frames(2);
    s.SetDefendingPosition(x);
    return s;
}

// Counts both lists together and gives null for no unit as well as for several. A non-null result
// therefore also proves that training swapped the unit instead of adding a second or losing the
// first.
const game::Soldier* OnlyUnit(game::GAMEController& gc) {
    return gc.infantries.size() + gc.archers.size() == 1 ? (gc.infantries.empty() ? gc.archers[0] : gc.infantries[0])
                                                          : nullptr;
}

struct StayCase {
    const char* name;
    bool archer;
    // Gold for one training step.
    int price;
};
class TrainingStay : public testing::TestWithParam<StayCase> {};

TEST_P(TrainingStay, TrainTwiceInOneStayTrainsOnceAndAgainOnlyAfterLeaving) {
    const StayCase& c = GetParam();
    test::LevelFixture level;
    auto& gc = level.Level();
    // Both buildings stand at level 3, so neither row is held back by a building that is too low.
    gc.barracks->SetBarracks(3, true);
    gc.archery->SetArchery(3, true);
    // The returned reference is dropped on purpose: training replaces the unit, so the test looks
    // it up again through OnlyUnit.
    Guard(level, c.archer, 0, 60);
    level.Teleport(60);
    ASSERT_TRUE(level.Hero().inSoldierRange);
    level.Tap(engine::Key::T);
    level.Frames(20);  // the new unit stands in the hero's box by now
    level.Tap(engine::Key::T);
    level.Frames(20);
    ASSERT_NE(OnlyUnit(gc), nullptr);
    EXPECT_EQ(OnlyUnit(gc)->level, 2);
    EXPECT_EQ(gc.coins, 30 - c.price);
    EXPECT_FALSE(level.Hero().inSoldierRange) << "the new unit is no candidate during the same stay";

    level.Teleport(64);  // off its box, and back
    level.Teleport(60);
    level.Tap(engine::Key::T);
    level.Frames(20);
    ASSERT_NE(OnlyUnit(gc), nullptr);
    EXPECT_EQ(OnlyUnit(gc)->level, c.archer ? 2 : 3) << "an archer goes no higher than level 2";
    // The foot soldier is trained once in each stay and pays 2 x 2, leaving 26. The archer stops
    // at level 2, pays its 3 only once and leaves 27.
    EXPECT_EQ(gc.coins, 30 - (c.archer ? 1 : 2) * c.price);
}

INSTANTIATE_TEST_SUITE_P(Table, TrainingStay,
                         testing::Values(StayCase{"FootSoldier", false, 2}, StayCase{"Archer", true, 3}),
                         [](const auto& i) { return std::string(i.param.name); });

struct MarkerCase {
    const char* name;
    bool archer;
    // Index of the template, one less than the unit's level.
    int levelIndex;
    int barracksLvl, archeryLvl;
    bool trainable;
};
class UpgradeMarker : public testing::TestWithParam<MarkerCase> {};

TEST_P(UpgradeMarker, TheMarkerShowsExactlyWhenTrainUpgrades) {
    const MarkerCase& c = GetParam();
    test::LevelFixture level;
    auto& gc = level.Level();
    gc.barracks->SetBarracks(c.barracksLvl, true);
    gc.archery->SetArchery(c.archeryLvl, true);
    game::Soldier& unit = Guard(level, c.archer, c.levelIndex, 60);
    level.Teleport(60);
    ASSERT_TRUE(level.Hero().inSoldierRange);
    // The marker has to be read before the key press, since a successful training replaces `unit`.
    EXPECT_EQ(unit.Child("UpgradeArrow").ActiveSelf(), c.trainable);
    level.Tap(engine::Key::T);
    level.Frames(5);
    EXPECT_EQ(gc.coins < 30, c.trainable);
    ASSERT_NE(OnlyUnit(gc), nullptr);
    EXPECT_EQ(OnlyUnit(gc)->level, c.levelIndex + 1 + (c.trainable ? 1 : 0));
}

// A foot soldier needs barracks above its own level, except that barracks at 3 also take level 3
// to level 4. An archer depends on the archery alone: at 2 it is not enough even with barracks at
// 3, while at 3 it works with barracks at 0. The remaining kinds are refused with both buildings
// at 3.
INSTANTIATE_TEST_SUITE_P(
    Table, UpgradeMarker,
    testing::Values(MarkerCase{"SoldierBelowTheBarracks", false, 0, 2, 0, true},
                    MarkerCase{"SoldierAtTheBarracksLevel", false, 1, 2, 0, false},
                    MarkerCase{"ThirdLevelSoldierAtTheTopBarracks", false, 2, 3, 0, true},
                    MarkerCase{"FourthLevelSoldier", false, 3, 3, 3, false},
                    MarkerCase{"SummonedWarrior", false, 4, 3, 3, false},
                    MarkerCase{"ArcherWithTheBarracksAboveIt", true, 0, 3, 2, false},
                    MarkerCase{"ArcherAtTheTopRange", true, 0, 0, 3, true},
                    MarkerCase{"SecondLevelArcher", true, 1, 3, 3, false},
                    MarkerCase{"Ballista", true, 2, 3, 3, false}),
    [](const auto& i) { return std::string(i.param.name); });
}  // namespace
