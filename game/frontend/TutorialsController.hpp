#pragma once
// The tutorial overlay: one of eleven pages over the stopped game. A new game (wave 0) opens with
// pages 0 to 4, one after the other, each closed by the Exit action; after the last the game runs
// on with the touch controls back. The other pages come alone when something new becomes
// available (5 the archery range at level 3, 6 the barracks at level 2, 7-9 the three powers when
// first won, 10 the arena's opening at wave 45) and close on the first Exit.
//
// The overlay object is `turorialC` of the level controller; whoever shows a page shows that
// object first, then calls ShowTutorial (ShowTutorialPanel does both).
#include <vector>

#include "engine/core/Engine.hpp"

namespace engine {
class AudioSource;
class Button;
}  // namespace engine

namespace game {

class GAMEController;
class PlayerControl;

class TutorialsController final : public engine::Behaviour {
public:
    static constexpr int PAGE_COUNT = 11;
    static constexpr int OPENING_PAGES = 5;  // 0..4, at the start of a new game

    GAMEController* gameController = nullptr;
    PlayerControl* inputs = nullptr;
    std::vector<engine::GameObject*> tutorials;  // the pages, index 0 to 10, children of the overlay
    engine::AudioSource* aud = nullptr;          // the page sound (its clip); taken at creation
    int opendInd = 0;
    int tutorialTempInd = 0;
    engine::Button* hideTutorial = nullptr;  // "Continue" for the mouse and touch: as Exit
    // False: no page is ever shown, not even a new game's opening pages (tests that do not look
    // at them); a page asked for is only logged.
    bool showTutorials = true;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;

    void ShowTutorial(int ind);
    void CancelTutorial();
    void HideTutorial();  // by name, 0.1 s after the last opening page
    // The page shown, or -1 while the overlay is hidden (or only about to hide).
    int PageShown() const;
    ENGINE_CALLS()

private:
    int WaveId() const;
    void PlayPageSound();
    long long m_shownFrame = -1;  // the Exit that asked for a page must not close it in the same frame
    bool m_hiding = false;        // the last opening page closed; the overlay hides in a moment
};

// Shows the overlay object and page `ind` on it; nothing on a level without the overlay.
void ShowTutorialPanel(GAMEController& gc, int ind);

}  // namespace game
