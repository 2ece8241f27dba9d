// Archers and ballistas: what they aim at, when they let go of a target, which way their arrows
// fly, the damage an arrow carries, the ballista's last bolt and its way back to its post, and the
// hero's call and training of archers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/allies/ArcherController.hpp"
#include "game/allies/Arrow.hpp"
#include "game/buildings/ArcheryController.hpp"
#include "game/buildings/BalistaFactController.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/enemies/EnemyController.hpp"
#include "game/level/StateReport.hpp"
#include "game/scenes/EnemySetup.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

using game::ArcherController;
using game::EnemyController;

// Places archers, ballistas and raiders in a running level and advances it by frames, so that the
// units act through the game's own updates while the tests watch their state. The helpers set up a
// unit, wait for a condition and measure the time it took, or log projectiles as they appear. The
// tests build on these to check targeting, flight, damage, posts, the hero's commands and the
// credit for kills. These constants index the level's archer templates, so their order has to
// match that list.
constexpr int ARCHER = 0, LONGBOW = 1, BALLISTA = 2;

// A unit of the archers' templates at x, listed where the game lists it; guarding there unless it
// is a ballista (which goes to its post by itself) or told to wander.
ArcherController& Archer(test::LevelFixture& level, int index, float x, bool guard = true, int post = 1) {
    game::GAMEController& gc = level.Level();
    auto& a = level.Scene()
                  .Instantiate(*gc.archerTypes[size_t(index)], {x, index == BALLISTA ? 1.72f : 0.82f, 0})
                  .Get<ArcherController>();
    a.health = a.maxHealth;
    // A ballista is registered through its own call and needs its post number first: 1 stands for
    // the left post, 2 for the right. It ignores the guard argument, since it finds its own way.
    if (index == BALLISTA) {
        a.balistaPos = post;
        gc.AddArcher2(&a);
    } else {
        gc.AddArcher(&a);
    }
    if (guard && index != BALLISTA) a.SetDefendingPosition(x);
    // The unit gets two updates before a test looks at it, so callers see it already acting on its
    // orders.
    level.Frames(2);
    return a;
}

// A raider that stands where it is put and lasts.
EnemyController& Standing(test::LevelFixture& level, float x, float health = 1000) {
    auto& e = level.Scene().Instantiate(*game::EnemyTemplates()[0], {x, 0.7f, 0}).Get<EnemyController>();
    // Both speeds are cleared so the raider stays at its distance from the shooter, and the range
    // and timing checks depend on x alone.
    e.speed = e.mspeed = 0;
    e.health = e.maxHealth = health;
    return e;
}

// Runs frame by frame until `done`; the seconds it took, or -1 past `limit`.
double RunUntil(test::LevelFixture& level, const std::function<bool()>& done, double limit) {
    // The condition is tested before each step, so one that already holds gives 0 and not a
    // failure. Callers tell success by a result of at least 0, as -1 is the only negative value.
    for (int i = 0; i <= int(limit / test::LevelFixture::FRAME); ++i) {
        if (done()) return i * test::LevelFixture::FRAME;
        level.Frames(1);
    }
    return -1;
}

// Every projectile that appears, in order, each once.
struct Shots {
    // Handles and not plain pointers, because an arrow may be gone by the time a test asks for it;
    // users check Get for null. Entry i here belongs to entry i of damageAtLaunch, so both must
    // grow together.
    std::vector<engine::Handle<game::Arrow>> seen;
    std::vector<float> damageAtLaunch;
    void Look(engine::Scene& scene) {
        for (game::Arrow* a : scene.FindObjectsOfType<game::Arrow>()) {
            bool known = false;
            for (const auto& h : seen) known = known || h.Get() == a;
            if (known) continue;
            seen.push_back(a->Object().HandleOf(*a));
            damageAtLaunch.push_back(a->damage);
        }
    }
    // Runs `seconds` and counts the projectiles that appeared meanwhile.
    int During(test::LevelFixture& level, double seconds) {
        const size_t before = seen.size();
        // The scene is searched after every single frame, so that the damage is noted close to the
        // launch. A projectile already flying but not yet logged counts as new here, so look once
        // beforehand if it should not.
        for (int i = 0; i < int(seconds / test::LevelFixture::FRAME); ++i) {
            level.Frames(1);
            Look(level.Scene());
        }
        return int(seen.size() - before);
    }
    game::Arrow* Last() const { return seen.empty() ? nullptr : seen.back().Get(); }
    // Runs frame by frame until the first projectile appears, `limit` seconds at the most: it, or nullptr.
    game::Arrow* First(test::LevelFixture& level, double limit) {
        // Meant for an empty log: once something has been seen the condition holds at once, and
        // the result is the latest projectile, not the first.
        RunUntil(
            level,
            [&] {
                Look(level.Scene());
                return !seen.empty();
            },
            limit);
        return Last();
    }
};

TEST(ArcherTargets, ATargetKilledByAnotherHandSendsItToGuardAndItLooksAgainTwoSecondsLater) {
    test::LevelFixture level;
    ArcherController& archer = Archer(level, ARCHER, 50);
    EnemyController& first = Standing(level, 46);
    ASSERT_GE(RunUntil(
                  level, [&] { return archer.fightEnemy.Get() == &first; }, 1),
              0);
    // The action numbers as these tests use them: 1 is on the way to a destination, 2 is guarding,
    // 3 is fighting.
    EXPECT_EQ(archer.action, 3);

    first.TakeDamage(100000);                       // a soldier's blow, a tower's arrow...
    EnemyController& second = Standing(level, 47);  // in range, but the archer still looks at the first
    ASSERT_GE(RunUntil(
                  level, [&] { return archer.action == 2; }, 1.1),
              0)
        << "back to guarding at its next draw";
    EXPECT_EQ(archer.fightEnemy.Get(), nullptr);
    EXPECT_FLOAT_EQ(archer.Object().Position().x, 50) << "a fight does not move an archer";
    // The clock starts at the frame in which the archer went back to guarding, not at the kill.
    // Should it never look again, the -1 fails the check below as well.
    const double looked = RunUntil(
        level, [&] { return archer.fightEnemy.Get() == &second; }, 4);
    EXPECT_NEAR(looked, 2.0, 0.1) << "it looks again 2 s after it stopped";
    EXPECT_EQ(archer.action, 3);
}

TEST(ArcherTargets, TheSecondEnemyLeavingTheRangeClearsTheCurrentTarget) {
    test::LevelFixture level;
    ArcherController& archer = Archer(level, ARCHER, 50);
    EnemyController& first = Standing(level, 46);
    ASSERT_GE(RunUntil(
                  level, [&] { return archer.fightEnemy.Get() == &first; }, 1),
              0);
    EnemyController& second = Standing(level, 47);
    level.Frames(10);
    ASSERT_EQ(archer.fightEnemy.Get(), &first) << "the second one entering changes nothing";

    // From 47 to 30 puts the second raider 20 away from the archer, while the first stays at 46,
    // only 4 away and alive. The target is lost all the same.
    second.Object().SetPosition(engine::Vec2{30, 0.7f});  // out of range
    level.Frames(3);
    EXPECT_EQ(archer.fightEnemy.Get(), nullptr) << "whichever enemy left, the target is forgotten";
    EXPECT_GT(first.health, 0);
    ASSERT_GE(RunUntil(
                  level, [&] { return archer.action == 2; }, 1.1),
              0);
    // Here the wait is 1 s, against 2 s after a target's death, so the two cases must keep
    // separate delays.
    const double looked = RunUntil(
        level, [&] { return archer.fightEnemy.Get() == &first; }, 3);
    EXPECT_NEAR(looked, 1.0, 0.1) << "with no target at its draw it looks again after 1 s";
}

TEST(ArcherReport, TheStateReportShowsEachArchersPostAndTarget) {
    test::LevelFixture level;
    Archer(level, ARCHER, 50);
    Archer(level, BALLISTA, 90, false, 2);
    EnemyController& enemy = Standing(level, 46);
    level.Frames(5);
    const nlohmann::json units = game::BuildStateReport(level.engine)["units"];
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0]["kind"], "archer");
    EXPECT_FLOAT_EQ(units[0]["post"].get<float>(), 50);
    EXPECT_FLOAT_EQ(units[0]["target"].get<float>(), enemy.Object().Position().x);
    EXPECT_EQ(units[1]["kind"], "ballista");
    // The ballista stands near 90, but its post is reported as the place it is bound for, here
    // post 2 on the right. Its target is null because the raider at 46 is far out of range.
    EXPECT_FLOAT_EQ(units[1]["post"].get<float>(), ArcherController::RIGHT_POST_X);
    EXPECT_TRUE(units[1]["target"].is_null());
}

struct FacingCase {
    const char* name;
    float archerX, enemyX;  // left of the middle archers guard facing left, right of it facing right
    bool flip;
};
class ArcherFacing : public testing::TestWithParam<FacingCase> {};

TEST_P(ArcherFacing, TheArrowFliesTheWayTheArcherFacesAndIsMirroredWhenItFliesRight) {
    const FacingCase& c = GetParam();
    test::LevelFixture level;
    ArcherController& archer = Archer(level, ARCHER, c.archerX);
    EnemyController& enemy = Standing(level, c.enemyX);
    Shots shots;
    game::Arrow* arrow = shots.First(level, 1.5);
    ASSERT_NE(arrow, nullptr) << "no shot within 1.5 s";
    // The two flags run opposite ways: flipLeft is true for an archer facing left, while an
    // arrow's flip is true when it flies right.
    EXPECT_EQ(archer.flipLeft, !c.flip);
    EXPECT_EQ(arrow->flip, c.flip);
    ASSERT_NE(arrow->rb, nullptr);
    EXPECT_FLOAT_EQ(arrow->rb->velocity.x, c.flip ? float(archer.arrowSpeed) : -float(archer.arrowSpeed));
    EXPECT_EQ(arrow->Object().LocalScale().x < 0, c.flip) << "turned about to point the way it flies";
    // Checked before the next second is run, since the arrow must still be in the air and be the
    // only one.
    EXPECT_EQ(game::BuildStateReport(level.engine)["arrowsInFlight"], 1);
    level.Seconds(1);
    EXPECT_LT(enemy.health, enemy.maxHealth) << "and it reaches the enemy";
}

INSTANTIATE_TEST_SUITE_P(Table, ArcherFacing,
                         testing::Values(FacingCase{"FacingLeft", 50, 46, false},
                                         FacingCase{"FacingRight", 94, 98, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(ArcherArrows, AnArrowCarriesTheDamageOfItsLaunch) {
    test::LevelFixture level;
    ArcherController& archer = Archer(level, ARCHER, 50);
    EnemyController& enemy = Standing(level, 44);
    Shots shots;
    game::Arrow* inFlight = shots.First(level, 1.5);
    ASSERT_NE(inFlight, nullptr) << "no shot within 1.5 s";
    EXPECT_FLOAT_EQ(inFlight->damage, archer.baseDamage);

    archer.SetBonusAttack(2);  // the blacksmith's work, while the arrow flies
    EXPECT_FLOAT_EQ(inFlight->damage, archer.baseDamage) << "an arrow in flight keeps its damage";
    // The first arrow is already logged, so this counts only launches after the bonus was set. The
    // last logged damage is therefore one with the new value.
    ASSERT_GE(shots.During(level, 1.2), 1);
    EXPECT_FLOAT_EQ(shots.damageAtLaunch.back(), 2 * archer.baseDamage)
        << "the next one carries the new damage";
    level.Seconds(1);
    // The enemy took what each arrow stuck in it carried when it left the bow.
    float carried = 0;
    // An arrow that hit becomes a child of the enemy, which separates hits from misses and from
    // arrows still flying. The damage noted at launch is summed, not the arrow's present value.
    for (size_t i = 0; i < shots.seen.size(); ++i)
        if (const game::Arrow* a = shots.seen[i].Get(); a && a->Object().Parent() == &enemy.Object())
            carried += shots.damageAtLaunch[i];
    // With a base damage of d, the first arrow brings d and the next one 2d, so at least 3d has to
    // have landed. A third hit would make it 5d.
    EXPECT_GE(carried, 3 * archer.baseDamage);
    EXPECT_FLOAT_EQ(enemy.health, enemy.maxHealth - carried);
}

TEST(Ballista, WithNoEnemyLeftItFiresOneMoreBoltAndRollsBackToItsPost) {
    test::LevelFixture level;
    ArcherController& ballista = Archer(level, BALLISTA, 50, false, 1);
    ASSERT_EQ(ballista.action, 1) << "on its way to its post";
    EXPECT_FLOAT_EQ(ballista.destination.x, ArcherController::LEFT_POST_X);
    EnemyController& enemy = Standing(level, 42.5f, 10000);
    ASSERT_GE(RunUntil(
                  level, [&] { return ballista.fightEnemy.Get() == &enemy; }, 1),
              0);
    EXPECT_EQ(ballista.action, 3);
    Shots shots;
    // This run also logs each bolt fired so far, which is what lets the count after the enemy has
    // gone mean new bolts only.
    ASSERT_GE(shots.During(level, 2.5), 1);
    const float stoppedAt = ballista.Object().Position().x;

    // The raider is moved and not killed, so it is the loss of range that ends the fight.
    enemy.Object().SetPosition(engine::Vec2{10, 0.7f});  // gone from its range
    EXPECT_EQ(shots.During(level, 3), 1) << "exactly one more bolt";
    EXPECT_EQ(ballista.action, 1);
    EXPECT_FLOAT_EQ(ballista.destination.x, ArcherController::LEFT_POST_X);
    // The left post lies at a smaller x than the place where it stopped to fight, so rolling back
    // means x goes down.
    EXPECT_LT(ballista.Object().Position().x, stoppedAt) << "rolling back";
    ASSERT_NE(ballista.wheel1, nullptr);
    const float wheelTurn = ballista.wheel1->LocalRotation();
    level.Seconds(0.5);
    EXPECT_NE(ballista.wheel1->LocalRotation(), wheelTurn) << "its wheels turn as it rolls";
    ASSERT_NE(ballista.aud2, nullptr);
    EXPECT_TRUE(ballista.aud2->IsClipPlaying()) << "and rumble";

    ASSERT_GE(RunUntil(
                  level, [&] { return ballista.action == 2; }, 15),
              0);
    EXPECT_FLOAT_EQ(ballista.Object().Position().x, ArcherController::LEFT_POST_X);
    EXPECT_TRUE(ballista.flipLeft) << "guarding, it faces out to the left";
    // The rumble may outlast the arrival by a frame or so, hence the short wait before silence is
    // expected.
    level.Frames(2);
    EXPECT_FALSE(ballista.aud2->IsClipPlaying());
    const float still = ballista.wheel1->LocalRotation();
    level.Seconds(0.5);
    EXPECT_EQ(ballista.wheel1->LocalRotation(), still);
}

TEST(Ballista, TwoTakeTheTwoPostsAndAThirdIsRefused) {
    test::LevelFixture level;
    game::GAMEController& gc = level.Level();
    game::BalistaFactController& factory = *gc.catapultFact;
    factory.SetBalistaFact(1, true);
    // Two ballistas bring 30 coins down to 18, so each costs 6. The 18 left would pay for a third,
    // which shows that the limit refuses it and not the purse.
    gc.coins = 30;
    level.Teleport(factory.Object().Position().x);
    level.Tap(engine::Key::T);
    level.Tap(engine::Key::T);
    ASSERT_EQ(gc.balistasCnt, 2);
    level.Tap(engine::Key::T);
    EXPECT_EQ(gc.balistasCnt, 2);
    EXPECT_EQ(gc.coins, 18) << "the third is not paid for";
    EXPECT_EQ(factory.bSign->Title2(), "  MAXED \nMax 2 Balistas");
    EXPECT_EQ(gc.CountArchersOnly(), 0) << "ballistas are no archers on the counter";

    // Long enough for both to roll out from the factory and start guarding, which is action 2.
    level.Seconds(35);
    std::vector<float> posts;
    for (game::Soldier* s : gc.archers) {
        EXPECT_EQ(s->action, 2);
        posts.push_back(s->Object().Position().x);
    }
    ASSERT_EQ(posts.size(), 2u);
    // Which of the two took which post is left open, so the positions are compared as smallest and
    // largest.
    EXPECT_FLOAT_EQ(std::min(posts[0], posts[1]), ArcherController::LEFT_POST_X);
    EXPECT_FLOAT_EQ(std::max(posts[0], posts[1]), ArcherController::RIGHT_POST_X);
}

// The call key takes a free archer first, then a defender of the other half of the village, then one
// of the hero's own half; never a ballista.
struct CallCase {
    const char* name;
    struct Unit {
        int index;
        float x;
        bool guarding;
    };
    std::vector<Unit> units;
    int called;  // index into units, -1: none
};
class CallArcher : public testing::TestWithParam<CallCase> {};

TEST_P(CallArcher, TheHeroCallsTheRightArcherToHisSide) {
    const CallCase& c = GetParam();
    test::LevelFixture level;
    std::vector<ArcherController*> units;
    for (const auto& u : c.units) units.push_back(&Archer(level, u.index, u.x, u.guarding));
    level.Seconds(1);    // the ballista reaches its post
    level.Teleport(80);  // sector 2
    std::vector<float> before;
    // Taken just before the key press, so that a changed destination can only come from the call.
    // This works because the units not called are guards or ballistas, which keep their
    // destination, and not wanderers.
    for (ArcherController* u : units) before.push_back(u->destination.x);
    level.Tap(engine::Key::M);
    for (size_t i = 0; i < units.size(); ++i) {
        if (int(i) == c.called) {
            EXPECT_EQ(units[i]->action, 1) << "unit " << i;
            EXPECT_NEAR(units[i]->destination.x, 80, 0.3f) << "unit " << i;
        } else {
            EXPECT_EQ(units[i]->destination.x, before[i]) << "unit " << i << " was called";
        }
    }
}

// With the hero at 80, units at 45 and 60 are in the other half and those at 90 in his own. In the
// second case the one at 60 is called although the one at 90 is nearer, 10 away against 20: the
// half decides, not the distance.
INSTANTIATE_TEST_SUITE_P(
    Table, CallArcher,
    testing::Values(
        CallCase{
            "AFreeOneBeforeAnyDefender", {{ARCHER, 60, true}, {ARCHER, 90, true}, {LONGBOW, 45, false}}, 2},
        CallCase{"ADefenderOfTheOtherHalfBeforeOneOfHisOwn", {{ARCHER, 90, true}, {LONGBOW, 60, true}}, 1},
        CallCase{"HisOwnHalfsDefenderLast", {{ARCHER, 90, true}}, 0},
        CallCase{"NeverABallista", {{BALLISTA, 38.1f, false}, {ARCHER, 90, true}}, 1},
        CallCase{"NotEvenTheOnlyUnit", {{BALLISTA, 38.1f, false}}, -1}),
    [](const auto& i) { return std::string(i.param.name); });

// A plain test beside the table: the table's cases run under the prefix Table/, so both can share
// the suite name.
TEST(CallArcher, ThePadsEastButtonCallsToo) {
    test::LevelFixture level;
    ArcherController& archer = Archer(level, ARCHER, 60);
    level.Teleport(70);
    // Adding the pad, pressing and releasing each get a frame of their own, so that the game sees
    // the pad before the press and the press before the release.
    level.runtime.input.Feed(engine::InputEvent::PadAdded(2, "Pad"));
    level.Frames(1);
    level.runtime.input.Feed(engine::InputEvent::PadButton(2, engine::PadControl::ButtonEast, true));
    level.Frames(1);
    level.runtime.input.Feed(engine::InputEvent::PadButton(2, engine::PadControl::ButtonEast, false));
    level.Frames(1);
    EXPECT_EQ(archer.action, 1);
    EXPECT_NEAR(archer.destination.x, 70, 0.3f);
}

TEST(TrainArcher, TwoCoinsAreEnoughForASoldierButNotForAnArcherAndTheChoiceEnds) {
    test::LevelFixture level;
    game::GAMEController& gc = level.Level();
    gc.archery->SetArchery(3, true);
    ArcherController& archer = Archer(level, ARCHER, 60);
    gc.coins = 2;
    level.Teleport(60);
    // The choice has to be open before the key is pressed, or the check that it has closed would
    // prove nothing.
    ASSERT_TRUE(level.Hero().inSoldierRange);
    level.Tap(engine::Key::T);
    EXPECT_FALSE(level.Hero().inSoldierRange);
    EXPECT_EQ(gc.coins, 2);
    // The same object still heads the list at level 1 and the coins are untouched, so the key
    // closed the choice without training anyone.
    EXPECT_EQ(gc.archers[0], &archer);
    EXPECT_EQ(archer.level, 1);
}

}  // namespace

namespace {
struct KillCase {
    const char* name;
    int index;
    game::KillSource source;
};
class ArcherKills : public testing::TestWithParam<KillCase> {};

// The raider an archer or a ballista shoots down is credited to its kind, once.
TEST_P(ArcherKills, AShotDownRaiderCountsForTheShootersKind) {
    const KillCase& c = GetParam();
    test::LevelFixture level;
    Archer(level, c.index, 40, true, 1);
    // The ballista's raider stands 7 away and the archers' 5. Its health of 12 is low enough to be
    // shot down within the 20 s limit.
    EnemyController& raider = Standing(level, c.index == BALLISTA ? 33 : 35, 12);
    ASSERT_GE(RunUntil(level, [&] { return raider.health <= 0; }, 20), 0);
    // Two more frames let a second credit for the same raider show up, if there were one.
    level.Frames(2);
    const game::KillCounts& kills = level.Level().kills;
    EXPECT_EQ(kills.bySource[size_t(c.source)], 1);
    // The total is checked too, so a kill also booked under another source would fail. Archer and
    // longbow share one source, the ballista has its own.
    EXPECT_EQ(kills.Total(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, ArcherKills,
                         testing::Values(KillCase{"Archer", ARCHER, game::KillSource::Archer},
                                         KillCase{"Longbow", LONGBOW, game::KillSource::Archer},
                                         KillCase{"Ballista", BALLISTA, game::KillSource::Ballista}),
                         [](const auto& i) { return std::string(i.param.name); });
}  // namespace
