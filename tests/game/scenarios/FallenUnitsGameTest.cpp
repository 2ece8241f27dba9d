// A whole game in which the kingdom's only archer falls while the healer tent's healer looks for
// the wounded: it used to read the freed archer (a crash in a Release build, about 340 s in).
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessRunner.hpp"
#include "game/level/StateReport.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

// The report agrees with itself: what the counters say is what the unit list holds, all alive.
void ExpectTheReportConsistent(const nlohmann::json& r, double at) {
    int infantry = 0, archers = 0, ballistas = 0;
    for (const auto& u : r["units"]) {
        EXPECT_GT(u["health"].get<float>(), 0) << at;
        infantry += u["kind"] == "infantry";
        archers += u["kind"] == "archer";
        ballistas += u["kind"] == "ballista";
    }
    EXPECT_EQ(r["counters"]["infantries"], infantry) << at;
    EXPECT_EQ(r["counters"]["archers"], archers) << at;
    EXPECT_EQ(r["counters"]["ballistas"], ballistas) << at;
}

TEST(FallenUnitsGame, TheArcherFallsByTheHealerTentAndTheGameGoesOn) {
    test::LevelFixture level(3, "Level", test::LevelFixture::WITH_TUTORIALS);
    level.runtime.script = engine::InputScript::Load(std::string(HTV_SOURCE_DIR) +
                                                     "/scripts/examples/archer-falls-by-the-healer.txt");
    ASSERT_TRUE(level.runtime.script.has_value());
    bool archerSeen = false;
    for (double at = 30; at <= 600; at += 30) {
        level.RunGame(30);
        const nlohmann::json r = game::BuildStateReport(level.engine);
        if (r["scene"] != "Level") break;  // the kingdom may fall; the run goes on in the next scene
        ExpectTheReportConsistent(r, at);
        archerSeen = archerSeen || r["counters"]["archers"] == 1;
    }
    EXPECT_TRUE(archerSeen) << "the script trains its archer";
}

}  // namespace
