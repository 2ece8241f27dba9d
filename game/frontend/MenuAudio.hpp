#pragma once
// The menu music: one player across "MainMenu" and "LoadLevel". At creation it defers to the intro's
// theme while that still plays (and takes over when it ends), removes itself when a menu player
// already survives from an earlier menu scene, and otherwise becomes that player: it survives scene
// changes and starts `aud1`. The save-slot screen stops and removes it when a level loads.
#include "engine/core/Engine.hpp"

namespace engine {
class AudioSource;
}

namespace game {

class IntroAudioC;

class MenuAudio final : public engine::Behaviour {
public:
    IntroAudioC* soundController = nullptr;  // the intro's player found at creation (may be gone later)
    engine::AudioSource* aud1 = nullptr;     // the menu music, looping

    // The surviving menu player of this thread's game, or null.
    static MenuAudio* Instance();
    // Whether this player is waiting for the intro's theme to end.
    bool Waiting() const { return m_waiting; }
    // Stops the music for good (a level is loading): a waiting player stops waiting too.
    void StopMusic();

    void OnCreate() override;
    void OnUpdate() override;
    void OnRemove() override;

private:
    void TakeOver();
    bool m_waiting = false;
    static thread_local engine::Handle<engine::Behaviour> _instance;
};

}  // namespace game
