#include "game/frontend/GameOverController.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"

namespace game {

namespace {
using engine::ControlPath;
using engine::Key;
using engine::PadControl;
}  // namespace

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
    engine::Button* hovered = nullptr;
    for (engine::Button* b : GetScene().FindObjectsOfType<engine::Button>())
        if (b->Hovered() && b->interactable) hovered = b;
    if (hovered && hovered != m_hovered.Get()) HighlightSound();
    m_hovered = hovered ? hovered->GetHandle() : engine::Handle<engine::Behaviour>{};

    const engine::InputSystem* input = GetEngine().Service<engine::InputSystem>();
    if (!input || m_leaving) return;
    if (input->AnyWentDown({ControlPath::Of(Key::Enter), ControlPath::Of(Key::NumpadEnter), ControlPath::Of(Key::Space),
                            ControlPath::Of(Key::Escape), ControlPath::Of(PadControl::ButtonSouth),
                            ControlPath::Of(PadControl::ButtonEast), ControlPath::Of(PadControl::Start)})) {
        if (!m_focus.Activate(GetScene())) GoToMainMenu();
    }
}

void GameOverController::GoToMainMenu() {
    if (m_leaving) return;
    if (aud3 && sounds[0]) aud3->PlayOneShot(sounds[0]);
    m_leaving = GetEngine().LoadScene("MainMenu");
    if (!m_leaving) engine::LogError("game over: cannot load scene MainMenu");
}

void GameOverController::HighlightSound() {
    if (aud3 && sounds[1]) aud3->PlayOneShot(sounds[1]);
}

}  // namespace game
