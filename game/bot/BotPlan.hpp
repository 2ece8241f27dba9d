#pragma once
// The bot's plan: from what it sees (BotView), what to do next, as a player would think it:
// close what blocks the game, spear a boss in reach, cast the powers on a big wave, keep soldiers
// and archers on the side the enemies come from, pick up coins, build in a fixed order (walls,
// houses, barracks, towers, archers, income, blacksmith and armory, then upgrades), train, and
// skip the countdown when nothing is left to do.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/bot/BotView.hpp"

namespace game::bot {

// The controls the bot presses; the hands turn them into keys.
enum class Press {
    None, Build, Train, CallInfantry, CallArcher, Spear, ArrowRain, Warrior, Eagles, Skip, Exit, Spin,
    MenuEnter, MenuLeft, MenuRight, MenuUp, MenuDown
};
const char* PressName(Press p);

struct BotIntent {
    bool walk = false;  // walk to `toX` (the hands stop within reach)
    float toX = 0;
    Press press = Press::None;  // pressed once this decision, when standing where it was meant
    bool repeat = false;        // pressed again every other frame while walking (a training round)
    std::string why;            // one word for logs and tests
};

// One step of the build order: raise `id` to `level` (a level past the top means "to the top").
struct BuildGoal {
    std::string id;
    int level = 1;
};
const std::vector<BuildGoal>& BuildOrder();

class BotPlan {
public:
    explicit BotPlan(int difficulty = 1) : m_difficulty(difficulty) {}
    // `now`: the bot's clock in seconds (unscaled), for pacing presses on the menus.
    BotIntent Decide(const BotView& view, double now);

    // Where the bot stands to hold each side: just inside the inner walls.
    static float Post(const BotView& view, int side);  // side 1 left, 2 right
    // The next price read off a sign's second line ("Upgrade <sprite=0>8"), -1 when it shows none.
    static int SignPrice(const std::string& line2, const char* label = "Upgrade");

private:
    BotIntent Menus(const BotView& v, double now);
    BotIntent Level(const BotView& v, double now);
    bool Spear(const BotView& v, BotIntent& out);
    bool Powers(const BotView& v, BotIntent& out);
    bool Defence(const BotView& v, BotIntent& out);
    bool Coins(const BotView& v, float within, BotIntent& out);
    bool BuildNext(const BotView& v, BotIntent& out);
    bool TrainUnits(const BotView& v, BotIntent& out);
    bool UpgradeUnits(const BotView& v, BotIntent& out);
    int KnownPrice(const std::string& id, int level) const;
    void ReadSign(const BotView& v);

    int m_difficulty;
    double m_lastMenuPress = -10;
    std::map<std::string, std::pair<int, int>> m_prices;  // id -> (level the sign was read at, price)
    int m_waveSeen = -1;
    int m_waveLeft = 0, m_waveRight = 0;  // the counts the countdown showed for the wave being fought
    int m_nextLeft = 0, m_nextRight = 0;  // what the countdown shows of the next wave
    double m_now = 0;
    double m_lastSpear = -10;
    BotIntent m_errand;  // a long walk to a building under way
    int m_calls[2] = {0, 0};  // calls made this phase (countdown or wave): infantry, archers
    bool m_lastBetween = true;
    std::set<int> m_skipCoinX;  // coins given up, by half units of x
    int m_coinKey = 1 << 30;
    double m_coinSince = 0;
    bool m_swept[2] = {false, false};  // a training round through each side's post done this phase
    bool m_sweeping = false;
    float m_sweepTo = 0;
};

}  // namespace game::bot
