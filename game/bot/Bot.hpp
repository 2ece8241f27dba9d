#pragma once
// The bot: a player program. Each frame, before the input system latches, it looks at the screen
// (BotEyes), decides (BotPlan) every few frames, and presses keys (its hands) through the same
// input system a keyboard feeds. It starts wherever the game starts: menus, slot screen, level.
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/bot/BotEyes.hpp"
#include "game/bot/BotPlan.hpp"

namespace game::bot {

class Bot {
public:
    static constexpr int DECIDE_EVERY = 6;  // frames between two decisions (a tenth of a second)

    explicit Bot(int difficulty = 1) : m_plan(difficulty) {}
    // Every frame, before InputSystem::BeginFrame.
    void BeforeFrame(engine::Engine& engine, engine::InputSystem& input);
    const BotIntent& Intent() const { return m_intent; }
    BotPlan& Plan() { return m_plan; }

    // Called at each wave end the bot sees (the wave just finished), and once at the game's end.
    std::function<void(engine::Engine&, int wave)> onWaveEnd;
    std::function<void(engine::Engine&, bool won, int wave)> onGameEnd;

private:
    void Hold(engine::InputSystem& input, engine::Key key, bool down);
    void Watch(engine::Engine& engine, const BotView& view);

    BotPlan m_plan;
    BotIntent m_intent;
    EyeCache m_eyes;
    long long m_frame = 0;
    bool m_left = false, m_right = false;
    engine::Key m_tapped = engine::Key::Unknown;  // released next frame
    bool m_tapPending = false;
    int m_lastWave = -1;
    bool m_lastBetween = true;
    bool m_ended = false;
    bool m_trace = std::getenv("HTV_BOT_TRACE") != nullptr;  // every change of mind in the log
    std::string m_lastWhy;
};

// The key a press stands for, as the default bindings have it.
engine::Key KeyOf(Press p);

}  // namespace game::bot
