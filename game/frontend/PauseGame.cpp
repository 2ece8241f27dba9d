/*
 * Runs the pause menu from the moment its object is enabled until it hides itself or the main menu
 * loads. OnEnable resets the state, stacks the visible buttons and focuses the resume button;
 * OnUpdate then turns key presses into resume, quit or a focus move. Resuming takes two steps:
 * CancelPopup starts the game again at once, and HideThisObject switches the menu off a moment
 * later. Between them m_resuming keeps further input out.
 */
#include "game/frontend/PauseGame.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/hero/PlayerControls.hpp"
#include "game/level/GAMEController.hpp"

namespace game {

namespace {
using engine::ControlPath;
using engine::Key;
using engine::PadControl;
}  // namespace

// CancelCall and CallLater below use "HideThisObject" as a string, so renaming that entry means
// changing them too.
const engine::CallTable& PauseGame::Calls() {
    static const auto table = engine::MakeCalls<PauseGame>({
        {"CancelPopup", &PauseGame::CancelPopup},
        {"QuitGametoMenu", &PauseGame::QuitGametoMenu},
        {"PlayHighlightSound", &PauseGame::PlayHighlightSound},
        {"HideThisObject", &PauseGame::HideThisObject},
    });
    return table;
}

void PauseGame::OnCreate() {
    if (!aud) aud = TryGet<engine::AudioSource>();
}

void PauseGame::OnEnable() {
    m_openedFrame = GetTime().FrameCount();
    m_resuming = false;
    // A hide still pending from the last resume would otherwise close the menu just after it was
    // opened again.
    CancelCall("HideThisObject");
    LayOutButtons();
    m_focus.SetFocus(GetScene(), resumeBtn);
}

// Hidden buttons take no place: with the middle one of three hidden, the others sit at
// firstButtonY and firstButtonY + buttonStep. This runs only on enabling, so a button hidden later
// leaves its gap.
void PauseGame::LayOutButtons() {
    float y = firstButtonY;
    for (engine::Button* b : buttons) {
        if (!b || !b->Object().ActiveSelf()) continue;
        b->offset.y = y;
        y += buttonStep;
    }
}

void PauseGame::PlaySound(int index) {
    if (aud && index >= 0 && index < int(sounds.size())) aud->PlayOneShot(sounds[size_t(index)]);
}

void PauseGame::OnUpdate() {
    // The frame that opened the menu is skipped, since the same key press could still read as down
    // and close it again.
    if (m_resuming || !inputs || !inputs->pControls || GetTime().FrameCount() == m_openedFrame) return;
    const PlayerControls& c = *inputs->pControls;
    // Resume is tested before quit, so pressing both in one frame resumes. Each returns before the
    // focus keys are read.
    if (c.Exit.WentDown() || c.CallArcher.WentDown()) {
        CancelPopup();
        return;
    }
    if (c.Build.WentDown()) {
        QuitGametoMenu();
        return;
    }
    // The focus: up and down between the buttons, Enter or Space presses the one in focus.
    const engine::InputSystem* input = GetEngine().Service<engine::InputSystem>();
    if (!input) return;
    if (input->AnyWentDown({ControlPath::Of(Key::UpArrow), ControlPath::Of(Key::W), ControlPath::Of(PadControl::DpadUp),
                            ControlPath::Of(PadControl::LeftStickUp)})) {
        m_focus.FocusPrev(GetScene());
        PlayHighlightSound();
    } else if (input->AnyWentDown({ControlPath::Of(Key::DownArrow), ControlPath::Of(Key::S), ControlPath::Of(Key::Tab),
                                   ControlPath::Of(PadControl::DpadDown), ControlPath::Of(PadControl::LeftStickDown)})) {
        m_focus.FocusNext(GetScene());
        PlayHighlightSound();
    } else if (input->AnyWentDown({ControlPath::Of(Key::Enter), ControlPath::Of(Key::NumpadEnter),
                                   ControlPath::Of(Key::Space)})) {
        if (engine::Button* b = m_focus.Focused(GetScene())) b->Click();
    }
}

void PauseGame::CancelPopup() {
    if (m_resuming) return;
    PlaySound(1);
    m_resuming = true;
    CallLater("HideThisObject", 0.1);
    if (inputs) inputs->paused = false;
    if (gameController) {
        gameController->EnableTouchControls();
        gameController->NormalTime2();  // time runs again, so the delayed hide comes
    } else {
        GetEngine().GetTime().SetScale(1);
    }
}

void PauseGame::HideThisObject() {
    m_resuming = false;
    Object().SetActive(false);
}

void PauseGame::QuitGametoMenu() {
    PlaySound(1);
    GetEngine().LoadScene("MainMenu");
    // The time scale belongs to the engine, not to the scene, so a scale left over from the pause
    // would carry on into the main menu.
    GetEngine().GetTime().SetScale(1);
}

void PauseGame::PlayHighlightSound() { PlaySound(0); }

}  // namespace game
