// The hero's dog: on the field once the kingdom has it, it roams by the hero, charges what comes
// within its scent, bites it down, falls when beaten and is back at the next wave.
#include <gtest/gtest.h>

#include "engine/gfx/Particles.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "game/allies/DogController.hpp"
#include "game/enemies/EnemyController.hpp"
#include "game/level/StateReport.hpp"
#include "game/scenes/EnemySetup.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

using game::DogController;

// Sets up a level whose kingdom already has the dog. `level` is a member, so it is built before
// the constructor body runs, and the body may use gc().
struct DogLevel {
    explicit DogLevel(int dogLevel) {
        gc().dogUnlocked = dogLevel;
        gc().kidArchers = 0;  // no rock from the emperor's dais in the dog's fights
        // The tests read the dog's place and damage straight after construction, so the new
        // dogUnlocked value gets a few frames to take effect first.
        level.Frames(3);
    }
    game::GAMEController& gc() { return level.Level(); }
    DogController& dog() { return *gc().dog.Get(); }
    float DogX() { return dog().Object().Position().x; }
    // Both speeds are zeroed so that the enemy stays at x and positions can be checked against it.
    // With the default damage of 0 the dog cannot lose; a test that wants it beaten passes its own
    // value.
    game::EnemyController& Enemy(float x, float health, float damage = 0) {
        auto& e = level.Scene().Instantiate(*game::EnemyTemplates()[0], {x, 0.7f, 0}).Get<game::EnemyController>();
        e.speed = e.mspeed = 0;
        e.health = e.maxHealth = health;
        e.damage = damage;
        return e;
    }
    nlohmann::json Report() { return game::BuildStateReport(level.engine)["dog"]; }
    // Frames until `done` holds; false after `seconds` without it.
    template <class F>
    bool Until(F done, double seconds) {
        // The condition is tested before each frame, so one that already holds costs no time. 60
        // frames make a second: a limit of 3 gives at most 180 frames. `done` is called once more
        // after the loop, so it must be a query without side effects.
        for (int i = 0; i < int(seconds * 60) && !done(); ++i) level.Frames(1);
        return done();
    }
    test::LevelFixture level{7};
};

TEST(Dog, HiddenUntilTheKingdomHasItThenRoamingByTheHero) {
    test::LevelFixture level{7};
    level.Frames(3);
    DogController* dog = level.Level().dog.Get();
    ASSERT_NE(dog, nullptr);
    EXPECT_FALSE(dog->Shown());
    EXPECT_FALSE(dog->sp->IsVisible());
    EXPECT_EQ(game::BuildStateReport(level.engine)["dog"]["shown"], false);

    level.Level().dogUnlocked = 1;
    level.Frames(2);
    EXPECT_TRUE(dog->Shown());
    EXPECT_TRUE(dog->sp->IsVisible());
    const float heroX = level.Hero().Object().Position().x;
    for (int i = 0; i < 6; ++i) {
        level.Seconds(5);
        EXPECT_NEAR(dog->Object().Position().x, heroX, 7.01f) << "it roams within 7 units of the hero";
    }
    // The hero walks off: the dog follows.
    level.WalkTo(heroX - 25);
    // A dog that stayed behind would fail here: it was within about 7 units of the old spot, so it
    // would now be at least 25 - 7 = 18 units from the hero, well past 9.5.
    level.Seconds(8);
    EXPECT_NEAR(dog->Object().Position().x, level.Hero().Object().Position().x, 9.5f);
}

TEST(Dog, ChargesAnEnemyInItsScentAndItsKillingBiteSkipsTheDamagePathsEffects) {
    DogLevel l(1);
    const float x = l.DogX() + 6;
    game::EnemyController& e = l.Enemy(x, 20);
    ASSERT_TRUE(l.Until([&] { return l.dog().action == 1; }, 1));
    EXPECT_EQ(l.Report()["action"], "charge");
    EXPECT_FLOAT_EQ(l.Report()["target"].get<float>(), x);
    EXPECT_FLOAT_EQ(l.dog().speed, DogController::CHARGE_SPEED);
    // Action 2 is the fight at close quarters. The dog came from the left, the enemy having been
    // placed 6 units to its right, so it stops 0.75 short of x.
    ASSERT_TRUE(l.Until([&] { return l.dog().action == 2; }, 3));
    EXPECT_NEAR(l.DogX(), x - 0.75f, 1e-4) << "it stands at the enemy's side";
    ASSERT_TRUE(l.Until([&] { return e.health <= 0; }, 6));
    EXPECT_EQ(l.gc().kills.bySource[size_t(game::KillSource::Dog)], 1);
    // Death by the kill operation itself: no blood, and what hangs on the enemy is not taken off.
    EXPECT_EQ(e.greenBlood->ParticleCount(), 0u);
    EXPECT_TRUE(e.Object().Child("Body").ActiveSelf());
    // Back to roaming 2 s after the kill.
    l.level.Seconds(2.2);
    EXPECT_EQ(l.dog().action, 0);
    EXPECT_TRUE(l.dog().moving);
    EXPECT_EQ(l.Report()["target"], nullptr);
}

TEST(Dog, AtBonusLevelThreeEachBiteTakesOnePointThreeTimesItsBaseDamage) {
    DogLevel l(3);
    EXPECT_FLOAT_EQ(l.dog().damage, 1.3f * l.dog().baseDamage);
    EXPECT_EQ(l.Report()["level"], 3);
    game::EnemyController& e = l.Enemy(l.DogX() + 4, 1000);
    // Waiting ends in the frame of the first bite, so exactly one bite is measured: 1.3 * 8 =
    // 10.4, which leaves 989.6. The second wait does the same for 979.2.
    ASSERT_TRUE(l.Until([&] { return e.health < 1000; }, 6));
    EXPECT_FLOAT_EQ(e.health, 1000 - 1.3f * 8);
    ASSERT_TRUE(l.Until([&] { return e.health < 1000 - 1.3f * 8; }, 3));
    EXPECT_FLOAT_EQ(e.health, 1000 - 2 * 1.3f * 8);
}

TEST(Dog, BeatenByAnEnemyItStaysDownUntilTheNextWaveAndComesBackWithItsFullHealth) {
    DogLevel l(1);
    // With 10000 health the enemy outlasts the dog's bites while its own blows of 30 wear the dog
    // down.
    game::EnemyController& e = l.Enemy(l.DogX() + 3, 10000, 30);
    ASSERT_TRUE(l.Until([&] { return l.dog().dead; }, 20)) << "the enemy reaches it through its BoxDog box";
    EXPECT_EQ(l.Report()["alive"], false);
    EXPECT_EQ(l.Report()["action"], "dead");
    const float fellAt = l.DogX();
    // With its killer out of the way, the ten seconds that follow show that time alone neither
    // revives the dog nor moves it.
    e.TakeDamage(100000);
    l.level.Seconds(10);
    EXPECT_TRUE(l.dog().dead);
    EXPECT_FLOAT_EQ(l.DogX(), fellAt);
    l.dog().TakeDamage(50);  // a dead dog takes nothing
    EXPECT_FLOAT_EQ(l.dog().health, 0);

    // The dog must be up again when this call returns, as no frame runs before the next two
    // checks. Only its roaming is given a second to start.
    l.gc().waveC->SetNextWave();
    EXPECT_FALSE(l.dog().dead);
    EXPECT_FLOAT_EQ(l.dog().health, l.dog().mHealth);
    l.level.Seconds(1);
    EXPECT_EQ(l.dog().action, 0);
    EXPECT_TRUE(l.dog().moving);
    EXPECT_EQ(l.Report()["alive"], true);
}

TEST(Dog, ALivingDogHasItsHealthResetAtEachWaveStart) {
    DogLevel l(1);
    l.dog().TakeDamage(40);
    // Together the two calls take the 40 only once: 85 - 40 = 45, with 85 being the full health
    // seen at the end.
    l.dog().Hitted(40);
    EXPECT_FLOAT_EQ(l.dog().health, 45);
    EXPECT_LT(l.dog().sp->color.g, 1) << "tinted when hit";
    l.level.Seconds(0.2);
    EXPECT_FLOAT_EQ(l.dog().sp->color.g, 1);
    l.gc().waveC->SetNextWave();
    EXPECT_FLOAT_EQ(l.dog().health, 85);
}

struct GoneCase {
    const char* name;
    bool removed;  // the target's object goes at once, else it dies by another hand
};
class TargetGone : public testing::TestWithParam<GoneCase> {};

TEST_P(TargetGone, TheDogLetsGoAndRoamsAgainThenChargesTheNextEnemy) {
    DogLevel l(1);
    game::EnemyController& e = l.Enemy(l.DogX() + 9, 50);
    ASSERT_TRUE(l.Until([&] { return l.dog().action == 1; }, 1));
    l.level.Frames(6);
    // Nothing below reads `e` again, since its object may be gone by then in either case.
    if (GetParam().removed) l.level.Scene().Remove(e.Object());
    else e.TakeDamage(1000);
    l.level.Frames(3);
    EXPECT_EQ(l.dog().action, 0);
    EXPECT_TRUE(l.dog().moving);
    EXPECT_EQ(l.dog().fightEnemy.Get(), nullptr);
    const float at = l.DogX();
    l.level.Seconds(1);
    EXPECT_NE(l.DogX(), at) << "not frozen on its old target";

    l.level.Seconds(2);  // the first body is gone
    // The new enemy stands to the left, where the first stood to the right, so a dog still bound
    // to the old target would not get there.
    game::EnemyController& next = l.Enemy(l.DogX() - 5, 10);
    ASSERT_TRUE(l.Until([&] { return next.health <= 0; }, 8));
}

INSTANTIATE_TEST_SUITE_P(Table, TargetGone,
                         testing::Values(GoneCase{"DiedByAnotherHand", false}, GoneCase{"RemovedFromTheField", true}),
                         test::CaseName());

}  // namespace
