/*
 * Plays the game through the input system: it looks at the screen, asks the plan for an intent and
 * feeds key or pad events that carry it out. BeforeFrame drives this, first letting go of the last
 * tap, then looking, on every sixth frame deciding, then steering and tapping. Between decisions
 * the stored intent stays in force, so walking goes on frame by frame. Presses are translated
 * through the hero's current bindings, with fixed keys as the fallback. Watch follows the same
 * views to report wave ends and the game's end.
 */
#include "game/bot/Bot.hpp"

#include <cmath>
#include <cstdlib>

#include "engine/core/Log.hpp"
#include "game/bot/BotEyes.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/hero/PlayerControls.hpp"
#include "game/level/GAMEController.hpp"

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

// Two passes, so a keyboard binding wins even when a pad binding stands before it in the list.
std::optional<engine::ControlPath> PreferredControl(const std::vector<engine::ControlPath>& bindings) {
    for (const engine::ControlPath& p : bindings)
        if (p.device == engine::DeviceKind::Keyboard) return p;
    for (const engine::ControlPath& p : bindings)
        if (p.device == engine::DeviceKind::Gamepad) return p;
    return std::nullopt;
}

namespace {

const engine::ButtonAction* ActionOf(const PlayerControls& c, Press p) {
    switch (p) {
        case Press::Build: return &c.Build;
        case Press::Train: return &c.Train;
        case Press::CallInfantry: return &c.CallInfantry;
        case Press::CallArcher: return &c.CallArcher;
        case Press::Spear: return &c.ThrowSpear;
        case Press::ArrowRain: return &c.ArrowRain;
        case Press::Warrior: return &c.CallViking;
        case Press::Eagles: return &c.CallEagles;
        case Press::Skip: return &c.skipWave;
        case Press::Exit: return &c.Exit;
        default: return nullptr;  // the wheel and the menus read fixed keys
    }
}

// A pad control as the event that presses or lets go of it: a button, a stick pushed all the way
// in a direction, a trigger pulled.
engine::InputEvent PadEvent(int pad, engine::PadControl control, bool down) {
    using engine::PadAxis;
    using engine::PadControl;
    const int c = int(control);
    // Codes below PAD_BUTTON_COUNT are buttons and pass as they are; the rest become motion on an
    // axis.
    if (c < engine::PAD_BUTTON_COUNT) return engine::InputEvent::PadButton(pad, control, down);
    // The starting values already describe the left stick pushed right, so that case changes
    // nothing; left and up push to -1.
    PadAxis axis = PadAxis::LeftX;
    float push = 1;
    switch (control) {
        case PadControl::LeftStickLeft: push = -1; break;
        case PadControl::LeftStickRight: break;
        case PadControl::LeftStickUp: axis = PadAxis::LeftY, push = -1; break;
        case PadControl::LeftStickDown: axis = PadAxis::LeftY; break;
        case PadControl::RightStickLeft: axis = PadAxis::RightX, push = -1; break;
        case PadControl::RightStickRight: axis = PadAxis::RightX; break;
        case PadControl::RightStickUp: axis = PadAxis::RightY, push = -1; break;
        case PadControl::RightStickDown: axis = PadAxis::RightY; break;
        case PadControl::LeftTrigger: axis = PadAxis::LeftTrigger; break;
        default: axis = PadAxis::RightTrigger; break;
    }
    // Letting go sends 0, which brings the stick or trigger back to rest.
    return engine::InputEvent::PadAxisMotion(pad, axis, down ? push : 0.0f);
}

}  // namespace

// Null without a level, a hero or its controls; ControlOf and WalkControl then use their default
// keys.
const PlayerControls* Bot::Controls() const {
    const GAMEController* gc = m_eyes.level.Get();
    return gc && gc->player ? gc->player->pControls.get() : nullptr;
}

engine::ControlPath Bot::ControlOf(Press p) const {
    if (const PlayerControls* c = Controls())
        if (const engine::ButtonAction* action = ActionOf(*c, p))
            if (const auto bound = PreferredControl(action->Bindings())) return *bound;
    return engine::ControlPath::Of(KeyOf(p));
}

engine::ControlPath Bot::WalkControl(bool right) const {
    if (const PlayerControls* c = Controls())
        if (const auto bound = PreferredControl((right ? c->Right : c->Left).Bindings())) return *bound;
    return engine::ControlPath::Of(right ? engine::Key::RightArrow : engine::Key::LeftArrow);
}

void Bot::Hold(engine::InputSystem& input, engine::ControlPath control, bool down) {
    if (control.device == engine::DeviceKind::Keyboard) {
        const auto key = engine::Key(control.code);
        input.Feed(down ? engine::InputEvent::KeyDown(key) : engine::InputEvent::KeyUp(key));
        return;
    }
    // The pad is announced before its first event; m_padAttached keeps this to once per Bot.
    if (!m_padAttached) {
        input.Feed(engine::InputEvent::PadAdded(PAD_ID, PAD_NAME));
        m_padAttached = true;
    }
    input.Feed(PadEvent(PAD_ID, engine::PadControl(control.code), down));
}

// Wave ends and the end of the game, as the screen shows them: the wave banner's number and the
// countdown coming back; the game-over page; the last wave's end.
void Bot::Watch(engine::Engine& engine, const BotView& v) {
    if (m_ended) return;
    if (v.inLevel) {
        // A wave end is the step from no countdown to countdown. m_lastBetween starts true, so a
        // countdown already running at the first look is not taken for one, and m_lastWave keeps
        // the same number from being reported twice in a row.
        if (v.betweenWaves && !m_lastBetween && v.wave > 0 && v.wave != m_lastWave) {
            m_lastWave = v.wave;
            if (onWaveEnd) onWaveEnd(engine, v.wave);
            // The end of wave 100 counts as a win, after its own onWaveEnd call.
            if (v.wave >= 100) {
                m_ended = true;
                if (onGameEnd) onGameEnd(engine, true, v.wave);
            }
        }
        m_lastBetween = v.betweenWaves;
    } else if (v.scene == "GameOver") {
        m_ended = true;
        // A loss reports the last wave seen to finish, or -1 if there was none.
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
    // Looks on frames without a decision too, as the steering below needs the hero's present
    // position.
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
        // 0.15 either side counts as arrived: with toX 10, a hero at 9.8 still walks right, one at
        // 9.9 stops.
        const float dx = m_intent.toX - view.heroX;
        if (dx > 0.15f) wantRight = true;
        else if (dx < -0.15f) wantLeft = true;
        else m_intent.walk = false;  // arrived
    }
    // Walking presses the hero's Move Left and Move Right bindings (the arrows by default).
    if (wantLeft != m_left) {
        // Picks the binding at the moment of pressing and keeps it, so the release goes to the
        // same control even if the bindings change meanwhile. Events go out on a change, and
        // leaving the level makes both wishes false, which frees a held control.
        if (wantLeft) m_leftHeld = WalkControl(false);
        Hold(input, m_leftHeld, m_left = wantLeft);
    }
    if (wantRight != m_right) {
        if (wantRight) m_rightHeld = WalkControl(true);
        Hold(input, m_rightHeld, m_right = wantRight);
    }
    // A tap takes one frame down and one up, so repeats go on even frames: down on 2, up on 3,
    // down on 4. Arriving clears walk, which ends them until the next decision.
    const bool again = m_intent.repeat && m_intent.walk && m_frame % 2 == 0;
    if ((decide || again) && m_intent.press != Press::None && !m_tapPending) {
        m_tapped = ControlOf(m_intent.press);
        Hold(input, m_tapped, true);
        m_tapPending = true;
        // A single press is dropped once sent, so it goes out once per decision.
        if (!m_intent.repeat) m_intent.press = Press::None;
    }
}

}  // namespace game::bot
