#pragma once
// The pause panel of the level: the hero opens it on Exit (the game stands still, touch controls
// off). Exit or Call Archer resumes at normal speed, also after fast-forward; Build leaves for the
// main menu without saving (what was won since the last wave's save is lost, and the panel says
// so). Its buttons take the keyboard and pad focus, the first one (resume) whenever it opens.
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/gfx/Ui.hpp"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class GAMEController;
class PlayerControl;

class PauseGame final : public engine::Behaviour {
public:
    engine::AudioSource* aud = nullptr;            // taken at creation when not set
    std::vector<const engine::AudioClip*> sounds;  // [0] highlight, [1] click
    PlayerControl* inputs = nullptr;
    engine::Button* resumeBtn = nullptr;
    GAMEController* gameController = nullptr;
    // The panel's buttons top to bottom, resume first; each time the panel opens they are spaced
    // evenly from `firstButtonY` down, `buttonStep` apart (reference pixels), so one more button
    // (the settings) only has to be inserted here.
    std::vector<engine::Button*> buttons;
    float firstButtonY = -104, buttonStep = 72;

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

    void CancelPopup();
    void QuitGametoMenu();
    void PlayHighlightSound();
    void HideThisObject();  // by name, 0.1 s after resuming
    bool Resuming() const { return m_resuming; }
    ENGINE_CALLS()

private:
    void LayOutButtons();
    void PlaySound(int index);
    engine::UiSystem m_focus;
    long long m_openedFrame = -1;  // the Exit that opened the panel must not close it again
    bool m_resuming = false;       // resumed: the panel hides in a moment and takes no more keys
};

}  // namespace game
