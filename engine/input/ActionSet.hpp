#pragma once
// Action sets: named button actions bound to control paths, one-axis actions made of two button
// actions, and listening for a new binding.
//
// An action reads the state the InputSystem latched at the frame's BeginFrame, so every read in a
// frame agrees. A set registers itself with its InputSystem when made and releases itself when
// destroyed; its actions live exactly as long as the set.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ControlPath.hpp"
#include "engine/input/InputSystem.hpp"

namespace engine {

class ActionSet;

class InputAction {
public:
    virtual ~InputAction() = default;
    const std::string& Name() const { return m_name; }

protected:
    explicit InputAction(std::string name) : m_name(std::move(name)) {}

private:
    std::string m_name;
};

class ButtonAction final : public InputAction {
public:
    // True in the frame one of its bindings went down, unless another of its bindings was already
    // holding the action (pressing A while holding the left arrow is not a second press).
    bool WentDown() const { return m_wentDown; }
    bool IsPressed() const { return m_pressed; }
    // The strongest of its bindings, 0..1 (a key 0 or 1, a stick direction its deflection).
    float Value() const { return m_value; }

    const std::vector<ControlPath>& Bindings() const { return m_bindings; }
    // Adds a binding at the end; false (and a logged error) for a path that names no control,
    // false for a binding the action already has.
    bool AddBinding(std::string_view path);
    bool AddBinding(ControlPath path);
    bool RemoveBinding(ControlPath path);
    // Puts `now` where `old` stands, keeping the order; false when the action lacks `old` or
    // already has `now`.
    bool ReplaceBinding(ControlPath old, ControlPath now);
    bool HasBinding(ControlPath path) const;
    // Counts every change of any action's bindings: what was worked out from them (a text naming
    // them, a latch) still holds while it stays the same.
    static uint64_t BindingChanges() { return s_bindingChanges; }

private:
    friend class ActionSet;
    static inline uint64_t s_bindingChanges = 1;
    explicit ButtonAction(std::string name) : InputAction(std::move(name)) {}
    void Latch(const InputSystem& input);

    std::vector<ControlPath> m_bindings;
    bool m_wentDown = false, m_pressed = false;
    float m_value = 0;
};

// -1..1 from a negative and a positive button action of the same set: the positive side's value
// minus nothing, or minus the negative side's; 0 while both sides are pressed.
class AxisAction final : public InputAction {
public:
    float Value() const;
    const ButtonAction& Negative() const { return m_negative; }
    const ButtonAction& Positive() const { return m_positive; }

private:
    friend class ActionSet;
    AxisAction(std::string name, const ButtonAction& negative, const ButtonAction& positive)
        : InputAction(std::move(name)), m_negative(negative), m_positive(positive) {}
    const ButtonAction& m_negative;
    const ButtonAction& m_positive;
};

// How listening for a new binding behaves.
struct ListenOptions {
    bool acceptUnknownControllers = false;  // pads the system was never told about may answer
    int maxBindingsPerAction = 0;           // 0: no limit; a full action refuses what is found
    bool removeFromOtherActions = false;    // a binding set on one action leaves the others
    // With removeFromOtherActions, when the found binding replaces one (ListenTarget::replace):
    // the action that gives it up takes the replaced binding in its place, so that neither is
    // left without it.
    bool swapWithOtherActions = false;
    std::vector<ControlPath> cancelBindings;  // found: refused, and listening stops
};

// What one listening is for.
struct ListenTarget {
    std::optional<ControlPath> replace;  // the binding the found one takes the place of; none: added at the end
    std::optional<DeviceKind> device;    // only controls of this kind are taken; another is refused
    // With the set's removeFromOtherActions: a binding that would leave another action without any
    // binding of its kind of device (nothing to swap it for) is refused instead.
    bool keepLastOfEachKind = false;
};

// How the last listening ended.
struct ListenResult {
    enum class Outcome { None, Listening, Added, Refused, Cancelled };
    Outcome outcome = Outcome::None;
    std::string action;                   // the action listened for
    std::optional<ControlPath> found;     // the control that ended it
    std::optional<ControlPath> replaced;  // the binding it took the place of
    std::string reason;                   // refused: why, as logged after "Binding rejected... "
    std::string otherAction;              // the action the found binding was taken from, if any
    std::optional<ControlPath> otherGot;  // what that action has in its place (swapping), if anything
};

class ActionSet {
public:
    explicit ActionSet(InputSystem& input);
    virtual ~ActionSet();
    ActionSet(const ActionSet&) = delete;
    ActionSet& operator=(const ActionSet&) = delete;

    ButtonAction& AddButton(std::string name);
    AxisAction& AddAxis(std::string name, const ButtonAction& negative, const ButtonAction& positive);

    // Every action in the order it was added.
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return m_actions; }
    ButtonAction* FindButton(std::string_view name);

    void SetListenOptions(ListenOptions options) { m_listenOptions = std::move(options); }
    const ListenOptions& GetListenOptions() const { return m_listenOptions; }

    // Waits for the next key, pad button, stick direction or trigger (from any set's point of
    // view: only one set listens at a time, a new start takes over) and offers it as a new binding
    // of `action`, which must belong to this set. One control found ends the listening, whether it
    // is accepted ("Binding added... <device>: <control>" in the log) or refused ("Binding
    // rejected... <reason>"). The press that was taken does not count as the action going down.
    void StartListening(ButtonAction& action, ListenTarget target = {});
    void StopListening();  // no result: the last one stays as it was
    const ButtonAction* ListeningAction() const { return m_listening; }
    const ListenResult& LastListenResult() const { return m_result; }

    // False once the InputSystem is gone; the actions then read as released.
    bool Attached() const { return m_input != nullptr; }

private:
    friend class InputSystem;
    void Latch();
    bool OfferBinding(const InputDevice& device, ControlPath path);  // true: the press is consumed
    void DetachFromInput();

    InputSystem* m_input;
    std::vector<std::unique_ptr<InputAction>> m_actions;
    std::vector<ButtonAction*> m_buttons;  // the button actions among them, in the same order
    // What the last latch read: the system's latch version and the binding changes (0: none yet).
    uint64_t m_latchedVersion = 0, m_latchedBindings = 0;
    ListenOptions m_listenOptions;
    ButtonAction* m_listening = nullptr;
    ListenTarget m_target;
    ListenResult m_result;
};

}  // namespace engine
