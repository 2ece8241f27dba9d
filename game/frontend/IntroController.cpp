/*
 * Plays the intro as a routine that steps through the panels and then loads the main menu, while a
 * delayed call brings up the skip button. Tell's end and the skip button both arrive at
 * GoToMainMenu, where m_leaving lets only the first through.
 */
#include "game/frontend/IntroController.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/gfx/Ui.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/frontend/IntroAudioC.hpp"
#include "game/frontend/MenuKeys.hpp"

namespace game {

const engine::CallTable& IntroController::Calls() {
    static const auto table = engine::MakeCalls<IntroController>({
        {"ContinueWithIntro", &IntroController::ContinueWithIntro},
        {"ShowSkipButton", &IntroController::ShowSkipButton},
        {"GoToMainMenuBtn", &IntroController::GoToMainMenuBtn},
        {"GoToMainMenu", &IntroController::GoToMainMenu},
    });
    return table;
}

void IntroController::ContinueWithIntro() { Object().SetActive(true); }

void IntroController::OnCreate() {
    soundControl = IntroAudioC::Instance();
    if (skipButton) skipButton->Object().SetActive(false);
    // The call goes by name, so ShowSkipButton must stay in the table above.
    CallLater("ShowSkipButton", skipDelay);
    StartRoutine(Tell());
}

engine::Routine IntroController::Tell() {
    for (engine::SpriteRenderer* p : panels) p->SetAlpha(0);
    for (size_t i = 0; i < panels.size(); ++i) {
        m_panel = int(i);
        engine::SpriteRenderer* panel = panels[i];
        engine::GameObject& o = panel->Object();
        // Each position is worked out from this start, not from the last frame, so the drift adds
        // up no error.
        const engine::Vec3 start = o.Position();
        if (caption) caption->text = i < story.size() ? story[i] : std::string();
        // Each panel drifts the other way than the one before, fades in over the last and its line
        // with it; a frame at a time in game time.
        const float dir = i % 2 == 0 ? -1.0f : 1.0f;
        const double from = GetTime().GameTime();
        for (double t = 0; t < panelSeconds; t = GetTime().GameTime() - from) {
            // With a fade of 0.7 s, at 0.35 s this panel and the one before both stand at 0.5.
            const float in = std::clamp(float(t / fadeSeconds), 0.0f, 1.0f);
            panel->SetAlpha(in);
            if (i > 0) panels[i - 1]->SetAlpha(1 - in);
            // The line starts 0.3 s after its panel, so with the same fade it is fully there at 1
            // s.
            if (caption) caption->color.a = std::clamp(float((t - 0.3) / fadeSeconds), 0.0f, 1.0f);
            o.SetPosition({start.x + dir * panDistance * float(t / panelSeconds), start.y, start.z});
            co_await engine::NextFrame{};
        }
    }
    GoToMainMenu();
}

void IntroController::ShowSkipButton() {
    if (!skipButton) return;  // an intro without one simply plays to its end
    skipButton->Object().SetActive(true);
    engine::UiSystem focus;
    focus.SetFocus(GetScene(), skipButton);
}

void IntroController::OnUpdate() {
    // Until the skip button is shown, the keys do nothing.
    if (m_leaving || !skipButton || !skipButton->Object().ActiveInHierarchy()) return;
    const engine::InputSystem* input = GetEngine().Service<engine::InputSystem>();
    if (!input) return;
    const menu::Keys keys = menu::ReadKeys(*input);
    if (keys.press || keys.back) skipButton->PressByKey();
}

void IntroController::GoToMainMenuBtn() {
    if (m_leaving) return;
    // Only track 1 stops; track 0 is left playing for the menu.
    if (soundControl) soundControl->StopAudioClip(1);
    GoToMainMenu();
}

void IntroController::GoToMainMenu() {
    if (m_leaving) return;
    m_leaving = GetEngine().LoadScene("MainMenu");
    if (!m_leaving) engine::LogError("intro: cannot load scene MainMenu");
}

}  // namespace game
