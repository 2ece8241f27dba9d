/*
 * Plays a story as a row of captioned panels and then leaves for the level or the main menu.
 * NextPanel only starts a change by setting m_pending; UpdateFade then swaps the panel through
 * ShowPanel when the cover is full. While m_pending differs from m_panel the screen is darkening,
 * when they are equal it is clearing, and -1 means no fade runs. Once m_leaving is set, input and
 * the panel timer are ignored.
 */
#include "game/frontend/CutsceneManager.hpp"

#include <algorithm>
#include <string>

#include "engine/audio/MusicPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/gfx/Ui.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/frontend/MenuKeys.hpp"

namespace game {

namespace {
using engine::ControlPath;
using engine::Key;
using engine::PadControl;
}  // namespace

const engine::CallTable& CutsceneManager::Calls() {
    static const auto table = engine::MakeCalls<CutsceneManager>({
        {"PlaySound", &CutsceneManager::PlaySound},
        {"PlaySoundInd", &CutsceneManager::PlaySoundInd},
        {"LoadGame", &CutsceneManager::LoadGame},
        {"LoadLevelAsync", &CutsceneManager::LoadLevelAsync},
        {"GoToMainMenu", &CutsceneManager::GoToMainMenu},
        {"NextPanel", &CutsceneManager::NextPanel},
    });
    return table;
}

void CutsceneManager::OnCreate() {
    // The level may have been left in fast-forward: the story runs at its own pace.
    GetEngine().GetTime().SetScale(1);
    if (!aud) aud = TryGet<engine::MusicPlayer>();
    if (!aud) aud = &Object().Add<engine::MusicPlayer>();
    // aud2 is read from the player's source on the next line, so a player that has none yet is set
    // up here first.
    if (!aud->source) aud->OnCreate();
    aud2 = aud->source;
    PlaySound();
}

void CutsceneManager::OnStart() {
    if (loadingScreen) loadingScreen->SetActive(false);
    for (const StoryPanel& p : panels)
        if (p.picture) p.picture->SetActive(false);
    if (panels.empty()) {
        engine::LogWarning("cutscene " + std::to_string(cutsceneNum) + ": no panels to show");
        return;
    }
    ShowPanel(0);
    if (fade) fade->color.a = 1;  // the first panel comes out of the black the level faded into
    m_pending = 0;
    m_fadeTime = FADE_SECONDS;
}

void CutsceneManager::PlaySound() {
    if (aud && music) aud->Play(music);
}

void CutsceneManager::PlaySoundInd(int) {
    if (aud2 && !sounds.empty() && sounds[0]) aud2->PlayOneShot(sounds[0]);
}

// m_leaving is set before UpdateButtons, which reads it to disable the buttons, and it makes a
// second call do nothing. The music fades over the same 0.4 s as the delay, and the delayed call
// is made by name, so that name must stay in the Calls table.
void CutsceneManager::LoadGame() {
    if (m_leaving) return;
    m_leaving = true;
    skipAvailable = false;
    if (loadingScreen) loadingScreen->SetActive(true);
    if (aud) aud->FadeOut(LOAD_DELAY);
    UpdateButtons();
    CallLater("LoadLevelAsync", LOAD_DELAY);
}

void CutsceneManager::LoadLevelAsync() {
    if (!GetEngine().LoadSceneAsync(LevelScene()))
        engine::LogError(std::string("cutscene: cannot load scene ") + LevelScene());
}

void CutsceneManager::GoToMainMenu() {
    if (m_leaving) return;
    // The flag takes the result of LoadScene, so if the menu cannot be loaded the story goes on
    // and still takes input.
    m_leaving = GetEngine().LoadScene("MainMenu");
    skipAvailable = !m_leaving;
}

void CutsceneManager::NextPanel() {
    if (m_leaving || panels.empty()) return;
    if (m_pending >= 0) {
        // A press during a fade finishes it at once.
        const int to = m_pending;
        m_pending = -1;
        // In the darkening half the new panel is not up yet and must be shown now; in the clearing
        // half it already is, and only the cover has to go.
        if (to != m_panel) ShowPanel(to);
        if (fade) fade->color.a = 0;
        if (caption) caption->color.a = 1;
        return;
    }
    if (m_panel + 1 >= PanelCount()) {
        LoadGame();
        return;
    }
    // The picture stays for now: UpdateFade shows the pending panel after FADE_SECONDS.
    m_pending = m_panel + 1;
    m_fadeTime = 0;
}

void CutsceneManager::ShowPanel(int index) {
    if (index < 0 || index >= PanelCount()) return;
    // m_panel is -1 before the first panel, so there is no earlier picture to hide then.
    if (m_panel >= 0 && panels[size_t(m_panel)].picture) panels[size_t(m_panel)].picture->SetActive(false);
    m_panel = index;
    m_held = 0;
    const StoryPanel& p = panels[size_t(index)];
    if (p.picture) p.picture->SetActive(true);
    if (caption) caption->SetText(p.caption);
    if (pageCount) pageCount->SetText(std::to_string(index + 1) + " / " + std::to_string(PanelCount()));
    // The opening panel comes without the page-turn sound.
    if (index > 0) PlaySoundInd(0);
    UpdateButtons();
}

void CutsceneManager::UpdateButtons() {
    const bool last = m_panel + 1 >= PanelCount();
    if (nextButton) {
        nextButton->label = last ? (cutsceneNum == 4 ? "To the village  (Enter)" : "Continue  (Enter)") : "Next  (Enter)";
        nextButton->interactable = !m_leaving;
    }
    if (skipButton) {
        skipButton->Object().SetActive(!last && !m_leaving);
    }
    if (menuButton) menuButton->interactable = !m_leaving;
}

// A fade runs out of black into the first panel, and out of one panel into black and on into the
// next: the picture changes at the darkest moment.
void CutsceneManager::UpdateFade(double dt) {
    if (m_pending < 0) return;
    m_fadeTime += dt;
    const bool intoBlack = m_pending != m_panel;
    if (intoBlack && m_fadeTime >= FADE_SECONDS) {
        ShowPanel(m_pending);
        // The overrun is carried into the clearing half: at 0.36 s the new panel is shown and 0.01
        // s remains, giving a cover of about 0.97.
        m_fadeTime -= FADE_SECONDS;
    }
    float cover;
    // Compared afresh instead of using intoBlack, because ShowPanel may just have made the two
    // equal.
    if (m_pending != m_panel) {
        cover = float(std::clamp(m_fadeTime / FADE_SECONDS, 0.0, 1.0));
    } else {
        cover = float(std::clamp(1 - m_fadeTime / FADE_SECONDS, 0.0, 1.0));
        if (m_fadeTime >= FADE_SECONDS) m_pending = -1;
    }
    if (fade) fade->color.a = cover;
    if (caption) caption->color.a = 1 - cover;
}

void CutsceneManager::OnUpdate() {
    const double dt = GetTime().FrameTime();
    // Advanced before the m_leaving check, so a fade under way still finishes while the loading
    // screen stands.
    UpdateFade(dt);
    if (m_leaving) return;
    if (const engine::InputSystem* input = GetEngine().Service<engine::InputSystem>()) {
        const menu::Keys keys = menu::ReadKeys(*input);
        if (keys.press) {
            NextPanel();
            return;
        }
        if (keys.back) {
            LoadGame();
            return;
        }
        if (input->AnyWentDown({ControlPath::Of(Key::M), ControlPath::Of(PadControl::ButtonNorth)})) {
            GoToMainMenu();
            return;
        }
    }
    // Time spent fading does not count towards the hold. It also means that NextPanel below starts
    // a new fade and does not cut one short.
    if (m_pending >= 0 || panels.empty()) return;
    // Every panel but the last gives way by itself; the last waits for the player.
    m_held += dt;
    if (m_panel + 1 < PanelCount() && m_held >= panels[size_t(m_panel)].seconds) NextPanel();
}

}  // namespace game
