/*
 * Shows tutorial pages one at a time over the level, with game time and the hero stopped while one
 * is open. ShowTutorial opens a page; CancelTutorial, reached by the button or the Exit control,
 * closes it. At wave 0 closing a page leads to the next until the opening pages are through, and
 * HideTutorial puts the overlay away a moment later; in later waves closing ends at once.
 * opendInd, m_hiding and m_shownFrame carry the state between these steps.
 */
#include "game/frontend/TutorialsController.hpp"

#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/hero/PlayerControls.hpp"
#include "game/level/GAMEController.hpp"
#include "game/waves/WaveController.hpp"

namespace game {

// CallLater and CancelCall refer to "HideTutorial" by name, so the string here has to match
// theirs.
const engine::CallTable& TutorialsController::Calls() {
    static const auto table = engine::MakeCalls<TutorialsController>({
        {"ShowTutorial", &TutorialsController::ShowTutorial},
        {"CancelTutorial", &TutorialsController::CancelTutorial},
        {"HideTutorial", &TutorialsController::HideTutorial},
    });
    return table;
}

void TutorialsController::OnCreate() {
    if (!aud) aud = TryGet<engine::AudioSource>();
    if (hideTutorial) hideTutorial->onClick = [this] { CancelTutorial(); };
}

// Opens page 0 only if no page is up yet, so one that another caller opened before the start is
// not replaced.
void TutorialsController::OnStart() {
    // The wave controller shows the overlay when a new game begins.
    if (WaveId() == 0 && PageShown() < 0 && !m_hiding) {
        if (!showTutorials) {
            HideTutorial();
            if (inputs) inputs->paused = false;
            return;
        }
        ShowTutorial(0);
    }
    if (inputs) inputs->paused = true;
}

void TutorialsController::OnEnable() {
    if (inputs && showTutorials) inputs->paused = true;
}

int TutorialsController::WaveId() const {
    return gameController && gameController->waveC ? gameController->waveC->waveId : 0;
}

void TutorialsController::PlayPageSound() {
    if (aud) aud->Play();
}

void TutorialsController::ShowTutorial(int ind) {
    if (!showTutorials) {
        engine::LogInfo("tutorials: page " + std::to_string(ind) + " asked for; pages are switched off");
        return;
    }
    if (ind < 0 || ind >= int(tutorials.size()) || !tutorials[size_t(ind)]) {
        engine::LogWarning("tutorials: page " + std::to_string(ind) + " does not exist; nothing shown");
        return;
    }
    // A hide still pending from the last opening page would otherwise close this new one.
    CancelCall("HideTutorial");
    m_hiding = false;
    Object().SetActive(true);
    GetEngine().GetTime().SetScale(0);
    if (inputs) inputs->paused = true;
    if (gameController) gameController->DisableTouchControls();
    // One page at a time, also when a page comes while another is open.
    for (engine::GameObject* page : tutorials)
        if (page) page->SetActive(false);
    opendInd = ind;
    tutorials[size_t(ind)]->SetActive(true);
    m_shownFrame = GetTime().FrameCount();
    PlayPageSound();
    engine::LogInfo("tutorials: page " + std::to_string(ind) + " shown at frame " + std::to_string(m_shownFrame));
}

void TutorialsController::OnUpdate() {
    // The frame check keeps the Exit press that closed one page from also closing the next, opened
    // in the same frame.
    if (m_hiding || !inputs || !inputs->pControls || GetTime().FrameCount() == m_shownFrame) return;
    if (inputs->pControls->Exit.WentDown() && inputs->paused) CancelTutorial();
}

void TutorialsController::CancelTutorial() {
    if (m_hiding || opendInd < 0 || opendInd >= int(tutorials.size())) return;
    // Normal speed, whatever the speed was when the page came (the speed button shows it too).
    if (gameController) gameController->NormalTime2();
    else GetEngine().GetTime().SetScale(1);
    if (inputs) inputs->paused = false;
    if (tutorials[size_t(opendInd)]) tutorials[size_t(opendInd)]->SetActive(false);
    PlayPageSound();
    if (WaveId() != 0) {
        Object().SetActive(false);
        if (gameController) gameController->EnableTouchControls();
    } else if (opendInd < OPENING_PAGES - 1) {
        ShowTutorial(opendInd + 1);
        if (inputs) inputs->paused = true;
    } else {
        // The hero's own Exit in this frame still sees the overlay and opens no pause menu.
        m_hiding = true;
        CallLater("HideTutorial", 0.1);
    }
}

// Leaves the game speed and the hero's pause alone; CancelTutorial has restored both before it
// schedules this call.
void TutorialsController::HideTutorial() {
    m_hiding = false;
    opendInd = 0;
    for (engine::GameObject* page : tutorials)
        if (page) page->SetActive(false);
    Object().SetActive(false);
    if (gameController) gameController->EnableTouchControls();
}

// opendInd alone does not tell: it keeps its value after a page is closed in a later wave, so the
// page's own state is checked too.
int TutorialsController::PageShown() const {
    if (m_hiding || !Object().ActiveInHierarchy()) return -1;
    if (opendInd < 0 || opendInd >= int(tutorials.size()) || !tutorials[size_t(opendInd)]) return -1;
    return tutorials[size_t(opendInd)]->ActiveSelf() ? opendInd : -1;
}

void ShowTutorialPanel(GAMEController& gc, int ind) {
    if (!gc.turorialC) return;  // a level without the overlay skips its pages
    auto* t = gc.turorialC->TryGet<TutorialsController>();
    // Returning here keeps the overlay inactive; activating it with pages switched off would leave
    // it up with no page opened.
    if (t && !t->showTutorials) {
        t->ShowTutorial(ind);  // only logged
        return;
    }
    gc.turorialC->SetActive(true);
    if (t) t->ShowTutorial(ind);
}

}  // namespace game
