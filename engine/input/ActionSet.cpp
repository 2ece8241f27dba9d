/*
 * Holds a set of named input actions, latches their state from the input system and rebinds them
 * while the game runs. Latch() has each ButtonAction combine the reads of its bindings; an
 * AxisAction stores no state of its own and subtracts two buttons when asked. For rebinding,
 * StartListening() makes the set the input system's listener, and the next control passed to
 * OfferBinding() ends the listening and is added, refused or taken as a cancel. The outcome stays
 * in m_result.
 */
#include "engine/input/ActionSet.hpp"

#include <algorithm>

#include "engine/core/Assert.hpp"
#include "engine/core/Log.hpp"

namespace engine {

// False means either an unreadable path, which is logged, or a control already bound, which is
// not.
bool ButtonAction::AddBinding(std::string_view path) {
    const auto parsed = ControlPath::Parse(path);
    if (!parsed) {
        LogError("input: action \"" + Name() + "\": \"" + std::string(path) + "\" names no control");
        return false;
    }
    return AddBinding(*parsed);
}

bool ButtonAction::AddBinding(ControlPath path) {
    if (HasBinding(path)) return false;
    m_bindings.push_back(path);
    // The counter is shared by all button actions. ActionSet::Latch() compares it to notice
    // changed bindings, so whatever edits m_bindings must raise it.
    ++s_bindingChanges;
    return true;
}

bool ButtonAction::RemoveBinding(ControlPath path) {
    const auto it = std::find(m_bindings.begin(), m_bindings.end(), path);
    if (it == m_bindings.end()) return false;
    m_bindings.erase(it);
    ++s_bindingChanges;
    return true;
}

// The new control takes the old one's place in the list. Nothing changes when `old` is not bound
// or `now` already is, which includes `old` equal to `now`.
bool ButtonAction::ReplaceBinding(ControlPath old, ControlPath now) {
    const auto it = std::find(m_bindings.begin(), m_bindings.end(), old);
    if (it == m_bindings.end() || HasBinding(now)) return false;
    *it = now;
    ++s_bindingChanges;
    return true;
}

bool ButtonAction::HasBinding(ControlPath path) const {
    return std::find(m_bindings.begin(), m_bindings.end(), path) != m_bindings.end();
}

// Merges the bindings into one state: pressed if one of them is, with the largest value. With one
// key held and a second pressed, wentDown and heldThrough are both true, so m_wentDown stays false
// and the action does not fire twice.
void ButtonAction::Latch(const InputSystem& input) {
    bool wentDown = false, heldThrough = false, pressed = false;
    float value = 0;
    for (const ControlPath& binding : m_bindings) {
        const InputSystem::ControlRead r = input.Read(binding);
        value = std::max(value, r.value);
        pressed = pressed || r.pressed;
        wentDown = wentDown || r.wentDown;
        heldThrough = heldThrough || r.heldThrough;
    }
    // One binding already holding the action makes a second binding's press no new press.
    m_wentDown = wentDown && !heldThrough;
    m_pressed = pressed;
    m_value = value;
}

float AxisAction::Value() const {
    const float negative = m_negative.Value();
    const float positive = m_positive.Value();
    // Opposite directions cancel completely, whatever their strengths: 0.3 against 1 gives 0, not
    // 0.7. With only the negative side at 0.8 the result is -0.8.
    if (negative > 0 && positive > 0) return 0;
    return positive - negative;
}

// The input system is given this object's address, so the set must not move while registered.
ActionSet::ActionSet(InputSystem& input) : m_input(&input) { input.Register(this); }

ActionSet::~ActionSet() {
    // m_input is null after DetachFromInput(), and there is then nothing to unregister from.
    if (m_input) m_input->Unregister(this);  // also ends our listening
}

ButtonAction& ActionSet::AddButton(std::string name) {
    m_actions.push_back(std::unique_ptr<ButtonAction>(new ButtonAction(std::move(name))));
    // m_actions owns the action and m_buttons points at the same object. Growing either vector
    // does not move it, so the returned reference stays valid as more are added.
    m_buttons.push_back(static_cast<ButtonAction*>(m_actions.back().get()));
    m_latchedVersion = 0;  // the new action is latched at the next frame
    return *m_buttons.back();
}

AxisAction& ActionSet::AddAxis(std::string name, const ButtonAction& negative, const ButtonAction& positive) {
    [[maybe_unused]] auto owns = [this](const ButtonAction& a) {
        return std::any_of(m_actions.begin(), m_actions.end(), [&a](const auto& p) { return p.get() == &a; });
    };
    // Axes read their buttons' latched values, and Latch() refreshes only this set's buttons; a
    // button of another set would follow that set's latching.
    ENGINE_ASSERT(owns(negative) && owns(positive), "an axis is made of actions of its own set");
    m_actions.push_back(std::unique_ptr<AxisAction>(new AxisAction(std::move(name), negative, positive)));
    return static_cast<AxisAction&>(*m_actions.back());
}

ButtonAction* ActionSet::FindButton(std::string_view name) {
    for (const auto& action : m_actions) {
        // The cast skips axes, which share the list. With duplicate names the first button added
        // is found.
        auto* button = dynamic_cast<ButtonAction*>(action.get());
        if (button && button->Name() == name) return button;
    }
    return nullptr;
}

void ActionSet::StartListening(ButtonAction& action, ListenTarget target) {
    ENGINE_ASSERT(FindButton(action.Name()) != nullptr, "listening for an action of another set");
    if (!m_input) return;
    // The input system holds one listener, so a set that was listening before drops its action.
    if (ActionSet* other = m_input->Listener(); other && other != this) other->m_listening = nullptr;
    m_input->SetListener(this);
    m_listening = &action;
    m_target = std::move(target);
    // Cleared so that the control, reason or other action of an earlier attempt does not show up
    // in this one.
    m_result = {};
    m_result.outcome = ListenResult::Outcome::Listening;
    m_result.action = action.Name();
}

void ActionSet::StopListening() {
    if (m_input && m_input->Listener() == this) m_input->SetListener(nullptr);
    m_listening = nullptr;
    // Only an unfinished attempt is reset; a finished result stays readable after listening has
    // stopped.
    if (m_result.outcome == ListenResult::Outcome::Listening) m_result.outcome = ListenResult::Outcome::None;
}

// Needs an attached input system.
void ActionSet::Latch() {
    // An action's latch is worked out from its bindings' reads alone: with no control latched to a
    // new state and no binding changed, latching again gives what it gave.
    const uint64_t version = m_input->LatchVersion(), bindings = ButtonAction::BindingChanges();
    if (version == m_latchedVersion && bindings == m_latchedBindings) return;
    for (ButtonAction* button : m_buttons) button->Latch(*m_input);
    m_latchedVersion = version;
    m_latchedBindings = bindings;
}

// Returns true whenever the set was listening, even if the control is refused or cancels, and
// false only when it was not listening. All refusals come before the first change to a binding, so
// a refused control leaves every action as it was.
bool ActionSet::OfferBinding(const InputDevice& device, ControlPath path) {
    if (!m_listening) return false;
    ButtonAction& action = *m_listening;
    const ListenTarget target = m_target;
    // Must come before the outcome is set: it turns Listening into None, and the branches below
    // then write the final result.
    StopListening();  // one control found ends it, taken or not
    m_result.found = path;
    auto refuse = [this](std::string reason) {
        LogInfo("Binding rejected... " + reason);
        m_result.outcome = ListenResult::Outcome::Refused;
        m_result.reason = std::move(reason);
        return true;
    };

    const auto& cancels = m_listenOptions.cancelBindings;
    if (std::find(cancels.begin(), cancels.end(), path) != cancels.end()) {
        refuse(path.DisplayName() + " cancels listening for \"" + action.Name() + "\"");
        // Overwrites the Refused set by refuse(), whose reason text is kept.
        m_result.outcome = ListenResult::Outcome::Cancelled;
        return true;
    }
    if (target.device && path.device != *target.device)
        return refuse("\"" + action.Name() + "\" takes " +
                      (*target.device == DeviceKind::Keyboard ? "a key" : "a game-pad control") + " here, not " +
                      path.DisplayName());
    if (action.HasBinding(path)) return refuse("\"" + action.Name() + "\" is already bound to " + path.DisplayName());
    // If the binding to be replaced is no longer there, the control is handled as a plain
    // addition.
    const bool replacing = target.replace && action.HasBinding(*target.replace);
    const int max = m_listenOptions.maxBindingsPerAction;
    // A replacement leaves the count unchanged, so the limit applies to additions only; a limit of
    // 0 or less means none. With a limit of 2 and two bindings, a third is refused.
    if (!replacing && max > 0 && static_cast<int>(action.Bindings().size()) >= max)
        return refuse("\"" + action.Name() + "\" already has " + std::to_string(max) + " bindings");
    const bool swapping = m_listenOptions.swapWithOtherActions && replacing;
    if (m_listenOptions.removeFromOtherActions && target.keepLastOfEachKind && !swapping) {
        for (const auto& other : m_actions) {
            auto* button = dynamic_cast<ButtonAction*>(other.get());
            if (!button || button == &action || !button->HasBinding(path)) continue;
            const auto& b = button->Bindings();
            // Counts the other action's bindings on the same kind of device, including the offered
            // one. With two keys the count is 2 and it may lose one; with one key and one pad
            // control, offering that key counts 1 and is refused.
            if (std::count_if(b.begin(), b.end(), [&](const ControlPath& p) { return p.device == path.device; }) > 1)
                continue;
            m_result.otherAction = button->Name();
            return refuse(path.DisplayName() + " is the only one of its kind \"" + button->Name() + "\" has");
        }
    }
    if (m_listenOptions.removeFromOtherActions) {
        for (const auto& other : m_actions) {
            auto* button = dynamic_cast<ButtonAction*>(other.get());
            if (!button || button == &action || !button->HasBinding(path)) continue;
            // In a swap the other action receives the replaced control: if this action trades E
            // for Q, the holder of Q gets E. If it already has E, ReplaceBinding() fails and Q is
            // simply removed.
            m_result.otherAction = button->Name();
            if (m_listenOptions.swapWithOtherActions && replacing && button->ReplaceBinding(path, *target.replace))
                m_result.otherGot = *target.replace;
            else
                button->RemoveBinding(path);
        }
    }
    if (replacing) {
        // Cannot fail here: the old binding was found above, and a control the action already had
        // was refused.
        action.ReplaceBinding(*target.replace, path);
        m_result.replaced = target.replace;
    } else {
        action.AddBinding(path);
    }
    m_result.outcome = ListenResult::Outcome::Added;
    LogInfo("Binding added... " + device.name + ": " + path.DisplayName());
    return true;
}

void ActionSet::DetachFromInput() {
    m_input = nullptr;
    m_listening = nullptr;
    // Nothing can press the actions any more: latch them once against an empty system.
    const InputSystem empty;
    // Called directly because the set's own Latch() reads through m_input, which is now null.
    for (ButtonAction* button : m_buttons) button->Latch(empty);
    m_latchedVersion = 0;
}

}  // namespace engine
