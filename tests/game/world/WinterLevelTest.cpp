// The winter level: the same village and rules as the summer one, in winter dress, with heavy snow
// where the summer has its storms.
#include <gtest/gtest.h>

#include <string>

#include "game/buildings/HouseController.hpp"
#include "game/level/StateReport.hpp"
#include "game/world/weather/SnowController.hpp"
#include "tests/game/waves/WaveFixture.hpp"

namespace {

nlohmann::json ReportOf(const char* scene, const char* key) {
    test::LevelFixture level(5, scene);
    level.Frames(2);
    return game::BuildStateReport(level.engine)[key];
}

TEST(WinterLevel, HasTheSameBuildingsAtTheSamePlacesAndTheSameTowers) {
    const nlohmann::json summer = ReportOf("Level", "buildings"), winter = ReportOf("LevelWinter", "buildings");
    // Two empty or null entries would compare equal too, so the comparison means something only
    // once the summer list is known to hold buildings.
    ASSERT_FALSE(summer.empty());
    EXPECT_EQ(summer, winter);
    EXPECT_EQ(ReportOf("Level", "towers"), ReportOf("LevelWinter", "towers"));
}

TEST(WinterLevel, TheReportTellsTheSeason) {
    EXPECT_EQ(ReportOf("Level", "season"), "summer");
    EXPECT_EQ(ReportOf("LevelWinter", "season"), "winter");
    EXPECT_EQ(ReportOf("LevelWinter", "weather"), "none");
}

// Every level and damage stage of the walls, and every house, wears its winter dress in winter,
// and only there.
TEST(WinterLevel, BuildingsWearTheirWinterPicturesOnlyInWinter) {
    for (const char* scene : {"Level", "LevelWinter"}) {
        const bool winter = std::string(scene) == "LevelWinter";
        test::LevelFixture level(5, scene);
        const auto& art = game::Assets().art;
        // Finds a picture's name by going through the atlas until a name leads to the same frame
        // pointer, then tests whether that name begins with "winter/". A frame found under no name
        // counts as not dressed.
        const auto dressed = [&](const engine::SpriteFrame* f) {
            for (const std::string& name : art.atlas.Names())
                if (art.FindSprite(name) == f) return name.rfind("winter/", 0) == 0;
            return false;
        };
        for (int i = 0; i < 4; ++i) {
            const auto& wall = level.Wall(i);
            for (const auto* list : {&wall.wallSprites, &wall.damage1Sprites, &wall.damage2Sprites, &wall.damage3Sprites})
                for (const engine::SpriteFrame* f : *list) {
                    ASSERT_NE(f, nullptr) << scene;
                    EXPECT_EQ(dressed(f), winter) << scene << " wall " << i;
                }
        }
        for (const game::HouseController* house : level.Level().houses)
            for (const engine::SpriteFrame* f : house->housesSprites) EXPECT_EQ(dressed(f), winter) << scene;
    }
}

// A boss stand-in that brings its weather as it comes and ends it as it dies, as the bosses do.
class WeatherBoss final : public engine::Behaviour {
public:
    bool snow = false;
    void OnCreate() override {
        // `snow` is read here, but the recipe sets it only after Add has returned, so the snow
        // hooks are chosen only if creation runs later than that assignment.
        if (auto* gc = GetScene().FindObjectOfType<game::GAMEController>()) snow ? gc->StartHeavySnow() : gc->StartRain();
    }
    // Called by the test itself, not by damage. The weather is stopped first, then the object
    // leaves the scene, and last the wave controller is told that an enemy is gone.
    void Die() {
        if (auto* gc = GetScene().FindObjectOfType<game::GAMEController>()) snow ? gc->StopHeavySnow() : gc->StopRain();
        GetScene().Remove(Object());
        if (auto* w = GetScene().FindObjectOfType<game::WaveController>()) w->DestroyEnemy();
    }
};

struct BossCase {
    const char* name;
    const char* scene;
    int wave;
    bool snow;
    const char* weather;
};
class BossWeatherWave : public testing::TestWithParam<BossCase> {};

TEST_P(BossWeatherWave, TheBossBringsItsWeatherForTheFightAndTakesItWithItsDeath) {
    const BossCase& c = GetParam();
    test::WaveFixture level(5, c.scene);
    auto& waves = level.Waves();
    for (auto& b : waves.bosses)
        b = engine::MakeRecipe<bool>("WeatherBoss", c.snow,
                                     [](engine::GameObject& o, const bool& snow) { o.Add<WeatherBoss>().snow = snow; });
    level.StartWave(c.wave);
    level.Seconds(6);  // the boss has come (1 to 5 s)
    WeatherBoss* boss = level.Scene().FindObjectOfType<WeatherBoss>();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(game::BuildStateReport(level.engine)["weather"], c.weather);
    level.Seconds(20);
    EXPECT_EQ(game::BuildStateReport(level.engine)["weather"], c.weather) << "for as long as the fight lasts";
    boss->Die();
    level.Frames(2);
    EXPECT_EQ(game::BuildStateReport(level.engine)["weather"], "none");
    // Twelve seconds outlast the roughly 11 that a stopped storm or snowfall takes to disappear,
    // so the report is checked after the fade as well.
    level.Seconds(12);
    EXPECT_EQ(game::BuildStateReport(level.engine)["weather"], "none");
}

INSTANTIATE_TEST_SUITE_P(Table, BossWeatherWave,
                         testing::Values(BossCase{"RainBossAtWave10", "Level", 10, false, "rain"},
                                         BossCase{"SnowBossAtWave60InWinter", "LevelWinter", 60, true, "snow"},
                                         BossCase{"RainBossAtWave80InWinter", "LevelWinter", 80, false, "snow"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
