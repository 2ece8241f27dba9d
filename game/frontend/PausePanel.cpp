/*
 * Polls the hero's own controls each frame and turns a press into closing the panel or leaving the
 * level. OnEnable notes the frame of opening, which OnUpdate skips; a busy leave popup holds the
 * keys back as well. Close undoes the pause through the hero and the controller, while QuitToMenu
 * touches neither and just loads the menu.
 */
#include "game/frontend/PausePanel.hpp"

#include "game/frontend/ConfirmPopup.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/hero/PlayerControls.hpp"
#include "game/level/GAMEController.hpp"

namespace game {

const engine::CallTable& PausePanel::Calls() {
    static const auto table = engine::MakeCalls<PausePanel>({{"Close", &PausePanel::Close}, {"QuitToMenu", &PausePanel::QuitToMenu},
                                                             {"AskToLeave", &PausePanel::AskToLeave}});
    return table;
}

void PausePanel::OnStart() {
    if (leavePopup) leavePopup->onYes = [this] { QuitToMenu(); };
}

void PausePanel::OnUpdate() {
    if (!gameController || !gameController->player || !gameController->player->pControls) return;
    // The key that opened the panel went down this very frame: it must not close it again at once.
    if (GetTime().FrameCount() == m_openedFrame) return;
    if (leavePopup && leavePopup->Busy()) return;  // Escape or B answer the question, not the panel
    PlayerControls& c = *gameController->player->pControls;
    if (c.Exit.WentDown() || c.CallArcher.WentDown() || (isEncyclopedia && c.Encyclopedia.WentDown())) Close();
    else if (!isEncyclopedia && c.Build.WentDown()) AskToLeave();
}

void PausePanel::OnEnable() { m_openedFrame = GetTime().FrameCount(); }

void PausePanel::AskToLeave() {
    if (leavePopup) leavePopup->Open();
    else QuitToMenu();
}

void PausePanel::Close() {
    // Answers a question still open before the panel, its parent, goes inactive.
    if (leavePopup) leavePopup->No();
    Object().SetActive(false);
    if (!gameController) return;
    if (gameController->player) gameController->player->paused = false;
    gameController->NormalTime2();
    gameController->EnableTouchControls();
}

void PausePanel::QuitToMenu() {
    // A stopped clock would carry over into the menu, so it runs again before the load.
    GetEngine().GetTime().SetScale(1);
    GetEngine().LoadScene("MainMenu");
}

}  // namespace game
