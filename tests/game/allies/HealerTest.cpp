#include <gtest/gtest.h>

#include <cmath>

#include "game/allies/HealerController.hpp"
#include "game/allies/Soldier.hpp"
#include "tests/game/allies/VillageFixture.hpp"

namespace {

using game::HealerController;
using game::Soldier;

class HealerTest : public testing::Test {
protected:
    // A foot soldier from the barracks' template, standing guard at `x`, `missing` points down.
    Soldier& Unit(float x, float missing, int action = 2) {
        auto& gc = level.Level();
        engine::GameObject& o = level.Scene().Instantiate(*gc.soldierTypes[0], {x, 0.78f, 0});
        Soldier& s = o.Get<Soldier>();
        s.action = action;
        s.maxHealth = 40;
        s.health = 40 - missing;
        gc.AddInfantry(&s);
        return s;
    }
    // A healer from the tent's first level; its first look for work comes 10 s later.
    HealerController& Healer() {
        level.Tent().SetHealerHouse(1, false);
        level.Frames(1);
        return *level.Scene().FindObjectOfType<HealerController>();
    }
    float TentX() { return level.X(level.Tent()); }

    test::VillageFixture level;
};

TEST_F(HealerTest, TenMissingPointsTakeFifteenTicks) {
    Soldier& unit = Unit(TentX() + 3, 10);
    HealerController& healer = Healer();
    std::vector<double> ticks;
    float before = unit.health;
    for (int i = 0; i < 60 * 40; ++i) {
        level.Frames(1);
        if (unit.health != before) {
            ticks.push_back(level.engine.GetTime().GameTime());
            before = unit.health;
        }
    }
    // 14 x 0.68 = 9.52 leaves it short; the 15th tops it up.
    EXPECT_EQ(ticks.size(), 15u);
    EXPECT_EQ(unit.health, unit.maxHealth);
    // One tick a healRate at most; a tick that finds the unit beyond a newly drawn reach is lost
    // while the healer steps closer.
    for (size_t i = 1; i < ticks.size(); ++i) {
        EXPECT_GE(ticks[i] - ticks[i - 1], 1.0 - 1e-6) << i;
        EXPECT_LT(ticks[i] - ticks[i - 1], 3.1) << i;
    }
    EXPECT_FALSE(healer.startAction);
    EXPECT_FALSE(healer.healing);
    EXPECT_NE(healer.randomNum, 0);  // a job-done voice was played
    EXPECT_FALSE(healer.anim->GetBool("healing"));
    EXPECT_LT(std::abs(level.X(healer) - level.X(unit)), 1.3f);
}

TEST_F(HealerTest, AUnitThatDiesWhileHealedEndsTheJobAtTheNextTick) {
    Soldier& unit = Unit(TentX() + 2, 10);
    HealerController& healer = Healer();
    level.Seconds(10 + 4 + 3);  // the search, the walk and a few ticks
    ASSERT_TRUE(healer.startAction);
    ASSERT_GT(unit.health, 30);
    unit.TakeDamage2(1000);
    ASSERT_EQ(unit.health, 0);
    level.Seconds(1.1);
    EXPECT_FALSE(healer.startAction);
    EXPECT_EQ(unit.health, 0);
    EXPECT_NE(healer.randomNum, 0);
}

TEST_F(HealerTest, WithNobodyWoundedItStaysIdleAndLooksAgainTenSecondsLater) {
    HealerController& healer = Healer();
    const float home = level.X(healer);
    level.Seconds(10.5);
    EXPECT_FALSE(healer.startAction);
    Soldier& unit = Unit(TentX() + 4, 5);
    level.Seconds(9.0);
    EXPECT_FALSE(healer.gotoSoldier);
    EXPECT_EQ(level.X(healer), home);
    level.Seconds(1.0);
    EXPECT_TRUE(healer.startAction);
    EXPECT_TRUE(healer.gotoSoldier);
    EXPECT_EQ(healer.soldier.Get(), &unit);
}

TEST_F(HealerTest, AUnitOnTheMoveIsFollowedButHealedOnlyOnceItStands) {
    Soldier& unit = Unit(TentX() + 1.5f, 8, /*action=*/1);
    unit.destination = {TentX() - 25, 0.78f, 0};  // a far post, at the healer's own pace
    HealerController& healer = Healer();
    level.Seconds(16);
    EXPECT_TRUE(healer.startAction);
    EXPECT_TRUE(healer.gotoSoldier);
    EXPECT_LT(level.X(healer), TentX() - 1);  // it went after the unit
    EXPECT_EQ(unit.health, 32);
    unit.action = 2;
    for (int i = 0; i < 60 * 40 && std::abs(level.X(healer) - level.X(unit)) > 1.3f; ++i) level.Frames(1);
    EXPECT_EQ(unit.health, 32);
    level.Seconds(4);
    EXPECT_GT(unit.health, 32);
}

TEST_F(HealerTest, AWoundedFootSoldierComesBeforeAWoundedArcher) {
    auto& gc = level.Level();
    engine::GameObject& a = level.Scene().Instantiate(*gc.archerTypes[0], {TentX() - 3, 0.82f, 0});
    Soldier& archer = a.Get<Soldier>();
    archer.action = 2;
    archer.health = archer.maxHealth - 5;
    gc.AddArcher(&archer);
    Soldier& unit = Unit(TentX() + 3, 5);
    HealerController& healer = Healer();
    level.Seconds(10.2);
    EXPECT_EQ(healer.soldier.Get(), &unit);
}

}  // namespace
