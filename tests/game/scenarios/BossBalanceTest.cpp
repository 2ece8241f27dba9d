// The bosses against the villages a player has by their waves: each boss wave, played whole (its
// raiders and its boss) on difficulty 2 against a village built as one would expect by then, ends
// with the boss dead and the kingdom standing; and a boss that reaches the emperor unopposed takes
// a large part of the kingdom's life within a minute.
#include <gtest/gtest.h>

#include "game/allies/Soldier.hpp"
#include "game/buildings/ArcherTowerController.hpp"
#include "game/buildings/WallController.hpp"
#include "game/enemies/bosses/BossController.hpp"
#include "game/scenes/BossSetup.hpp"
#include "game/waves/WaveTimeController.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

// The village by a boss wave: every wall and tower at these levels, and at the gate the boss comes
// to, foot soldiers of a level before the outer wall and archers behind it (the other gate, where
// the wave's raiders may also come, gets the same).
struct Village {
    int wall, tower, soldierLevel, soldiers, archerLevel, archers;
    bool smithies = false;  // the blacksmith, the armory and the mill at their top levels
};

struct BalanceCase {
    const char* name;
    int wave;
    bool winter;
    Village village;
};

constexpr float LEFT_POST = -46.5f, RIGHT_POST = 182.0f, LEFT_RANGE = -43.0f, RIGHT_RANGE = 178.5f;

void Build(test::LevelFixture& level, const Village& v) {
    game::GAMEController& gc = level.Level();
    gc.coins = 100000;
    if (v.smithies) {
        gc.moreSoldiersAttack = 1.35f;
        gc.moreSoldiersDef = 1.3f;
        gc.moreSoldiersHP = 1.3f;
    }
    for (game::WallController* w : gc.walls) w->SetWall(v.wall, -1, true);
    for (game::ArcherTowerController* t : gc.towers) t->SetTower(v.tower, true);
    for (int i = 0; i < 2 * v.soldiers; ++i) {
        const bool left = i % 2 == 0;
        const float step = 0.3f * float(i / 2 % 8);  // a big army stands in ranks of eight
        const float post = left ? LEFT_POST - step : RIGHT_POST + step;
        gc.SetSoldier(v.soldierLevel - 1, post, 0, 2, post);
    }
    for (int i = 0; i < 2 * v.archers; ++i) {
        const bool left = i % 2 == 0;
        const float post = left ? LEFT_RANGE + 0.4f * float(i / 2) : RIGHT_RANGE - 0.4f * float(i / 2);
        gc.SetArcher(v.archerLevel - 1, post, 0, 2, post);
    }
}

class BossBalance : public testing::TestWithParam<BalanceCase> {};

TEST_P(BossBalance, AVillageBuiltForItsWaveBeatsTheBoss) {
    const BalanceCase& c = GetParam();
    test::LevelFixture level(5, c.winter ? "LevelWinter" : "Level");
    game::WaveController& waves = *level.Level().waveC;
    waves.bosses = game::SeasonBossTemplates(c.winter);
    Build(level, c.village);
    level.Seconds(2);
    waves.waveId = c.wave - 1;
    waves.waveT->SkipCountdown();
    engine::Handle<game::BossController> handle;
    bool came = false;
    std::string name = "(none)";
    float bossHealth = 0;
    double t = 0;
    const std::string scene = level.Scene().Name();
    for (; t < 300 && waves.WaveRunning(); t += 1) {
        level.Seconds(1);
        if (level.Scene().Name() != scene) break;  // the kingdom fell
        if (!came)
            if (auto* b = level.Scene().FindObjectOfType<game::BossController>()) {
                handle = b->Object().HandleOf(*b);
                came = true;
                name = b->Profile().name;
            }
        if (game::BossController* boss = handle.Get(); boss && !boss->Dead()) bossHealth = boss->health;
    }
    ASSERT_EQ(level.Scene().Name(), scene) << "the kingdom fell";
    const float life = level.Level().health;
    std::printf("[balance] wave %d %s: over after %.0f s, life %.0f, boss health left %.0f\n", c.wave, name.c_str(), t,
                life, bossHealth);
    ASSERT_TRUE(came);
    EXPECT_FALSE(waves.WaveRunning()) << "the boss still stands after 300 s";
    EXPECT_GT(life, 600);
}

// In winter the raiders are hardened, and the village has the army sixty waves bring: thirty to
// forty level-4 soldiers a gate with the smithies and the mill at their top (a bot's village has
// some 150 soldiers by wave 60 and still loses some games after wave 75).
INSTANTIATE_TEST_SUITE_P(
    Waves, BossBalance,
    testing::Values(BalanceCase{"Wave20Bandit", 20, false, {2, 2, 2, 4, 1, 2}},
                    BalanceCase{"Wave30Archer", 30, false, {3, 2, 2, 5, 1, 3}},
                    BalanceCase{"Wave40DeathKnight", 40, false, {3, 3, 3, 6, 2, 3}},
                    BalanceCase{"Wave50Warlock", 50, false, {4, 3, 3, 6, 2, 4}},
                    BalanceCase{"Wave60Cyclop", 60, true, {4, 4, 4, 30, 2, 4, true}},
                    BalanceCase{"Wave70Necromancer", 70, true, {4, 4, 4, 30, 2, 4, true}},
                    BalanceCase{"Wave80Minotaur", 80, true, {5, 4, 4, 30, 2, 4, true}},
                    BalanceCase{"Wave90Tree", 90, true, {5, 5, 4, 30, 2, 4, true}},
                    BalanceCase{"Wave100Golem", 100, true, {5, 5, 4, 40, 2, 4, true}}),
    [](const auto& i) { return std::string(i.param.name); });

// Unopposed at the emperor, every boss that strikes takes at least a third of the kingdom's life in
// a minute (most of them all of it).
struct ThreatCase {
    const char* name;
    bool winter;
    int bossId;
};
class BossAtTheEmperor : public testing::TestWithParam<ThreatCase> {};

TEST_P(BossAtTheEmperor, TakesMuchOfTheKingdomsLifeInAMinute) {
    const ThreatCase& c = GetParam();
    test::LevelFixture level;
    const game::BossKind kind = game::SeasonBoss(c.winter, c.bossId);
    level.Scene().Instantiate(*game::BossTemplate(kind), {60, 1.8f, 0});
    float life = 1000;
    for (int s = 0; s < 60; ++s) {
        level.Seconds(1);
        if (level.Scene().Name() != "Level") {  // the kingdom fell
            life = 0;
            break;
        }
        life = level.Level().health;
    }
    std::printf("[threat] %s: life %.0f after a minute\n", game::BossArtName(kind), life);
    EXPECT_LT(life, 670);
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossAtTheEmperor,
                         testing::Values(ThreatCase{"Warrior", false, 0}, ThreatCase{"Bandit", false, 1},
                                         ThreatCase{"Archer", false, 2}, ThreatCase{"DeathKnight", false, 3},
                                         ThreatCase{"Warlock", false, 4}, ThreatCase{"Cyclop", true, 5},
                                         ThreatCase{"Minotaur", true, 1}, ThreatCase{"Tree", true, 2},
                                         ThreatCase{"Golem", true, 3}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
