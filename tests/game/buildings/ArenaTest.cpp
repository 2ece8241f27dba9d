// The arena rises by itself over the first 44 waves, opens at wave 45 and from then on sends one
// gladiator per level onto the field at every wave start; the hero raises it with gold.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.hpp"
#include "game/allies/GladiatorController.hpp"
#include "game/buildings/ArenaController.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/level/StateReport.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

using engine::Key;

// A level whose last finished wave is `wave` (as a save of that wave would leave it), started.
struct ArenaLevel {
    // The wave and the arena's level are written before the two frames run, so what the arena sets
    // up from them in those frames matches a continued game. Written after the frames, they would
    // come too late for that.
    explicit ArenaLevel(int wave, int arenaLvl = 0) {
        gc().waveC->waveId = wave;
        gc().arenaLvl = arenaLvl;
        level.Frames(2);
    }
    game::GAMEController& gc() { return level.Level(); }
    game::ArenaController& arena() { return *gc().arena; }
    float ArenaX() { return arena().Object().Position().x; }
    // Starts the next wave and counts the gladiators on the field `after` seconds later.
    void NextWave() { gc().waveC->SetNextWave(); }
    // Runs the game on and returns the size of the whole list, earlier waves' gladiators included.
    // Calls add up: 4.4 and then 1.2 looks at the field 5.6 s after the wave began.
    size_t GladiatorsAfter(double seconds) {
        level.Seconds(seconds);
        return gc().gladiators.size();
    }
    test::LevelFixture level{4};
};

struct StageCase {
    const char* name;
    int wave;   // the last finished wave of the game being continued
    int stage;  // the construction picture it shows
};

class ArenaStages : public testing::TestWithParam<StageCase> {};

TEST_P(ArenaStages, AGameContinuedShowsItsStageWithSmokeAndTheBuildingSign) {
    const StageCase& c = GetParam();
    ArenaLevel l(c.wave);
    game::ArenaController& a = l.arena();
    EXPECT_EQ(a.spriteRenderer->sprite, game::Sprite("arena/" + std::to_string(c.stage)));
    EXPECT_EQ(a.Stage(), c.stage);
    ASSERT_NE(a.smoke, nullptr);
    EXPECT_TRUE(a.smoke->ActiveInHierarchy());
    EXPECT_EQ(a.level, 0);

    // Taken before the press, to be compared after it. The 8 s wait is longer than the 7 s an
    // upgrade takes, so a wrongly accepted press would show in the gold and in the level.
    const float gold = l.gc().coins;
    l.level.Teleport(l.ArenaX());
    EXPECT_EQ(a.bSign->Title(), "Arena");
    EXPECT_EQ(a.bSign->Title2(), "  BUILDING...");
    // The sign speaks to the hero although he is not counted as inside. That flag must stay off
    // until the opening, or Build would be answered here.
    EXPECT_FALSE(a.playerInside);
    l.level.Tap(Key::E);
    l.level.Seconds(8);
    EXPECT_EQ(l.gc().coins, gold) << "the game builds it, not the hero";
    EXPECT_EQ(a.level, 0);
    const nlohmann::json r = game::BuildStateReport(l.level.engine)["arena"];
    EXPECT_EQ(r["stage"], c.stage);
    EXPECT_EQ(r["open"], false);
}

// Waves 7 and 8 lie on either side of the first change, while 17 and 37 must still show the
// picture of an earlier change. 44 is the last wave before the opening, so it still shows a
// construction stage.
INSTANTIATE_TEST_SUITE_P(Table, ArenaStages,
                         testing::Values(StageCase{"NewGame", 0, 0}, StageCase{"Wave7", 7, 0},
                                         StageCase{"Wave8", 8, 1}, StageCase{"Wave17", 17, 1},
                                         StageCase{"Wave20", 20, 2}, StageCase{"Wave28", 28, 3},
                                         StageCase{"Wave37", 37, 3}, StageCase{"Wave44", 44, 4}),
                         test::CaseName());

TEST(Arena, EachStageWaveBringsTheNextPicture) {
    ArenaLevel l(7);
    for (int stage = 1; stage <= 4; ++stage) {
        // One below the stage's wave, so that NextWave begins exactly that one and the waves
        // between are skipped. No frame runs before the checks: the picture has to change within
        // the call that starts the wave.
        l.gc().waveC->waveId = game::ArenaController::STAGE_WAVES[stage - 1] - 1;
        l.NextWave();
        EXPECT_EQ(l.arena().spriteRenderer->sprite, game::Sprite("arena/" + std::to_string(stage)));
        EXPECT_TRUE(l.arena().smoke->ActiveInHierarchy());
    }
}

TEST(Arena, OpensInWave45WithTheBuiltSoundTheCrowdAndItsTutorialThenAGladiatorEachWave) {
    ArenaLevel l(44);
    game::ArenaController& a = l.arena();
    l.NextWave();
    EXPECT_EQ(a.level, 1);
    EXPECT_TRUE(a.Open());
    EXPECT_FALSE(a.smoke->ActiveInHierarchy());
    EXPECT_EQ(a.spriteRenderer->sprite, game::Sprite("arena/open/1"));
    EXPECT_EQ(a.tutorialAsked, game::ArenaController::ARENA_TUTORIAL);
    EXPECT_EQ(l.gc().globalSounds->clip, l.gc().globalSoundsArr[0]) << "the built sound";
    EXPECT_TRUE(a.crowd->IsPlaying());
    // Still the 30 gold of a new game: only the hero's upgrades cost anything.
    EXPECT_EQ(l.gc().coins, 30) << "opened for nothing";

    EXPECT_EQ(l.GladiatorsAfter(4.4), 0u);
    EXPECT_EQ(l.GladiatorsAfter(1.2), 1u) << "one, about 5 s after the wave began";
    // This wave starts 5.6 s after the one before, and the first gladiator is still listed. The
    // count therefore stays at 1 until the newcomer makes it 2.
    l.NextWave();
    EXPECT_EQ(l.GladiatorsAfter(4.4), 1u);
    EXPECT_EQ(l.GladiatorsAfter(1.2), 2u) << "and one more every wave";

    l.level.Teleport(l.ArenaX());
    EXPECT_EQ(a.bSign->Title(), "Arena lvl. 1");
    EXPECT_EQ(a.bSign->Title2(), "Upgrade <sprite=0>9\n\n");
}

TEST(Arena, AHeroWaitingAtTheSiteCanRaiseItAsSoonAsItOpens) {
    ArenaLevel l(44);
    // He stands there before the opening and does not move again, so no new entry into the box can
    // set playerInside. The opening itself has to take him in, with tint and sign, before another
    // frame runs.
    l.level.Teleport(l.ArenaX());
    EXPECT_FALSE(l.arena().playerInside);
    l.NextWave();
    EXPECT_TRUE(l.arena().playerInside);
    EXPECT_EQ(l.arena().spriteRenderer->color.b, game::Building::HERO_TINT.b);
    EXPECT_EQ(l.arena().bSign->Title(), "Arena lvl. 1");
    l.level.Tap(Key::E);
    // The first upgrade costs 9: 30 - 9 = 21.
    EXPECT_EQ(l.gc().coins, 21) << "no need to walk off and back";
}

TEST(Arena, AtLevelThreeAWaveBringsThreeGladiatorsAtAboutFiveSixAndAHalfAndEightSeconds) {
    ArenaLevel l(50, 3);
    ASSERT_EQ(l.arena().level, 3);
    l.NextWave();
    EXPECT_EQ(l.GladiatorsAfter(4.45), 0u);
    EXPECT_EQ(l.GladiatorsAfter(1.1), 1u);   // 5.55 s
    EXPECT_EQ(l.GladiatorsAfter(1.5), 2u);   // 7.05 s
    EXPECT_EQ(l.GladiatorsAfter(1.5), 3u);   // 8.55 s
    // 11.55 s into the wave and still three: a wave sends as many as the arena has levels and then
    // stops.
    EXPECT_EQ(l.GladiatorsAfter(3), 3u);
    // The figures in the stands follow the level too. All three still show after three gladiators
    // have walked onto the field, so sending one out does not use up a figure.
    int shownInStands = 0;
    for (engine::GameObject* g : l.arena().gladiatorsFar) shownInStands += g->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shownInStands, 3);
}

TEST(Arena, BuildIsIgnoredWhileTheUpgradeIsBuiltAndTheThirdLevelMaxesIt) {
    ArenaLevel l(50, 1);
    game::ArenaController& a = l.arena();
    l.gc().coins = 30;
    l.level.Teleport(l.ArenaX());
    l.level.Tap(Key::E);
    EXPECT_EQ(l.gc().coins, 21);
    EXPECT_TRUE(a.upgrading);
    // The presses come about 2 s and 4 s into the construction, and the last wait brings the total
    // to 7.5 s, just past its end. Gold would not stop them, as 21 covers the next price of 10.
    l.level.Seconds(2);
    l.level.Tap(Key::E);
    l.level.Seconds(2);
    l.level.Tap(Key::E);
    EXPECT_EQ(l.gc().coins, 21) << "pressed during the 7 s construction";
    EXPECT_EQ(a.level, 2);  // the level it is being raised to
    l.level.Seconds(3.5);
    EXPECT_FALSE(a.upgrading);
    EXPECT_EQ(a.spriteRenderer->sprite, game::Sprite("arena/open/2"));
    // The level controller's own copy has to follow the arena's, since a continued game takes the
    // arena's level from there.
    EXPECT_EQ(l.gc().arenaLvl, 2);
    l.level.Tap(Key::E);
    EXPECT_EQ(l.gc().coins, 11);
    l.level.Seconds(7.5);
    EXPECT_EQ(a.level, 3);
    EXPECT_TRUE(a.maxed);
    EXPECT_EQ(a.bSign->Title(), "Arena");
    EXPECT_EQ(a.bSign->Title2(), "  MAXED");
    // The 11 gold left would pay the last price of 10 again, so it is being maxed that refuses the
    // press, not a lack of gold.
    l.level.Tap(Key::E);
    EXPECT_EQ(l.gc().coins, 11);
}

TEST(Arena, AGameContinuedAfterTheOpeningFindsItOpen) {
    ArenaLevel l(47);  // saved with the arena at 0: it opened while that game was played
    EXPECT_EQ(l.arena().level, 1);
    EXPECT_FALSE(l.arena().smoke->ActiveInHierarchy());
    EXPECT_EQ(l.arena().spriteRenderer->sprite, game::Sprite("arena/open/1"));
    l.NextWave();
    // Only one comes, at level 1: the waves since the opening are not made up for.
    EXPECT_EQ(l.GladiatorsAfter(6), 1u);
}

TEST(Arena, GladiatorsRestoredFromASaveAreListedWithoutTheEntrySound) {
    ArenaLevel l(50, 2);
    game::GladiatorController* g = l.arena().CreateGladiatorOnStart();
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(l.arena().aud1->IsPlaying());
    // Set before the first frames run, as restored values would be. The report must still show 12
    // afterwards, so nothing in those frames may refill the health.
    g->health = 12;
    g->Object().SetPosition(engine::Vec2{100, 0.78f});
    l.level.Frames(2);
    // Exactly one entry: creating the gladiator and letting it start must not list it twice.
    ASSERT_EQ(l.gc().gladiators.size(), 1u);
    const nlohmann::json units = game::BuildStateReport(l.level.engine)["units"];
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0]["kind"], "gladiator");
    EXPECT_EQ(units[0]["health"], 12);
    EXPECT_NE(units[0]["end"], "none");
}

}  // namespace
