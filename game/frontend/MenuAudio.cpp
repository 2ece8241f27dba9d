#include "game/frontend/MenuAudio.hpp"

#include "engine/audio/AudioSource.hpp"
#include "game/frontend/IntroAudioC.hpp"

namespace game {

thread_local engine::Handle<engine::Behaviour> MenuAudio::_instance;

MenuAudio* MenuAudio::Instance() { return static_cast<MenuAudio*>(_instance.Get()); }

void MenuAudio::OnCreate() {
    soundController = IntroAudioC::Instance();
    if (soundController && soundController->IsPlaying(0)) {
        m_waiting = true;  // the intro's theme carries on into the menu
        return;
    }
    TakeOver();
}

void MenuAudio::OnUpdate() {
    if (!m_waiting) return;
    // The theme played out while the menu showed: the menu's own music follows it.
    const IntroAudioC* intro = IntroAudioC::Instance();
    if (intro && intro->IsPlaying(0)) return;
    m_waiting = false;
    TakeOver();
}

void MenuAudio::TakeOver() {
    engine::GameObject* root = &Object();
    while (root->Parent()) root = root->Parent();
    if (MenuAudio* other = Instance(); other && other != this) {
        GetScene().Remove(*root);  // the music of an earlier menu scene goes on
        return;
    }
    _instance = GetHandle();
    GetScene().KeepAcrossScenes(*root);
    if (aud1 && !aud1->IsClipPlaying()) aud1->Play();
}

void MenuAudio::StopMusic() {
    m_waiting = false;
    if (aud1) aud1->Stop();
}

void MenuAudio::OnRemove() {
    if (Instance() == this) _instance = {};
}

}  // namespace game
