/*
 * Turns pointers on normalized button rectangles into control values on a virtual game-pad.
 * HandlePointer and the hiding or disabling calls change m_captures, the map from pointer to
 * button index. Refresh then derives the pressed flags from that map and sends the pad just the
 * controls that differ from m_sent. A change to the captures therefore needs a Refresh while the
 * indices still match m_buttons.
 */
#include "engine/input/TouchLayer.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

namespace engine {

TouchLayer::TouchLayer(InputSystem& input, std::string padName)
    : m_input(&input), m_pad(input.AddVirtualPad(std::move(padName))) {
    input.Register(this);
}

TouchLayer::~TouchLayer() {
    // Null after DetachFromInput: there is then no input system to unregister from or to take the
    // pad back.
    if (!m_input) return;
    m_input->Unregister(this);
    m_input->RemoveVirtualPad(m_pad);
}

int TouchLayer::AddButton(std::string name, TouchRect rect, std::string_view controlPath, int icon, std::string label) {
    const auto control = ControlPath::Parse(controlPath);
    // Refresh indexes arrays of PAD_CONTROL_COUNT (25) by this code; a key code can reach 511 and
    // would run past them.
    if (!control || control->device != DeviceKind::Gamepad) {
        LogError("touch button \"" + name + "\": \"" + std::string(controlPath) + "\" is not a game-pad control");
        return -1;
    }
    m_buttons.push_back(TouchButton{std::move(name), rect, *control, icon, std::move(label), true, false});
    return static_cast<int>(m_buttons.size()) - 1;
}

int TouchLayer::FindButton(std::string_view name) const {
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void TouchLayer::SetButtonVisible(int index, bool visible) {
    if (index < 0 || index >= static_cast<int>(m_buttons.size())) return;
    m_buttons[index].visible = visible;
    if (!visible) ReleasePointersOn(index);
}

void TouchLayer::SetButtonLabel(int index, std::string label) {
    if (index < 0 || index >= static_cast<int>(m_buttons.size())) return;
    m_buttons[index].label = std::move(label);
}

void TouchLayer::SetButtonIcon(int index, int icon) {
    if (index < 0 || index >= static_cast<int>(m_buttons.size())) return;
    m_buttons[index].icon = icon;
}

void TouchLayer::RemoveAllButtons() {
    // Hiding first lets Refresh send the releases while the buttons exist; with m_buttons cleared
    // first, the captures would index past its end.
    for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i) SetButtonVisible(i, false);
    m_buttons.clear();
    m_captures.clear();
}

void TouchLayer::SetEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) {
        // A finger still down has lost its capture, so after enabling again it must lift and touch
        // anew to press.
        m_captures.clear();
        Refresh();
    }
}

bool TouchLayer::HandlePointer(const InputEvent& e, float nx, float ny) {
    if (!m_enabled) return false;
    using T = InputEvent::Type;
    const auto held = m_captures.find(e.pointer);
    if (e.type == T::PointerDown) {
        if (held != m_captures.end()) return true;  // a repeated down of a pointer already holding
        // The button added last is drawn on top, so it takes a touch where buttons overlap.
        for (int i = static_cast<int>(m_buttons.size()) - 1; i >= 0; --i) {
            if (m_buttons[i].visible && m_buttons[i].rect.Contains(nx, ny)) {
                m_captures[e.pointer] = i;
                Refresh();
                return true;
            }
        }
        return false;
    }
    // A pointer that missed or slid off has no capture, so its later moves and its up are not
    // taken, even back over the button.
    if (held == m_captures.end()) return false;
    if (e.type == T::PointerUp || !m_buttons[held->second].rect.Contains(nx, ny)) {
        m_captures.erase(held);
        Refresh();
    }
    return true;
}

void TouchLayer::ReleasePointersOn(int index) {
    for (auto it = m_captures.begin(); it != m_captures.end();) {
        // Several fingers may hold one button, so the whole map is walked; erase returns the next
        // valid iterator.
        it = it->second == index ? m_captures.erase(it) : std::next(it);
    }
    Refresh();
}

void TouchLayer::Refresh() {
    for (TouchButton& b : m_buttons) b.pressed = false;
    for (const auto& [pointer, index] : m_captures) m_buttons[index].pressed = true;

    // Buttons may share a control: it stays 1 until the last of them is released.
    float wanted[PAD_CONTROL_COUNT] = {};
    for (const TouchButton& b : m_buttons) {
        if (b.pressed) wanted[b.control.code] = 1;
    }
    for (int c = 0; c < PAD_CONTROL_COUNT; ++c) {
        if (wanted[c] == m_sent[c]) continue;
        m_sent[c] = wanted[c];
        if (m_input) m_input->SetVirtualPadControl(m_pad, static_cast<PadControl>(c), wanted[c]);
    }
}

}  // namespace engine
