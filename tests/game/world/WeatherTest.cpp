// The bosses' weather, seen as a player would: the darkened sky, the rain and the strikes of the
// summer storm, the heavy snow of winter, and the wind's gusts.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/gfx/Particles.hpp"
#include "game/level/StateReport.hpp"
#include "game/world/weather/LightCont.hpp"
#include "game/world/weather/RainController.hpp"
#include "game/world/weather/SnowController.hpp"
#include "game/world/weather/SnowWind.hpp"
#include "tests/game/waves/WaveFixture.hpp"

namespace {

using game::RainController;
using game::SnowController;

// Plays whole levels frame by frame, calls the level controller's start and stop hooks, and checks
// the state report, the weather objects and their particles at chosen times. The fixture looks
// those objects up anew on each call, so a removed one shows as null instead of a stale pointer.
// Order matters in the tests: a hook is called, time is stepped, then the slow part of the effect
// is read, while the report is expected to change at once on a stop.
class Weather : public test::WaveFixture {
public:
    explicit Weather(const char* scene = "Level") : test::WaveFixture(5, scene) { Frames(1); }
    RainController* Rain() { return Level().rain.Get(); }
    SnowController* Snow() { return Level().snow2.Get(); }
    engine::GameObject* Bolt() { return Rain() ? Rain()->lightening1.Get() : nullptr; }
    std::string Report(const char* key) { return game::BuildStateReport(engine)[key].get<std::string>(); }
    // Adds up the rates the emitters are set to, not the drops in the air, so it can read 0 while
    // the last drops still fall. Rain() must not be null here.
    float RainRate() {
        float rate = 0;
        for (engine::ParticleSystem* d : Rain()->drops) rate += d->emissionRate;
        return rate;
    }
    // Runs until a strike shows (at most `seconds`) and tells the game time of that frame.
    std::optional<double> FirstStrikeWithin(double seconds) {
        // Adding 0.5 rounds to the nearest frame instead of cutting off: 12 seconds at 60 frames a
        // second are 720 steps. Without a strike the whole span is played, so callers also use
        // this to pass time.
        for (int i = 0; i < int(seconds / FRAME + 0.5); ++i) {
            Frames(1);
            if (Bolt() && Bolt()->ActiveInHierarchy()) return engine.GetTime().GameTime();
        }
        return std::nullopt;
    }
    double Now() { return engine.GetTime().GameTime(); }
};

TEST(StormTest, ABossDeadWithinTenSecondsTakesTheStormAwayBeforeItsFirstLightning) {
    Weather level;
    level.Level().StartRain();
    EXPECT_FALSE(level.FirstStrikeWithin(5).has_value());
    EXPECT_EQ(level.Report("weather"), "rain");
    level.Level().StopRain();
    EXPECT_EQ(level.Report("weather"), "none");
    // Thirty seconds reach far past the stopped storm's tenth second, so a strike still pending
    // from it would show here.
    EXPECT_FALSE(level.FirstStrikeWithin(30).has_value());
    EXPECT_FALSE(level.Rain()->Object().ActiveInHierarchy());
}

TEST(StormTest, TheSkyDarkensTheRainBuildsUpAndLightningStrikesNearTheHeroAfterTenSeconds) {
    Weather level;
    const double start = level.Now();
    level.Level().StartRain();
    level.Seconds(2);
    const float earlyDark = level.Rain()->Darkness();
    EXPECT_GT(earlyDark, 0.0f);
    EXPECT_EQ(level.RainRate(), 0.0f) << "no rain yet in the first seconds";
    const std::optional<double> strike = level.FirstStrikeWithin(12);
    ASSERT_TRUE(strike.has_value());
    // The search runs from 2 to 14 seconds into the storm, so it is these bounds that pin the
    // strike to between 10 and 11.5 seconds after the start.
    EXPECT_GT(*strike - start, 10.0);
    EXPECT_LT(*strike - start, 11.5);
    EXPECT_FLOAT_EQ(level.Rain()->Darkness(), 1.0f);
    EXPECT_GT(level.RainRate(), 300.0f);
    const float hero = level.Hero().Object().Position().x;
    EXPECT_LE(std::abs(level.Bolt()->Position().x - hero), RainController::LIGHTNING_REACH);
    // The strike is over within half a second: the bolt hides itself and the flash is gone.
    level.Seconds(1);
    EXPECT_FALSE(level.Bolt()->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(level.Bolt()->Get<game::LightCont>().flash->color.a, 0.0f);
}

TEST(StormTest, RainEndsAtTheStopFadesAndIsGoneElevenSecondsLater) {
    Weather level;
    level.Level().StartRain();
    level.Seconds(20);
    level.Level().StopRain();
    level.Seconds(2.5);
    EXPECT_EQ(level.RainRate(), 0.0f);
    // The search doubles as a time step: 2.5 + 8 puts the next checks 10.5 seconds after the stop,
    // with the storm still active, and one more second, at 11.5, finds it hidden.
    EXPECT_FALSE(level.FirstStrikeWithin(8).has_value());
    EXPECT_TRUE(level.Rain()->Object().ActiveInHierarchy()) << "the last drops and the clearing sky are still seen";
    EXPECT_LT(level.Rain()->Darkness(), 0.1f);
    level.Seconds(1);
    EXPECT_FALSE(level.Rain()->Object().ActiveInHierarchy());
    EXPECT_EQ(level.Report("weather"), "none");
}

// The cases differ in what the first storm leaves behind: it is still fading (3 seconds after its
// stop), already hidden (15, past the 11 it takes), or was cut off at 4 seconds with its first
// strike still ahead.
struct RestartCase {
    const char* name;
    double stormSeconds, pauseSeconds;  // how long the first storm ran, and the time from its stop to the next
};
class NewStorm : public testing::TestWithParam<RestartCase> {};

TEST_P(NewStorm, StartsFromItsBeginning) {
    Weather level;
    level.Level().StartRain();
    level.Seconds(GetParam().stormSeconds);
    level.Level().StopRain();
    level.Seconds(GetParam().pauseSeconds);
    const double start = level.Now();
    level.Level().StartRain();
    level.Frames(2);
    EXPECT_EQ(level.Rain()->anim->CurrentState(), "Build");
    EXPECT_LT(level.Rain()->Darkness(), 0.05f);
    EXPECT_EQ(level.Report("weather"), "rain");
    const std::optional<double> strike = level.FirstStrikeWithin(12);
    ASSERT_TRUE(strike.has_value());
    // In the case of 4 and 2 seconds, a strike carried over from the old storm's tenth second
    // would come only 4 seconds into the new one.
    EXPECT_GT(*strike - start, 10.0) << "the old storm's lightning must not carry over";
    // The old storm's hiding is called off: the new one goes on past it.
    level.Seconds(15);
    // After a pause of 3 seconds the old storm's hiding would fall due about 8 seconds into the
    // new one; this check comes more than 25 seconds in.
    EXPECT_TRUE(level.Rain()->Raining());
}

INSTANTIATE_TEST_SUITE_P(Table, NewStorm,
                         testing::Values(RestartCase{"WhileTheLastOneFades", 25, 3},
                                         RestartCase{"AfterTheLastOneIsGone", 25, 15},
                                         RestartCase{"AfterOneStoppedBeforeItsLightning", 4, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StormTest, AStartedStormWithoutAStopGoesOnStriking) {
    Weather level;
    level.Level().StartRain();
    level.Seconds(11);
    int strikes = 0;
    bool was = false;
    for (int i = 0; i < int(40 / test::LevelFixture::FRAME); ++i) {
        level.Frames(1);
        const bool now = level.Bolt()->ActiveInHierarchy();
        // Only the change from hidden to shown counts, or a bolt seen for several frames would be
        // several strikes.
        strikes += now && !was ? 1 : 0;
        was = now;
    }
    // Forty seconds hold five such spans, so about ten strikes; 8 leaves room for where the window
    // cuts the rhythm.
    EXPECT_GE(strikes, 8);  // two in every eight seconds
    EXPECT_EQ(level.Report("weather"), "rain");
}

TEST(SnowTest, HeavySnowFallsUntilItsStopAndRaisesTheWindsTint) {
    Weather level("LevelWinter");
    ASSERT_NE(level.Snow(), nullptr);
    EXPECT_EQ(level.Rain(), nullptr) << "winter has no thunderstorm";
    EXPECT_FLOAT_EQ(level.Level().windMat->GetColor("_TintColor").a, 0.2f);
    level.Level().StartHeavySnow();
    level.Seconds(6);
    EXPECT_EQ(level.Report("weather"), "snow");
    EXPECT_FLOAT_EQ(level.Snow()->Strength(), 1.0f);
    EXPECT_GT(level.Snow()->flakes.back()->ParticleCount(), 20u);
    EXPECT_FLOAT_EQ(level.Level().windMat->GetColor("_TintColor").a, 0.5f);
    level.Level().StopHeavySnow();
    // No frame runs between the stop and the next two checks: report and tint change within the
    // call, while the snow object stays active for about 11 seconds more.
    EXPECT_EQ(level.Report("weather"), "none");
    EXPECT_FLOAT_EQ(level.Level().windMat->GetColor("_TintColor").a, 0.2f);
    level.Seconds(10.5);
    EXPECT_TRUE(level.Snow()->Object().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(level.Snow()->Strength(), 0.0f);
    level.Seconds(1);
    EXPECT_FALSE(level.Snow()->Object().ActiveInHierarchy());
}

// `snowBoss` picks the pair of hooks and `during` is the report expected from them, so a snow boss
// in "Level" expects "rain".
struct SeasonCase {
    const char* name;
    const char* scene;
    bool snowBoss;
    const char* during;
};
class BossWeather : public testing::TestWithParam<SeasonCase> {};

// Each level has its own storm: a boss of the other kind gets the level's.
TEST_P(BossWeather, EachBossBringsTheLevelsStormAndItsDeathEndsIt) {
    const SeasonCase& c = GetParam();
    Weather level(c.scene);
    auto& gc = level.Level();
    c.snowBoss ? gc.StartHeavySnow() : gc.StartRain();
    level.Seconds(3);
    EXPECT_EQ(level.Report("weather"), c.during);
    c.snowBoss ? gc.StopHeavySnow() : gc.StopRain();
    EXPECT_EQ(level.Report("weather"), "none");
}

INSTANTIATE_TEST_SUITE_P(Table, BossWeather,
                         testing::Values(SeasonCase{"RainBossInSummer", "Level", false, "rain"},
                                         SeasonCase{"SnowBossInSummer", "Level", true, "rain"},
                                         SeasonCase{"SnowBossInWinter", "LevelWinter", true, "snow"},
                                         SeasonCase{"RainBossInWinter", "LevelWinter", false, "snow"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindTest, GustsOneSecondInAndThenEveryFifteenSeconds) {
    for (const char* scene : {"Level", "LevelWinter"}) {
        test::LevelFixture level(5, scene);
        auto* wind = level.Scene().FindObjectOfType<game::SnowWind>();
        ASSERT_NE(wind, nullptr) << scene;
        std::vector<double> starts;
        bool was = false;
        for (int i = 0; i < int(50 / test::LevelFixture::FRAME); ++i) {
            level.Frames(1);
            const bool now = wind->Blowing();
            if (now && !was) starts.push_back(level.engine.GetTime().GameTime());
            was = now;
        }
        // Gusts at 1, 16, 31 and 46 seconds fit into the 50 played and the next, at 61, does not,
        // hence exactly four. The tolerance of 0.05 is three frames.
        ASSERT_EQ(starts.size(), 4u) << scene;
        for (size_t g = 0; g < starts.size(); ++g) EXPECT_NEAR(starts[g], 1 + 15.0 * double(g), 0.05) << scene;
        // A gust is over well before the next one.
        EXPECT_FALSE(wind->Blowing());
    }
}

// The weather objects can be removed: the level controller's hooks then do nothing, and the
// storm's own references to its bolt and flash say "gone".
TEST(WeatherRemoval, RemovedWeatherLeavesTheHooksHarmless) {
    Weather level;
    level.Level().StartRain();
    level.Seconds(12);
    engine::GameObject* bolt = level.Bolt();
    ASSERT_NE(bolt, nullptr);
    level.Scene().Remove(*bolt);
    level.Seconds(9);  // strikes fall meanwhile: without their bolt they are skipped
    EXPECT_FALSE(level.Rain()->lightening1);
    level.Scene().Remove(level.Rain()->Object());
    level.Frames(2);
    EXPECT_EQ(level.Rain(), nullptr);
    // In this scene the snow hooks lead to the rain as well, so all four calls meet the removed
    // storm.
    level.Level().StartRain();
    level.Level().StopRain();
    level.Level().StartHeavySnow();
    level.Level().StopHeavySnow();
    level.Seconds(15);
    EXPECT_EQ(level.Report("weather"), "none");
}

TEST(WeatherRemoval, ARemovedFlashStillLetsTheStrikeEnd) {
    Weather level;
    level.Level().StartRain();
    level.Seconds(9);
    // The flash goes at 9 seconds, before the first strike at 10 or later, so that strike runs
    // without it from its beginning.
    level.Scene().Remove(level.Rain()->Object().Child("Flash"));
    EXPECT_TRUE(level.FirstStrikeWithin(3).has_value());
    level.Seconds(1);
    EXPECT_FALSE(level.Bolt()->ActiveInHierarchy()) << "the strike still ends";
    EXPECT_FALSE(level.Bolt()->Get<game::LightCont>().flash);
}

TEST(WeatherRemoval, ARemovedSnowfallLeavesTheHooksHarmless) {
    Weather level("LevelWinter");
    level.Level().StartHeavySnow();
    level.Seconds(2);
    level.Scene().Remove(level.Snow()->Object());
    level.Frames(2);
    EXPECT_EQ(level.Snow(), nullptr);
    // The stop meets a snowfall removed while it was running; in winter the rain hooks lead to the
    // same object, so they meet its absence too.
    level.Level().StopHeavySnow();
    level.Level().StartRain();
    level.Level().StopRain();
    level.Seconds(12);
    EXPECT_EQ(level.Report("weather"), "none");
}

}  // namespace
