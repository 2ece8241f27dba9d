#pragma once
// The way on from a simple full-screen page (the main menu, game over, a story page): one key or
// button goes forward, another goes back. Keyboard (Enter or Space forward, Escape back), game-pad
// (A or Start forward, B back) and the page's buttons (mouse and touch, through the interface)
// all lead to the same two operations. Leaving the game asks first when the page has a quit popup.
#include <string>

#include "engine/core/Engine.hpp"

namespace engine {
class AudioClip;
class Button;
class MusicPlayer;
}  // namespace engine

namespace game {

class ConfirmPopup;

class ScreenChoice final : public engine::Behaviour {
public:
    std::string forwardScene;              // the scene Forward loads
    std::string backScene;                 // the scene Back loads; empty: Back does nothing
    bool backQuits = false;                // Back leaves the game instead
    ConfirmPopup* quitPopup = nullptr;     // asked before Back leaves the game; null: it leaves at once
    engine::Button* forwardButton = nullptr;  // focused again when the player chose to stay
    engine::MusicPlayer* music = nullptr;  // plays `track` from the page's start
    const engine::AudioClip* track = nullptr;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void Forward();
    void Back();
    ENGINE_CALLS()

private:
    void Leave(const std::string& scene);
    bool m_leaving = false;  // one way out per page: a second press in the same frame changes nothing
};

}  // namespace game
