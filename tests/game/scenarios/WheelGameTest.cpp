// The fortune wheel in a whole scripted game: the ten-wave example played with the wheel forced to
// the arrow rain, as `NAGRADA 0` in settings.txt would.
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessRunner.hpp"
#include "game/level/StateReport.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

nlohmann::json PlayForced(int sector, double seconds, uint64_t seed) {
    test::LevelFixture level(seed, "Level", test::LevelFixture::WITH_TUTORIALS);
    level.settings.SetInt("NAGRADA", sector);
    level.runtime.script = engine::InputScript::Load(std::string(HTV_SOURCE_DIR) +
                                                     "/scripts/examples/ten-waves-with-towers-and-archers.txt");
    EXPECT_TRUE(level.runtime.script.has_value());
    level.RunGame(seconds);  // the arrow rain's page comes up 4.2 s after the wheel, and is read
    return game::BuildStateReport(level.engine);
}

class ForcedWheelGame : public testing::TestWithParam<uint64_t> {};

TEST_P(ForcedWheelGame, WaveNineEndsWithTheWheelWhichGivesTheArrowRainThenTheCountdownAndWaveTen) {
    const nlohmann::json atCountdown = PlayForced(0, 700, GetParam());
    ASSERT_EQ(atCountdown["scene"], "Level");
    EXPECT_EQ(atCountdown["wave"], 9);
    EXPECT_EQ(atCountdown["wheel"]["shown"], false);
    EXPECT_EQ(atCountdown["wheel"]["spins"], 1);
    EXPECT_EQ(atCountdown["wheel"]["sector"], 0);
    EXPECT_EQ(atCountdown["wheel"]["prize"], "Arrow rain");
    EXPECT_EQ(atCountdown["bonuses"]["arrowRain"], 1);
    EXPECT_EQ(atCountdown["bonuses"]["panel"]["lights"][2], true);
    EXPECT_EQ(atCountdown["betweenWaves"], true);
    EXPECT_TRUE(atCountdown["countdown"].is_number());
    EXPECT_EQ(atCountdown["hero"]["paused"], false);

    const nlohmann::json atWaveTen = PlayForced(0, 745, GetParam());
    EXPECT_EQ(atWaveTen["wave"], 10);
    EXPECT_EQ(atWaveTen["betweenWaves"], false);
    EXPECT_EQ(atWaveTen["bonuses"]["arrowRain"], 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ForcedWheelGame, testing::Values(3u, 8u),
                         [](const auto& i) { return "Seed" + std::to_string(i.param); });

}  // namespace
