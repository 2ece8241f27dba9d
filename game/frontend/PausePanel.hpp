#pragma once
// The pause menu and the encyclopedia as the level shows them: while open the game stands still;
// Exit (or Call Archer) closes them and gives the hero back his controls. In the pause menu, Build
// quits to the main menu.
#include "engine/core/Engine.hpp"

namespace game {

class GAMEController;

class PausePanel final : public engine::Behaviour {
public:
    GAMEController* gameController = nullptr;
    bool isEncyclopedia = false;  // the encyclopedia also closes on its own key

    void OnEnable() override;
    void OnUpdate() override;
    void Close();
    void QuitToMenu();
    ENGINE_CALLS()

private:
    long long m_openedFrame = -1;
};

}  // namespace game
