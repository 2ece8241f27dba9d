// The example script that goes in by keys alone, from the game's first scene to the first wave won,
// played step by step with the report read between its lines.
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessRunner.hpp"
#include "game/level/StateReport.hpp"
#include "game/scenes/Scenes.hpp"
#include "tests/game/frontend/SlotScreenFixture.hpp"

namespace {

TEST(FrontEndScript, FromTheLogoThroughTheMenusTheOpeningPagesAndTheBookToTheFirstWaveWon) {
    test::SlotScreen s;
    s.runtime.script =
        engine::InputScript::Load(std::string(HTV_SOURCE_DIR) + "/scripts/examples/front-end-to-wave-1.txt");
    ASSERT_TRUE(s.runtime.script.has_value());
    s.engine.LoadScene(game::FirstScene());
    struct Step {
        double at;  // seconds of the script's clock (real time: the pages and the book stop game time)
        const char* scene;
        const char* what;  // the report's key looked at
        nlohmann::json value;
    };
    const Step steps[] = {{2, "Intro", "panel", "logo"},
                          {9, "MainMenu", "focus", "Play"},
                          {10.8, "LoadLevel", "panel", "difficulty"},
                          {12.0, "Level", "tutorial", 0},
                          {12.1, "Level", "tutorial", 1},
                          {12.2, "Level", "tutorial", 2},
                          {12.3, "Level", "tutorial", 3},
                          {12.4, "Level", "tutorial", 4},
                          {12.6, "Level", "tutorial", nullptr},
                          {27.5, "Level", "encyclopedia", 4},
                          {28.5, "Level", "encyclopedia", nullptr},
                          {100, "Level", "betweenWaves", false},
                          {150, "Level", "betweenWaves", true}};
    for (const Step& step : steps) {
        while (s.engine.GetTime().UnscaledTime() < step.at) s.engine.RunFrame(engine::HEADLESS_FRAME);
        const nlohmann::json r = game::BuildStateReport(s.engine);
        ASSERT_EQ(r["scene"], step.scene) << step.at;
        const std::string key = step.what;
        const nlohmann::json got = key == "panel" || key == "focus" ? r["menu"][key] : r[key];
        EXPECT_EQ(got, step.value) << step.at << " " << key;
    }
    const nlohmann::json end = game::BuildStateReport(s.engine);
    EXPECT_EQ(end["wave"], 1);
    EXPECT_EQ(end["life"], 1000);
    EXPECT_EQ(end["kills"]["total"], 1);
    EXPECT_EQ(end["saveSlot"], 2);
}

}  // namespace
