/*
 * Runs a modal yes/no question. Open switches off the page's other buttons and remembers them,
 * OnUpdate turns keys into focus moves or answers, and Yes and No go through Close, which restores
 * the buttons before the callback runs. The frame numbers of opening and closing keep a single key
 * press from acting twice.
 */
#include "game/frontend/ConfirmPopup.hpp"

#include "engine/input/InputSystem.hpp"

namespace game {

namespace {
using engine::ControlPath;
using engine::Key;
using engine::PadControl;
}  // namespace

void ConfirmPopup::Open() {
    if (IsOpen()) return;
    Object().SetActive(true);
    m_openedFrame = GetTime().FrameCount();
    // Modal: the page's buttons neither take clicks nor the focus while the question stands.
    m_silenced.clear();
    for (engine::Button* b : GetScene().FindObjectsOfType<engine::Button>()) {
        // Buttons that were already off are not recorded, so Close does not switch them on by
        // mistake.
        if (b == yesButton || b == noButton || !b->interactable) continue;
        b->interactable = false;
        m_silenced.push_back(b->GetHandle());
    }
    m_focus.SetFocus(GetScene(), focusYes ? yesButton : noButton);
}

void ConfirmPopup::Close(bool answeredNo) {
    if (!IsOpen()) return;
    m_closedFrame = GetTime().FrameCount();
    // A button destroyed while the popup stood gives null from its handle and is skipped.
    for (const auto& h : m_silenced)
        if (auto* b = static_cast<engine::Button*>(h.Get())) b->interactable = true;
    m_silenced.clear();
    auto* back = static_cast<engine::Button*>(focusAfterNo.Get());
    m_focus.SetFocus(GetScene(), answeredNo ? back : nullptr);
    Object().SetActive(false);
}

void ConfirmPopup::Yes() {
    if (!IsOpen()) return;
    Close(false);
    if (onYes) onYes();
}

// Closing comes before the callback, so a handler that calls No() again finds the popup closed and
// returns at once. ButtonsManager::CancelPopup relies on this, since it both calls No() and is
// called by it.
void ConfirmPopup::No() {
    if (!IsOpen()) return;
    Close(true);
    if (onNo) onNo();
}

bool ConfirmPopup::Busy() const { return IsOpen() || GetTime().FrameCount() == m_closedFrame; }

void ConfirmPopup::OnUpdate() {
    const engine::InputSystem* input = GetEngine().Service<engine::InputSystem>();
    // The press that asked the question must not answer it in the same frame.
    if (!input || GetTime().FrameCount() == m_openedFrame) return;
    // The answers are tested in order, so Escape wins when it goes down in the same frame as
    // Enter.
    if (input->AnyWentDown({ControlPath::Of(Key::Escape), ControlPath::Of(PadControl::ButtonEast)})) {
        No();
    } else if (input->AnyWentDown({ControlPath::Of(Key::Enter), ControlPath::Of(Key::NumpadEnter),
                                    ControlPath::Of(Key::Space), ControlPath::Of(PadControl::ButtonSouth)})) {
        // Pressing runs the button's own handler, which answers through Yes() or No().
        if (engine::Button* b = m_focus.Focused(GetScene())) b->PressByKey();
    } else if (input->AnyWentDown({ControlPath::Of(Key::LeftArrow), ControlPath::Of(Key::A),
                                    ControlPath::Of(PadControl::DpadLeft),
                                    ControlPath::Of(PadControl::LeftStickLeft)})) {
        m_focus.FocusPrev(GetScene());
    } else if (input->AnyWentDown({ControlPath::Of(Key::RightArrow), ControlPath::Of(Key::D),
                                    ControlPath::Of(Key::Tab), ControlPath::Of(PadControl::DpadRight),
                                    ControlPath::Of(PadControl::LeftStickRight)})) {
        m_focus.FocusNext(GetScene());
    }
}

}  // namespace game
