#pragma once
// A question asked before something that cannot be undone (quitting the game, leaving a level): a
// panel with a Yes and a No button over the page. While it is open it has the keyboard and the pad
// to itself: Left and Right (arrows, A/D, d-pad, stick, Tab) move the focus between its buttons,
// Enter, Space or the pad's A press the focused one, Escape or the pad's B answer No. The mouse and
// touch press its buttons too; the page's own buttons do not answer until it closes.
#include <functional>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/gfx/Ui.hpp"

namespace game {

class ConfirmPopup final : public engine::Behaviour {
public:
    engine::Button* yesButton = nullptr;
    engine::Button* noButton = nullptr;
    bool focusYes = true;         // which button has the focus when it opens
    engine::Handle<engine::Behaviour> focusAfterNo;  // a page's button focused when it closes on No
    std::function<void()> onYes;  // what the question asks for; runs after the popup closed
    std::function<void()> onNo;   // after it closed on No, Escape or B

    void OnUpdate() override;
    void Open();
    void Yes();
    void No();
    bool IsOpen() const { return Object().ActiveInHierarchy(); }
    // Open, or closed this very frame: the key that answered must not also act on the page behind.
    bool Busy() const;
    engine::Button* Focused() { return m_focus.Focused(GetScene()); }

private:
    void Close(bool answeredNo);
    engine::UiSystem m_focus;  // over the popup's two buttons: the page's are not interactable meanwhile
    std::vector<engine::Handle<engine::Behaviour>> m_silenced;
    long long m_openedFrame = -1, m_closedFrame = -1;
};

}  // namespace game
