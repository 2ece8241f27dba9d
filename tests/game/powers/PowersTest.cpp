// The three summoned powers as a player meets them: the keys refuse a locked power or one tried
// between waves and say why; a cast darkens the button for two waves; the arrow rain strikes the
// stretch beside the hero and hurts whoever walks into it while it falls; the eagles strike
// everyone present at the call and no one who came later; the summoned warrior faces away from
// the middle. The powers' objects can be removed from under them without harm.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Mixer.hpp"
#include "engine/gfx/Particles.hpp"
#include "game/allies/InfantryController.hpp"
#include "game/buildings/EmperorController.hpp"
#include "game/enemies/EnemyController.hpp"
#include "game/level/StateReport.hpp"
#include "game/powers/ArrowRain.hpp"
#include "game/powers/EaglesController.hpp"
#include "game/powers/PowerBar.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/scenes/EnemySetup.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

using engine::Key;

// A raider that stands where it is put, with enough life to count every hit. The emperor's kid
// archers are sent in, so that only the power under test strikes it.
game::EnemyController& Standing(test::LevelFixture& level, float x, float health = 1000) {
    if (game::EmperorController* emperor = level.Level().emperor)
        for (engine::GameObject* kid : emperor->kids)
            if (kid) kid->SetActive(false);
    auto& o = level.Scene().Instantiate(*game::EnemyTemplates()[0], {x, 0.7f, 0});
    auto& e = o.Get<game::EnemyController>();
    e.speed = e.mspeed = 0;
    e.health = e.maxHealth = health;
    return e;
}

void MoveTo(test::LevelFixture& level, game::EnemyController& e, float x) {
    e.Object().SetPosition(engine::Vec2{x, e.Object().Position().y});
    level.Frames(3);
}

// A level with a wave running (the countdown skipped) and the hero standing at x.
struct WaveOn : test::LevelFixture {
    explicit WaveOn(float heroX = 60) {
        Frames(2);
        Tap(Key::K);
        Teleport(heroX);
    }
    game::GAMEController& gc() { return Level(); }
    int Wave() { return Level().waveC->waveId; }
    bool Refused() {
        for (const auto& v : runtime.Mixer().Voices())
            if (v.clip == Level().globalSoundsArr[4]) return true;
        return false;
    }
};

struct LockCase { const char* name; Key key; const char* message; };
class LockedPower : public testing::TestWithParam<LockCase> {};

TEST_P(LockedPower, RefusesWithTheRefusalSoundAndSaysItIsLocked) {
    WaveOn level;
    level.Tap(GetParam().key);
    EXPECT_TRUE(level.Refused());
    level.Seconds(0.6);
    EXPECT_EQ(level.gc().signErrorText->text, GetParam().message);
    EXPECT_EQ(level.gc().arrowRainActiveWave, 1000);
    EXPECT_EQ(level.gc().vikingActiveWave, 1000);
    EXPECT_EQ(level.gc().eaglesActiveWave, 1000);
    EXPECT_EQ(level.gc().infantries.size(), 0u);  // no warrior came
}

INSTANTIATE_TEST_SUITE_P(
    Table, LockedPower,
    testing::Values(LockCase{"ArrowRain", Key::Digit1, "Arrow rain is locked: win it on the fortune wheel"},
                    LockCase{"Warrior", Key::Digit2, "The summoned warrior is locked: win it on the fortune wheel"},
                    LockCase{"Eagles", Key::Digit3, "Wrath of Gods is locked: win it on the fortune wheel"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(PowerCycle, APowerWonDuringTheCountdownIsRefusedUntilTheWaveStartsThenCasts) {
    test::LevelFixture level;
    level.Frames(2);
    auto& gc = level.Level();
    ASSERT_TRUE(gc.betweenWaves);
    // As the wheel leaves it: level 1, usable at once.
    gc.arrowRainUnlocked = 1;
    gc.arrowRainActiveWave = 0;
    level.Tap(Key::Digit1);
    level.Seconds(0.6);
    EXPECT_EQ(gc.signErrorText->text, game::PlayerControl::POWER_BETWEEN_WAVES);
    EXPECT_EQ(gc.arrowRainActiveWave, 0);  // nothing cast
    level.Tap(Key::K);  // the wave starts
    EXPECT_EQ(gc.arrorRainBtn->Icon(), gc.magicsSprites[3]);  // lit
    level.Seconds(2.1);  // the refusal's line has cleared
    level.Tap(Key::Digit1);
    level.Seconds(0.6);
    EXPECT_EQ(gc.arrowRainActiveWave, level.Level().waveC->waveId + 2);
    EXPECT_EQ(gc.signErrorText->text, "");
}

TEST(PowerCycle, CastInWaveTenReadyAgainInWaveTwelveAndTheReportSaysSo) {
    test::LevelFixture level;
    level.Frames(2);
    auto& gc = level.Level();
    gc.arrowRainUnlocked = 1;
    gc.arrowRainActiveWave = 0;
    gc.waveC->waveId = 9;
    level.Tap(Key::K);
    ASSERT_EQ(gc.waveC->waveId, 10);
    level.Teleport(40);  // facing right: the volley falls at 45.3, out of the kid archers' reach
    game::EnemyController& raider = Standing(level, 45.3f);
    level.Tap(Key::Digit1);
    level.Seconds(1.5);
    nlohmann::json report = game::BuildStateReport(level.engine);
    EXPECT_EQ(report["powers"]["arrowRain"]["activeWave"], 12);
    EXPECT_EQ(report["powers"]["arrowRain"]["ready"], false);
    EXPECT_EQ(report["powers"]["arrowRain"]["striking"], true);
    EXPECT_LT(raider.health, 1000);  // struck
    bool hitInReport = false;
    for (const auto& e : report["enemies"]) hitInReport |= e["health"].get<float>() < 1000;
    EXPECT_TRUE(hitInReport);
    EXPECT_EQ(gc.arrorRainBtn->Icon(), gc.magicsSprites[0]);
    EXPECT_EQ(gc.arrorRainBtn->Label(), "2");  // two waves to wait

    // Again in the same wave: nothing happens, not even the refusal.
    const float after = raider.health;
    level.Seconds(3.5);  // the volley is over
    level.Tap(Key::Digit1);
    level.Seconds(1.5);
    EXPECT_EQ(gc.arrowRainActiveWave, 12);
    EXPECT_EQ(raider.health, after);

    gc.waveC->SetNextWave();  // wave 11
    EXPECT_EQ(gc.arrorRainBtn->Icon(), gc.magicsSprites[0]);
    EXPECT_EQ(gc.arrorRainBtn->Label(), "1");
    level.Tap(Key::Digit1);
    level.Seconds(0.6);
    EXPECT_EQ(gc.arrowRainActiveWave, 12);

    gc.waveC->SetNextWave();  // wave 12: ready again
    EXPECT_EQ(gc.arrorRainBtn->Icon(), gc.magicsSprites[3]);
    EXPECT_EQ(gc.arrorRainBtn->Label(), "");
    EXPECT_EQ(game::BuildStateReport(level.engine)["powers"]["arrowRain"]["ready"], true);
    level.Tap(Key::Digit1);
    level.Seconds(0.6);
    EXPECT_EQ(gc.arrowRainActiveWave, 14);
}

struct FacingCase { const char* name; bool facingRight; float strikeX; };
class ArrowRainPlace : public testing::TestWithParam<FacingCase> {};

TEST_P(ArrowRainPlace, FallsBesideTheHeroOnTheSideHeFaces) {
    WaveOn level(50);
    auto& gc = level.gc();
    gc.arrowRainUnlocked = 1;
    gc.arrowRainActiveWave = 0;
    if (level.Hero().facingRight != GetParam().facingRight) level.Hero().Flip();
    level.Tap(Key::Digit1);
    level.Seconds(0.6);
    game::ArrowRain* rain = gc.arrowRainObj.Get();
    ASSERT_NE(rain, nullptr);
    EXPECT_TRUE(rain->Object().ActiveSelf());
    EXPECT_NEAR(rain->Object().Position().x, GetParam().strikeX, 1e-4);
    EXPECT_FLOAT_EQ(rain->Object().Position().y, 14.5f);
    EXPECT_NEAR(rain->damageOjb->Position().x, GetParam().strikeX, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Table, ArrowRainPlace,
                         testing::Values(FacingCase{"FacingLeft", false, 47.5f}, FacingCase{"FacingRight", true, 55.3f}),
                         [](const auto& i) { return std::string(i.param.name); });

// The damage a level-1 volley does to one entry: 8 to 12.
void ExpectOneRainHit(float before, float after) {
    EXPECT_GE(before - after, 8);
    EXPECT_LE(before - after, 12);
}

TEST(ArrowRainStrike, HitsOnceOnEachEntryWhileTheVolleyLastsAndNotBeforeTheArrowsLand) {
    WaveOn level(40);
    auto& gc = level.gc();
    gc.arrowRainUnlocked = 1;
    game::EnemyController& inside = Standing(level, 60);
    game::EnemyController& walker = Standing(level, 66);  // outside the struck stretch 57.8 to 62.2
    gc.CallArrowRain(60);
    level.Seconds(0.6);
    EXPECT_EQ(inside.health, 1000);  // the arrows are still in the air
    level.Seconds(0.2);
    ExpectOneRainHit(1000, inside.health);
    const float insideAfter = inside.health;
    EXPECT_EQ(walker.health, 1000);

    MoveTo(level, walker, 61);  // walks in after 0.66 s: hit once
    ExpectOneRainHit(1000, walker.health);
    const float once = walker.health;
    level.Seconds(0.5);
    EXPECT_EQ(walker.health, once);        // standing in it is not hit again
    EXPECT_EQ(inside.health, insideAfter);
    MoveTo(level, walker, 66);             // out
    EXPECT_EQ(walker.health, once);
    MoveTo(level, walker, 59);             // and in again: a second hit
    ExpectOneRainHit(once, walker.health);

    level.Seconds(2.0);  // the volley has ended: the area is gone
    EXPECT_FALSE(gc.arrowRainObj->damageOjb->ActiveSelf());
    const float last = walker.health;
    MoveTo(level, walker, 66);
    MoveTo(level, walker, 60);
    EXPECT_EQ(walker.health, last);
    level.Seconds(3.5);  // the last arrows have landed: the object rests hidden
    EXPECT_FALSE(gc.arrowRainObj->Object().ActiveSelf());
}

TEST(ArrowRainStrike, ItsAnimationEndsTheVolleyAndTheFallingArrowsStop) {
    WaveOn level(40);
    auto& gc = level.gc();
    gc.CallArrowRain(60);
    level.Seconds(1.0);
    game::ArrowRain& rain = *gc.arrowRainObj.Get();
    EXPECT_GT(rain.ps1->ParticleCount(), 0u);  // arrows in the air
    EXPECT_GT(rain.ps1->emissionRate, 0);
    level.Seconds(2.2);
    EXPECT_EQ(rain.ps1->emissionRate, 0);  // SetEmission came from the animation
    EXPECT_FALSE(rain.damageOjb->ActiveSelf());
    EXPECT_TRUE(rain.Object().ActiveSelf());  // the last arrows still fall
}

TEST(ArrowRainStrike, AKillingVolleyCountsForTheArrowRain) {
    WaveOn level(40);
    level.gc().arrowRainUnlocked = 1;
    Standing(level, 60, 5);
    level.gc().CallArrowRain(60);
    level.Seconds(1.0);
    EXPECT_EQ(level.gc().kills.Of(game::KillSource::ArrowRain), 1);
}

TEST(Eagles, StrikeEveryoneOnTheFieldOnceASecondAfterTheCallAndSpareLateComers) {
    WaveOn level(60);
    auto& gc = level.gc();
    gc.eaglesUnlocked = 1;
    gc.eaglesActiveWave = 0;
    game::EnemyController& far = Standing(level, -30, 100);
    game::EnemyController& near = Standing(level, 62, 100);
    game::EnemyController& other = Standing(level, 150, 100);
    level.Tap(Key::Digit3);
    level.Seconds(0.5);  // the cast's second half: the eagles are called
    game::EaglesController& eagles = *level.Hero().eagles.Get();
    ASSERT_TRUE(eagles.Object().ActiveSelf());
    level.Seconds(0.5);
    game::EnemyController& late = Standing(level, 60, 100);  // 0.5 s after the call
    EXPECT_EQ(near.health, 100);
    level.Seconds(0.6);
    EXPECT_EQ(far.health, 92);  // level 1: 1 + 7
    EXPECT_EQ(near.health, 92);
    EXPECT_EQ(other.health, 92);
    EXPECT_EQ(late.health, 100);
    level.Seconds(2.0);
    EXPECT_EQ(near.health, 92);  // once only
    EXPECT_EQ(gc.eaglesActiveWave, level.Wave() + 2);
}

TEST(Eagles, AnEnemyRemovedBeforeTheBlowIsPassedOverAndTheOthersAreStillStruck) {
    WaveOn level(60);
    auto& gc = level.gc();
    gc.eaglesUnlocked = 2;
    game::EnemyController& first = Standing(level, 30, 100);
    game::EnemyController& second = Standing(level, 40, 100);
    level.Hero().eagles->CallEagles(float(gc.eaglesUnlocked + 7));
    level.Scene().Remove(first.Object());
    level.Seconds(1.2);
    EXPECT_EQ(second.health, 91);
}

TEST(Eagles, TheFlightEndsFromItsAnimationAndTheObjectHidesAgain) {
    WaveOn level(60);
    game::EaglesController& eagles = *level.Hero().eagles.Get();
    eagles.CallEagles(8);
    level.Seconds(1.0);
    EXPECT_GT(eagles.ps1->ParticleCount() + eagles.ps2->ParticleCount(), 0u);
    level.Seconds(2.0);
    EXPECT_EQ(eagles.ps1->emissionRate, 0);
    level.Seconds(4.5);
    EXPECT_FALSE(eagles.Object().ActiveSelf());
}

struct WarriorCase { const char* name; float heroX; bool facesLeft; };
class SummonedWarrior : public testing::TestWithParam<WarriorCase> {};

TEST_P(SummonedWarrior, AppearsBesideTheHeroFacingAwayFromTheMiddle) {
    WaveOn level(GetParam().heroX);
    auto& gc = level.gc();
    gc.vikingsUnlocked = 1;
    gc.vikingActiveWave = 0;
    level.Hero().Object().SetPosition(engine::Vec2{GetParam().heroX, level.Hero().Object().Position().y});
    level.Tap(Key::Digit2);
    EXPECT_EQ(gc.vikingsCount, 1);  // counted at the key press
    level.Seconds(0.6);
    ASSERT_EQ(gc.infantries.size(), 1u);
    game::Soldier* warrior = *gc.infantries.begin();
    EXPECT_EQ(warrior->level, 5);
    EXPECT_NEAR(warrior->Object().Position().x, GetParam().heroX - 1, 0.05f);
    EXPECT_EQ(warrior->flipLeft, GetParam().facesLeft);
    EXPECT_EQ(warrior->health, warrior->baseHealth * gc.moreSoldiersHP);
    level.Seconds(2.0);
    EXPECT_EQ(warrior->flipLeft, GetParam().facesLeft);  // he marches out that way
    EXPECT_EQ(gc.vikingActiveWave, level.Wave() + 2);
    EXPECT_EQ(gc.soldiersText->text, "1");
}

INSTANTIATE_TEST_SUITE_P(Table, SummonedWarrior,
                         testing::Values(WarriorCase{"AtTheMiddleFacesLeft", 72.0f, true},
                                         WarriorCase{"JustRightOfItFacesRight", 72.5f, false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(SummonedWarriorLife, HisDeathLowersTheCountOnceAndHeLeavesTheRegistry) {
    WaveOn level(60);
    auto& gc = level.gc();
    gc.vikingsUnlocked = 3;
    gc.vikingsCount = 1;  // as the hero's key press leaves it
    game::Soldier* warrior = gc.CallViking(60);
    ASSERT_NE(warrior, nullptr);
    // With the third level his full health is 1.2 times the bonused one, his start health not.
    EXPECT_FLOAT_EQ(warrior->maxHealth, warrior->baseHealth * 1.2f);
    EXPECT_FLOAT_EQ(warrior->health, warrior->baseHealth);
    warrior->TakeDamage(1e6f);
    level.Seconds(2.5);
    EXPECT_EQ(gc.vikingsCount, 0);
    EXPECT_EQ(gc.infantries.size(), 0u);
}

// The power objects may be removed from the level (a scene change takes them mid-flight): the
// keys then do nothing harmful and nothing else holds on to them.
TEST(PowerObjects, RemovedMidFlightTheyLeaveNoHoldAndACastIsALoggedNoOp) {
    WaveOn level(40);
    auto& gc = level.gc();
    gc.arrowRainUnlocked = gc.eaglesUnlocked = 1;
    gc.arrowRainActiveWave = gc.eaglesActiveWave = 0;
    game::EnemyController& raider = Standing(level, 45.3f);
    gc.CallArrowRain(45.3f);
    level.Hero().eagles->CallEagles(8);
    level.Seconds(0.8);
    ASSERT_LT(raider.health, 1000);
    const float before = raider.health;
    level.Scene().Remove(gc.arrowRainObj->Object());
    level.Scene().Remove(level.Hero().eagles->Object());
    level.Frames(2);
    EXPECT_TRUE(gc.arrowRainObj.Gone());
    EXPECT_TRUE(level.Hero().eagles.Gone());
    level.Seconds(1.0);
    EXPECT_EQ(raider.health, before);  // the eagles' pending blow went with them
    level.Tap(Key::Digit1);
    level.Tap(Key::Digit3);
    level.Seconds(1.0);
    EXPECT_EQ(raider.health, before);
    nlohmann::json report = game::BuildStateReport(level.engine);
    EXPECT_EQ(report["powers"]["arrowRain"].count("falling"), 0u);
    EXPECT_EQ(report["powers"]["eagles"].count("flying"), 0u);
}

}  // namespace

namespace {

// The medallions of the head-up display, as a keyboard player reads them.
TEST(PowerBarLooks, LockedFaintReadyWithItsKeyWaitingWithTheWavesLeft) {
    WaveOn level(60);
    auto& gc = level.gc();
    auto* bar = level.Scene().FindObjectOfType<game::PowerBar>();
    ASSERT_NE(bar, nullptr);
    level.Frames(1);
    const game::PowerBar::Slot& rain = bar->slots[0];
    EXPECT_EQ(rain.medallion->sprite, rain.off);
    EXPECT_LT(rain.medallion->color.a, 0.5f);
    EXPECT_EQ(rain.key->color.a, 0);
    gc.arrowRainUnlocked = 1;
    gc.arrowRainActiveWave = 0;
    level.Frames(1);
    EXPECT_EQ(rain.medallion->sprite, rain.ready);
    EXPECT_EQ(rain.medallion->color.a, 1);
    EXPECT_EQ(rain.key->color.a, 1);
    EXPECT_EQ(rain.key->text, "1");
    level.Tap(Key::Digit1);
    level.Seconds(0.6);
    EXPECT_EQ(rain.medallion->sprite, rain.off);
    EXPECT_EQ(rain.wait->text, "2");
    gc.waveC->SetNextWave();
    level.Frames(1);
    EXPECT_EQ(rain.wait->text, "1");
    gc.waveC->SetNextWave();
    level.Frames(1);
    EXPECT_EQ(rain.wait->text, "");
    EXPECT_EQ(rain.medallion->sprite, rain.ready);
}

}  // namespace
