#pragma once
// The bot: a player program. Each frame, before the input system latches, it looks at the screen
// (BotEyes), decides (BotPlan) every few frames, and presses keys (its hands) through the same
// input system a keyboard feeds. It starts wherever the game starts: menus, slot screen, level.
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/input/ControlPath.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/bot/BotEyes.hpp"
#include "game/bot/BotPlan.hpp"

namespace game {
class PlayerControls;
}

namespace game::bot {

class Bot {
public:
    static constexpr int DECIDE_EVERY = 6;  // frames between two decisions (a tenth of a second)

    explicit Bot(int difficulty = 1) : m_plan(difficulty) {}
    // Every frame, before InputSystem::BeginFrame.
    void BeforeFrame(engine::Engine& engine, engine::InputSystem& input);
    const BotIntent& Intent() const { return m_intent; }
    BotPlan& Plan() { return m_plan; }

    // The pad the bot presses what is bound only to a pad (attached the first time it is needed).
    static constexpr int PAD_ID = 1900;
    static constexpr const char* PAD_NAME = "Bot's Gamepad";

    // Called at each wave end the bot sees (the wave just finished), and once at the game's end.
    std::function<void(engine::Engine&, int wave)> onWaveEnd;
    std::function<void(engine::Engine&, bool won, int wave)> onGameEnd;

private:
    void Hold(engine::InputSystem& input, engine::ControlPath control, bool down);
    // The control a press stands for: the level's first key bound to its action (a pad control
    // when only pads are bound), the default key outside the level.
    engine::ControlPath ControlOf(Press p) const;
    engine::ControlPath WalkControl(bool right) const;  // Move Right or Move Left, the arrows by default
    const PlayerControls* Controls() const;
    void Watch(engine::Engine& engine, const BotView& view);

    BotPlan m_plan;
    BotIntent m_intent;
    EyeCache m_eyes;
    long long m_frame = 0;
    bool m_left = false, m_right = false;
    engine::ControlPath m_leftHeld, m_rightHeld;  // what is held to walk, let go of as it was pressed
    engine::ControlPath m_tapped;  // released next frame
    bool m_padAttached = false;
    bool m_tapPending = false;
    int m_lastWave = -1;
    bool m_lastBetween = true;
    bool m_ended = false;
    bool m_trace = std::getenv("HTV_BOT_TRACE") != nullptr;  // every change of mind in the log
    std::string m_lastWhy;
};

// The key a press stands for, as the default bindings have it.
engine::Key KeyOf(Press p);
// The first keyboard binding of `bindings`, else the first pad binding; none for no bindings.
std::optional<engine::ControlPath> PreferredControl(const std::vector<engine::ControlPath>& bindings);

}  // namespace game::bot
