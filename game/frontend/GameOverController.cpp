/*
 * Starts the screen's sounds, sets time back to normal speed and leaves for the main menu by key
 * or button, with m_leaving letting only one departure through.
 */
#include "game/frontend/GameOverController.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/frontend/MenuKeys.hpp"

namespace game {

const engine::CallTable& GameOverController::Calls() {
    static const auto table = engine::MakeCalls<GameOverController>({
        {"GoToMainMenu", &GameOverController::GoToMainMenu},
        {"HighlightSound", &GameOverController::HighlightSound},
    });
    return table;
}

void GameOverController::OnCreate() {
    // The level may have ended paused or in fast-forward.
    GetEngine().GetTime().SetScale(1);
}

void GameOverController::OnStart() {
    if (aud1) aud1->Play();
    if (aud2) aud2->Play();
    m_focus.SetFocus(GetScene(), menuButton);
}

void GameOverController::OnUpdate() {
    if (menu::MouseCameOnButton(GetScene(), m_hovered)) HighlightSound();

    const engine::InputSystem* input = GetEngine().Service<engine::InputSystem>();
    // The hover sound above still plays while leaving; the keys do not count any more.
    if (!input || m_leaving) return;
    const menu::Keys keys = menu::ReadKeys(*input);
    if (keys.press || keys.back) {
        // Where Activate reports false, the key itself leads to the menu.
        if (!m_focus.Activate(GetScene())) GoToMainMenu();
    }
}

void GameOverController::GoToMainMenu() {
    if (m_leaving) return;
    if (aud3 && sounds[0]) aud3->PlayOneShot(sounds[0]);
    // The flag takes the result of the load, so after a failed one the button and the keys work
    // again.
    m_leaving = GetEngine().LoadScene("MainMenu");
    if (!m_leaving) engine::LogError("game over: cannot load scene MainMenu");
}

void GameOverController::HighlightSound() {
    if (aud3 && sounds[1]) aud3->PlayOneShot(sounds[1]);
}

}  // namespace game
