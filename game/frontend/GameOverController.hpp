#pragma once
// The game-over screen ("GameOver"): its music and a bell as it opens, how far the kingdom came,
// and one way on, back to the main menu. Enter, Space, Escape or the pad's A, B or Start press the
// focused button (the only one); the mouse and touch press it too.
#include <array>

#include "engine/core/Engine.hpp"
#include "engine/gfx/Ui.hpp"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class GameOverController final : public engine::Behaviour {
public:
    engine::AudioSource* aud1 = nullptr;  // the music, played as the screen starts
    engine::AudioSource* aud2 = nullptr;  // a sound played with it
    engine::AudioSource* aud3 = nullptr;  // the button sounds
    std::array<const engine::AudioClip*, 2> sounds{};  // [0] click, [1] highlight
    engine::Button* menuButton = nullptr;  // focused as the screen opens

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void GoToMainMenu();
    void HighlightSound();
    ENGINE_CALLS()

    engine::Button* FocusedButton() { return m_focus.Focused(GetScene()); }

private:
    engine::UiSystem m_focus;
    engine::Handle<engine::Behaviour> m_hovered;
    bool m_leaving = false;
};

}  // namespace game
