#pragma once
// The pause menu and the encyclopedia as the level shows them: while open the game stands still;
// Exit (or Call Archer) closes them and gives the hero back his controls. In the pause menu, Build
// quits to the main menu, after asking when the panel has a leave popup: what was won since the
// last wave's save is lost.
#include "engine/core/Engine.hpp"

namespace game {

class ConfirmPopup;
class GAMEController;

class PausePanel final : public engine::Behaviour {
public:
    GAMEController* gameController = nullptr;
    bool isEncyclopedia = false;  // the encyclopedia also closes on its own key
    ConfirmPopup* leavePopup = nullptr;  // asked before Build leaves the level; a child of the panel

    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;
    void Close();
    void QuitToMenu();
    void AskToLeave();  // the leave popup, or straight to the menu without one
    ENGINE_CALLS()

private:
    long long m_openedFrame = -1;
};

}  // namespace game
