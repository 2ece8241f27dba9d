// The bot's decisions on small views of the game: what it presses and where it walks.
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "game/bot/BotPlan.hpp"
#include "tests/support/CaseName.hpp"

namespace game::bot {
namespace {

// A village at wave 3's countdown: walls, barracks and towers as the level lays them out, nothing
// built yet, the hero by the emperor.
BotView Village() {
    BotView v;
    v.scene = "Level";
    v.inLevel = true;
    v.gold = 30;
    v.life = 1000;
    v.wave = 3;
    v.betweenWaves = true;
    v.countdown = 20;
    v.nextLeft = 3;
    v.nextRight = 0;
    v.heroX = 66;
    // The inner walls, wall1 and wall2, stand at 29.49 and 102.73, and the hero at 66 is about
    // midway. Many expected targets below are these positions, so moving a slot here means
    // changing the table too.
    const std::pair<const char*, float> slots[] = {{"wall0", -44.79f}, {"wall1", 29.49f},   {"wall2", 102.73f},
                                                   {"wall3", 180.21f}, {"tower1", 33.5f},    {"tower2", 98.5f},
                                                   {"house1", 37.5f},  {"barracks", 53.0f},  {"house4", 83.0f},
                                                   {"archery", 59.0f}, {"woodcutter", 20.0f}};
    // Only the id and position are filled in; everything else keeps its default, which the cases
    // treat as not built and of unknown price.
    for (const auto& [id, x] : slots) {
        SeenBuilding b;
        b.id = id;
        b.x = x;
        v.buildings.push_back(b);
    }
    return v;
}
// Returns a reference into the view, so a case can change the building in place. An unknown id
// throws, so a misspelt name fails the test and does not quietly leave the village unchanged.
SeenBuilding& Building(BotView& v, const char* id) {
    for (SeenBuilding& b : v.buildings)
        if (b.id == id) return b;
    throw std::runtime_error(id);
}

// The next wave comes from the right, the purse is empty and three soldiers roam by the barracks.
void RightWaveWithRoamers(BotView& v) {
    // With no gold nothing can be bought, which leaves the soldiers as the bot's business. They
    // stand at 53, 54 and 55, around the barracks at 53.
    v.nextLeft = 0;
    v.nextRight = 4;
    v.gold = 0;
    for (int k = 0; k < 3; ++k) v.units.push_back({false, 1, 53.0f + k, false, false});
}

// Wave 10 under way, a spear in hand, the hero at 32 facing `right` and a boss at 25.
void BossAtTheLeftWall(BotView& v, bool right) {
    // The boss is 7 units to the hero's left, so `right` decides whether it is ahead or behind.
    // Facing it, the bot throws the spear; turned away, it first walks to 31, one unit back
    // towards the boss.
    v.betweenWaves = false;
    v.wave = 10;
    v.spears = 1;
    v.heroX = 32;
    v.facingRight = right;
    v.enemies.push_back({25.0f, 900, true});
}

// A front-end page in place of the village: the scene, its panel and the focused button.
std::function<void(BotView&)> OnPage(const char* scene, const char* panel, const char* focus,
                                     std::array<std::string, 3> slotLooks = {}) {
    // Captures by value, because the returned function runs long after OnPage has returned. It
    // clears the whole view first, so nothing of the village is left to sway the decision on a
    // page.
    return [=](BotView& v) {
        v = {};
        v.scene = scene;
        v.menuPanel = panel;
        v.menuFocus = focus;
        v.slotLooks = slotLooks;
    };
}

// Each row changes the standard village through `arrange` and names the one press and the one walk
// expected from it. Difficulty goes to the plan and is 1 unless the row says otherwise, as the row
// that takes Hard does with 3.
struct Case {
    const char* name;
    std::function<void(BotView&)> arrange;
    Press press;        // what is pressed, or None
    float walkTo;       // where it walks (NAN: it stands)
    int difficulty = 1;
};

class BotDecides : public ::testing::TestWithParam<Case> {};

TEST_P(BotDecides, ThisPressOrWalk) {
    const Case& c = GetParam();
    BotView v = Village();
    c.arrange(v);
    // A new plan for every row and a single decision from it: no row can lean on what the bot
    // remembered from an earlier view.
    BotPlan plan(c.difficulty);
    const BotIntent i = plan.Decide(v, 10.0);
    // Names are compared and not the raw values, so a failure prints readable presses along with
    // the bot's own reason.
    EXPECT_EQ(PressName(i.press), std::string(PressName(c.press))) << "why: " << i.why;
    // NAN is not equal even to itself, so it has to be asked for with isnan and not with ==.
    if (std::isnan(c.walkTo)) {
        EXPECT_FALSE(i.walk) << "walks to " << i.toX << " (" << i.why << ")";
    } else {
        ASSERT_TRUE(i.walk) << "stands (" << i.why << ")";
        EXPECT_NEAR(i.toX, c.walkTo, 0.01f) << i.why;
    }
}

// Gives NAN a readable name in the table: the bot is expected not to walk.
const float STAND = NAN;

INSTANTIATE_TEST_SUITE_P(
    Table, BotDecides,
    ::testing::Values(
        Case{"GoldForAWallWalksToTheInnerLeftWall", [](BotView&) {}, Press::None, 29.49f},
        Case{"AtTheWallWhoseSignAsksWhatItHasBuilds",
             [](BotView& v) {
                 // The hero is 0.11 from wall1, and the sign shown belongs to that wall. Its price
                 // of 8 is within the purse of 30, so the bot builds on the spot.
                 v.heroX = 29.6f;
                 v.signAt = "wall1";
                 v.signTitle = "WALL ";
                 v.signLine2 = "Upgrade <sprite=0>8\n\n";
             },
             Press::Build, STAND},
        Case{"AtAWallDearerThanItsPurseItGoesOnToTheNextItMayAfford",
             [](BotView& v) {
                 // One gold short of the 8 on the sign, so wall1 has to be passed over although
                 // the hero stands at it.
                 v.gold = 7;
                 v.heroX = 29.6f;
                 v.signAt = "wall1";
                 v.signLine2 = "Upgrade <sprite=0>8\n\n";
                 Building(v, "wall2").level = 1;  // built: the house is next, its price not read yet
             },
             Press::None, 37.5f},
        Case{"BothInnerWallsUpTheHouseIsNext",
             [](BotView& v) {
                 // With both inner walls at level 1 the next target is house1 at 37.5.
                 Building(v, "wall1").level = 1;
                 Building(v, "wall2").level = 1;
             },
             Press::None, 37.5f},
        Case{"RoamingSoldiersAreFetchedToTheSideTheNextWaveComesFrom", RightWaveWithRoamers, Press::None, 100.23f},
        Case{"AtThatPostItCallsThem",
             [](BotView& v) {
                 RightWaveWithRoamers(v);
                 // The right-hand post is 2.5 inside wall2: 102.73 - 2.5 = 100.23. At 100.3 the
                 // hero is 0.07 away, which counts as being there, so it calls and does not walk.
                 v.heroX = 100.3f;
             },
             Press::CallInfantry, STAND},
        Case{"DefendersOnTheQuietSideAreCalledOverInAWave",
             [](BotView& v) {
                 // The wave is already running and has nothing left to send, so the side in need
                 // must be read from the enemy on the field, not from the coming wave.
                 v.betweenWaves = false;
                 v.countdown = -1;
                 v.nextLeft = 0;
                 v.nextRight = 0;
                 v.gold = 0;
                 // This is the left-hand post, 29.49 + 2.5 = 31.99. The enemy at 20 is outside
                 // that wall, while the four soldiers wait at 100.0 to 100.3 on the other side.
                 v.heroX = 31.99f;
                 v.enemies.push_back({20.0f, 30, false});
                 for (int k = 0; k < 4; ++k) v.units.push_back({false, 1, 100.0f + 0.1f * k, true, false});
             },
             Press::CallInfantry, STAND},
        Case{"ABossInReachAheadGetsTheSpear",
             [](BotView& v) {
                 // The boss is 7 away and the small enemy only 1, so picking the nearest target
                 // would waste the single spear.
                 BossAtTheLeftWall(v, false);
                 v.enemies.push_back({31.0f, 10, false});  // the spear is kept for the boss
             },
             Press::Spear, STAND},
        Case{"ABossBehindMakesTheHeroTurn", [](BotView& v) { BossAtTheLeftWall(v, true); }, Press::None, 31.0f},
        Case{"ABigWaveAtTheWallGetsTheArrowRain",
             [](BotView& v) {
                 // Fourteen enemies stand from 104.0 to 107.9, just outside wall2, with the hero
                 // at the post facing them. Only the first power is ready, so the arrow rain is
                 // the one power it can use.
                 v.betweenWaves = false;
                 v.powerReady = {true, false, false};
                 v.heroX = 100.23f;
                 v.facingRight = true;
                 for (int k = 0; k < 14; ++k) v.enemies.push_back({104.0f + 0.3f * k, 40, false});
             },
             Press::ArrowRain, STAND},
        Case{"ATutorialPageIsClosed", [](BotView& v) { v.tutorialShown = true; }, Press::Exit, STAND},
        Case{"TheWheelWaitingForAKeyIsSpun", [](BotView& v) { v.wheelShown = v.wheelWaiting = true; }, Press::Spin,
             STAND},
        Case{"ASpinningWheelIsLeftAlone",
             [](BotView& v) {
                 // The wheel is up but not waiting for a key, and the hero is locked, so any press
                 // or walk would be wrong.
                 v.wheelShown = true;
                 v.heroLocked = true;
             },
             Press::None, STAND},
        Case{"NothingToBuyOrPickUpSkipsTheCountdown",
             [](BotView& v) {
                 // An empty purse and no coins in view leave nothing to do with the 20 seconds, so
                 // the bot skips them.
                 v.gold = 0;
                 v.countdown = 20;
             },
             Press::Skip, STAND},
        Case{"ACoinNearbyIsPickedUpFirst", [](BotView& v) { v.coins.push_back(62.0f); }, Press::None, 62.0f},
        Case{"TheSlotScreenTakesTheFirstEmptySlot", OnPage("LoadLevel", "slots", "Slot1", {"saved", "empty", "empty"}),
             Press::MenuRight, STAND},
        Case{"EasyIsChosenFromNormal", OnPage("LoadLevel", "difficulty", "Normal"), Press::MenuLeft, STAND},
        Case{"HardIsTakenWhenFocused", OnPage("LoadLevel", "difficulty", "Hard"), Press::MenuEnter, STAND, 3},
        Case{"AQuitButtonIsPassedBy", OnPage("MainMenu", "page", "Quit"), Press::MenuUp, STAND},
        Case{"TheGameOverPageEndsThePlay", OnPage("GameOver", "page", "Forward"), Press::None, STAND}),
    test::CaseName{});

// The label chooses which price is wanted, as a sign may show two; -1 means the line offers none
// under that label.
struct PriceCase {
    const char* name;
    const char* line2;
    const char* label;
    int price;
};
class SignPrice : public ::testing::TestWithParam<PriceCase> {};
TEST_P(SignPrice, IsReadOffTheSecondLine) {
    // The number in the sprite tag must not be taken for the price: "Train <sprite=0>3" is 3, not
    // 0. Asked for "Train", the line that also upgrades for 12 must still give 3.
    EXPECT_EQ(BotPlan::SignPrice(GetParam().line2, GetParam().label), GetParam().price);
}
// Covers one price, two prices on separate lines, a line without the wanted label and an empty
// line; the last two both give -1.
INSTANTIATE_TEST_SUITE_P(Table, SignPrice,
                         ::testing::Values(PriceCase{"Upgrade", "Upgrade <sprite=0>8\n\n", "Upgrade", 8},
                                           PriceCase{"TrainingBuildingTrain", "Upgrade <sprite=0>12\nTrain <sprite=0>3",
                                                     "Train", 3},
                                           PriceCase{"MaxedHasNoUpgrade", "  MAXED \nTrain <sprite=0>2", "Upgrade", -1},
                                           PriceCase{"Empty", "", "Upgrade", -1}),
                         test::CaseName{});

}  // namespace
}  // namespace game::bot
