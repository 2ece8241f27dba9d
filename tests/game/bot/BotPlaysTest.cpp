// The bot at the keys of the real level: it sees through its eyes, presses through the input
// system, and the level answers as it would a player.
#include <gtest/gtest.h>

#include "game/bot/Bot.hpp"
#include "game/bot/BotEyes.hpp"
#include "game/buildings/WallController.hpp"
#include "game/frontend/GameSettings.hpp"
#include "tests/support/LevelFixture.hpp"

namespace game::bot {
namespace {

class BotPlays : public ::testing::Test {
protected:
    BotPlays() {
        level.runtime.player = [this](engine::Engine& e, engine::InputSystem& input) { bot.BeforeFrame(e, input); };
    }
    ~BotPlays() override { level.runtime.player = nullptr; }
    Bot bot{1};
    test::LevelFixture level;
};

// A new game's 30 gold: the bot walks from the emperor to the inner left wall and pays for it.
TEST_F(BotPlays, WalksToTheInnerLeftWallAndBuildsIt) {
    ASSERT_EQ(level.Wall(1).level, 0);
    level.Seconds(25);
    EXPECT_TRUE(level.Wall(1).level == 1 || level.Wall(1).upgrading) << "hero at " << level.Hero().Object().Position().x;
    EXPECT_LE(level.Level().coins, 30 - 8) << "the wall's price was paid";
}

// What its eyes read: the hero's place, the sign of the building he stands at with its price.
TEST_F(BotPlays, ReadsTheSignOfTheBuildingTheHeroStandsAt) {
    level.runtime.player = nullptr;  // the eyes alone
    level.WalkTo(level.Wall(1).Object().Position().x, 0.2f);
    const BotView v = LookAt(level.engine);
    EXPECT_TRUE(v.inLevel);
    EXPECT_EQ(v.signAt, "wall1");
    EXPECT_EQ(BotPlan::SignPrice(v.signLine2), 8);
    EXPECT_NEAR(v.heroX, level.Wall(1).Object().Position().x, 0.5f);
    EXPECT_EQ(v.gold, 30);
}

// Keys rebound in the settings: the bot presses what is bound now, keys first, else a pad's
// button, stick or trigger, and the level answers as it would the default keys.
struct Rebinding {
    const char* name;
    std::vector<std::pair<const char*, const char*>> bindings;  // action, its controls as stored
};

void PrintTo(const Rebinding& r, std::ostream* os) { *os << r.name; }

class BotPlaysRebound : public BotPlays, public ::testing::WithParamInterface<Rebinding> {};

TEST_P(BotPlaysRebound, StillWalksToTheInnerLeftWallAndBuildsIt) {
    for (const auto& [action, controls] : GetParam().bindings) level.settings.SetString(BindingsKey(action), controls);
    ApplyStoredBindings(*level.Hero().pControls, &level.settings);  // as the hero does with the settings file
    ASSERT_EQ(level.Wall(1).level, 0);
    level.Seconds(25);
    EXPECT_TRUE(level.Wall(1).level == 1 || level.Wall(1).upgrading) << "hero at " << level.Hero().Object().Position().x;
    EXPECT_LE(level.Level().coins, 30 - 8) << "the wall's price was paid";
}

INSTANTIATE_TEST_SUITE_P(
    Bindings, BotPlaysRebound,
    ::testing::Values(
        Rebinding{"BuildOnQ", {{"Build/Upgrade", "<Keyboard>/q <Gamepad>/buttonSouth"}}},
        // E now calls the infantry: pressing it to build would call them instead.
        Rebinding{"BuildOnQInfantryOnE", {{"Build/Upgrade", "<Keyboard>/q"}, {"Call Infantry", "<Keyboard>/e"}}},
        Rebinding{"WalkOnJAndL", {{"Move Left", "<Keyboard>/j"}, {"Move Right", "<Keyboard>/l"}}},
        Rebinding{"BuildOnAPadButtonOnly", {{"Build/Upgrade", "<Gamepad>/buttonSouth"}}},
        Rebinding{"BuildOnAPadTriggerOnly", {{"Build/Upgrade", "<Gamepad>/rightTrigger"}}},
        Rebinding{"WalkOnThePadStickOnly",
                  {{"Move Left", "<Gamepad>/leftStick/left"}, {"Move Right", "<Gamepad>/leftStick/right"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::bot
