// A game saved after wave 44 goes on: wave 45 opens the arena, a gladiator marches to an end of the
// village and fights what comes; the dog won on the wheel bites raiders down and is back every wave;
// the arena's level, the gladiators, the dog's level and the kid archers come back from a save.
#include <gtest/gtest.h>

#include "game/allies/DogController.hpp"
#include "game/allies/GladiatorController.hpp"
#include "game/buildings/ArenaController.hpp"
#include "game/level/StateReport.hpp"
#include "game/save/LevelSave.hpp"
#include "game/save/SaveFiles.hpp"
#include "tests/game/save/SavedLevel.hpp"

namespace {

using game::GameData;

GameData Wave44(int arenaLvl, int dog) {
    GameData d;
    d.wave = 44;
    d.waveReached = 45;
    d.life = 1000;
    d.coins = 60;
    d.diffic = 2;
    d.arenalvl = arenaLvl;
    d.bonusDog = dog;
    return d;
}

struct SavedGame {
    explicit SavedGame(const GameData& d) {
        std::string error;
        EXPECT_TRUE(game::WriteGameDataFile(game::SlotPath(folder.Path(), 1, 0), d, &error)) << error;
    }
    game::GAMEController& Start() { return saved.Start(1); }
    nlohmann::json Report() { return game::BuildStateReport(saved.level.engine); }
    test::TempFolder folder;
    test::SavedLevel saved{folder.Path()};
};

TEST(ArenaSavedGame, AfterWave44TheArenaOpensAndItsGladiatorMarchesToAnEndAndFights) {
    SavedGame g(Wave44(0, 0));
    game::GAMEController& gc = g.Start();
    ASSERT_EQ(gc.waveC->waveId, 44);
    EXPECT_EQ(g.Report()["arena"]["stage"], 4);
    gc.waveC->SetNextWave();
    EXPECT_EQ(g.Report()["arena"]["open"], true);
    EXPECT_EQ(g.Report()["arena"]["tutorialAsked"], 10);
    g.saved.level.Seconds(6);
    nlohmann::json units = g.Report()["units"];
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0]["kind"], "gladiator");
    EXPECT_EQ(units[0]["action"], 1);
    const std::string end = units[0]["end"];
    ASSERT_TRUE(end == "left" || end == "right");
    const float post = units[0]["post"];
    EXPECT_TRUE(end == "left" ? post < -45.5f : post > 181);
    // Wave 45's raiders come from both sides; the gladiator meets some on its way.
    auto* glad = dynamic_cast<game::GladiatorController*>(gc.gladiators[0]);
    ASSERT_NE(glad, nullptr);
    const engine::Handle<game::GladiatorController> handle = glad->Object().HandleOf(*glad);
    bool fought = false;
    for (int i = 0; i < 60 * 90 && !fought && handle.Get(); ++i) {
        g.saved.level.Frames(1);
        if (const game::GladiatorController* gl = handle.Get()) fought = gl->action == 3 && gl->fightEnemy.Get();
    }
    EXPECT_TRUE(fought);
}

TEST(ArenaSavedGame, TheDogWonOnTheWheelBitesARaiderDownAndIsBackAtTheNextWave) {
    GameData d = Wave44(0, 2);
    d.wave = 3;
    d.waveReached = 4;
    SavedGame g(d);
    game::GAMEController& gc = g.Start();
    g.saved.level.Frames(2);
    EXPECT_EQ(g.Report()["dog"]["shown"], true);
    EXPECT_EQ(g.Report()["dog"]["level"], 2);
    // The hero waits by the left outer wall, where wave 4 comes in; the dog roams beside him.
    g.saved.level.Teleport(-48);
    g.saved.level.Seconds(8);
    gc.waveC->SetNextWave();
    bool charged = false;
    for (int i = 0; i < 60 * 40 && gc.kills.Of(game::KillSource::Dog) == 0; ++i) {
        g.saved.level.Frames(1);
        charged = charged || g.Report()["dog"]["action"] == "charge";
        if (gc.dog.Get()->dead) break;
    }
    EXPECT_TRUE(charged);
    EXPECT_GE(gc.kills.Of(game::KillSource::Dog), 1) << "a raider killed by its bite";
    gc.dog.Get()->TakeDamage(100000);
    EXPECT_EQ(g.Report()["dog"]["alive"], false);
    gc.waveC->SetNextWave();
    EXPECT_EQ(g.Report()["dog"]["alive"], true);
    EXPECT_EQ(g.Report()["dog"]["health"], 85);
}

TEST(ArenaSavedGame, TheArenaLevelGladiatorsDogAndKidsGoIntoTheSaveAndComeBack) {
    SavedGame g(Wave44(2, 3));
    game::GAMEController& gc = g.Start();
    EXPECT_EQ(gc.arena->level, 2);
    EXPECT_EQ(gc.arena->spriteRenderer->sprite, game::Sprite("arena/open/2"));
    gc.arena->CreateGladiatorOnField();
    gc.arena->CreateGladiatorOnField();
    gc.gladiators[0]->health = 33;
    gc.kidArchers = 3;
    g.saved.level.Seconds(2);
    const GameData saved = game::GatherKingdom(gc);
    EXPECT_EQ(saved.arenalvl, 2);
    EXPECT_EQ(saved.bonusDog, 3);
    EXPECT_EQ(saved.kids, 3);

    SavedGame again(saved);
    game::GAMEController& back = again.Start();
    again.saved.level.Frames(2);
    EXPECT_EQ(back.arena->level, 2);
    ASSERT_EQ(back.gladiators.size(), 2u);
    EXPECT_EQ(back.gladiators[0]->health, 33);
    EXPECT_EQ(again.Report()["dog"]["level"], 3);
    EXPECT_FLOAT_EQ(back.dog.Get()->damage, 1.3f * 8);
    EXPECT_EQ(again.Report()["kidArchers"], 3);
}

}  // namespace
