#include "game/bot/Bot.hpp"

#include <cmath>
#include <cstdlib>

#include "engine/core/Log.hpp"
#include "game/bot/BotEyes.hpp"

namespace game::bot {

engine::Key KeyOf(Press p) {
    using engine::Key;
    switch (p) {
        case Press::Build: return Key::E;
        case Press::Train: return Key::T;
        case Press::CallInfantry: return Key::N;
        case Press::CallArcher: return Key::M;
        case Press::Spear: return Key::F;
        case Press::ArrowRain: return Key::Digit1;
        case Press::Warrior: return Key::Digit2;
        case Press::Eagles: return Key::Digit3;
        case Press::Skip: return Key::K;
        case Press::Exit: return Key::Escape;
        case Press::Spin: return Key::Space;
        case Press::MenuEnter: return Key::Enter;
        case Press::MenuLeft: return Key::LeftArrow;
        case Press::MenuRight: return Key::RightArrow;
        case Press::MenuUp: return Key::UpArrow;
        case Press::MenuDown: return Key::DownArrow;
        case Press::None: break;
    }
    return Key::Unknown;
}

void Bot::Hold(engine::InputSystem& input, engine::Key key, bool down) {
    input.Feed(down ? engine::InputEvent::KeyDown(key) : engine::InputEvent::KeyUp(key));
}

// Wave ends and the end of the game, as the screen shows them: the wave banner's number and the
// countdown coming back; the game-over page; the last wave's end.
void Bot::Watch(engine::Engine& engine, const BotView& v) {
    if (m_ended) return;
    if (v.inLevel) {
        if (v.betweenWaves && !m_lastBetween && v.wave > 0 && v.wave != m_lastWave) {
            m_lastWave = v.wave;
            if (onWaveEnd) onWaveEnd(engine, v.wave);
            if (v.wave >= 100) {
                m_ended = true;
                if (onGameEnd) onGameEnd(engine, true, v.wave);
            }
        }
        m_lastBetween = v.betweenWaves;
    } else if (v.scene == "GameOver") {
        m_ended = true;
        if (onGameEnd) onGameEnd(engine, false, m_lastWave);
    }
}

void Bot::BeforeFrame(engine::Engine& engine, engine::InputSystem& input) {
    ++m_frame;
    if (m_tapPending) {  // a press lasts one frame
        Hold(input, m_tapped, false);
        m_tapPending = false;
    }
    const bool decide = m_frame % DECIDE_EVERY == 0;
    const BotView view = LookAt(engine, decide, m_eyes);
    if (decide) {
        Watch(engine, view);
        m_intent = m_plan.Decide(view, engine.GetTime().UnscaledTime());
        if (m_trace && (m_intent.why != m_lastWhy || m_intent.press != Press::None)) {
            m_lastWhy = m_intent.why;
            engine::LogInfo("bot: t=" + std::to_string(int(engine.GetTime().GameTime())) + " wave " +
                            std::to_string(view.wave) + " gold " + std::to_string(view.gold) + " at " +
                            std::to_string(view.heroX) + ": " + m_intent.why + " " + PressName(m_intent.press) +
                            (m_intent.walk ? " to " + std::to_string(m_intent.toX) : "") + " sign " + view.signAt);
        }
    }
    // Walking: hold the arrow towards the spot, let go within reach (the hero slides a little).
    bool wantLeft = false, wantRight = false;
    if (m_intent.walk && view.inLevel) {
        const float dx = m_intent.toX - view.heroX;
        if (dx > 0.15f) wantRight = true;
        else if (dx < -0.15f) wantLeft = true;
        else m_intent.walk = false;  // arrived
    }
    if (wantLeft != m_left) Hold(input, engine::Key::LeftArrow, m_left = wantLeft);
    if (wantRight != m_right) Hold(input, engine::Key::RightArrow, m_right = wantRight);
    const bool again = m_intent.repeat && m_intent.walk && m_frame % 2 == 0;
    if ((decide || again) && m_intent.press != Press::None && !m_tapPending) {
        m_tapped = KeyOf(m_intent.press);
        Hold(input, m_tapped, true);
        m_tapPending = true;
        if (!m_intent.repeat) m_intent.press = Press::None;
    }
}

}  // namespace game::bot
