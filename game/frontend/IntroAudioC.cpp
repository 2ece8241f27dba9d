#include "game/frontend/IntroAudioC.hpp"

#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"

namespace game {

thread_local engine::Handle<engine::Behaviour> IntroAudioC::instance;

const engine::CallTable& IntroAudioC::Calls() {
    static const auto table = engine::MakeCalls<IntroAudioC>({{"StopAudioClip", &IntroAudioC::StopAudioClip}});
    return table;
}

IntroAudioC* IntroAudioC::Instance() { return static_cast<IntroAudioC*>(instance.Get()); }

void IntroAudioC::OnCreate() {
    audios = Object().GetAll<engine::AudioSource>();
    if (IntroAudioC* other = Instance(); other && other != this) {
        // The player that came first goes on; this one is never heard.
        GetScene().Remove(Object());
        return;
    }
    instance = GetHandle();
    GetScene().KeepAcrossScenes(Object());
    // Both voices start together, so the drums stay in step with the theme.
    for (engine::AudioSource* a : audios) a->Play();
}

void IntroAudioC::OnRemove() {
    if (Instance() == this) instance = {};
}

bool IntroAudioC::IsPlaying(int index) const {
    return index >= 0 && index < int(audios.size()) && audios[size_t(index)]->IsClipPlaying();
}

void IntroAudioC::StopAudioClip(int index) {
    if (index < 0 || index >= int(audios.size())) {
        engine::LogError("intro music: stop track " + std::to_string(index) + ": there are " +
                         std::to_string(audios.size()));
        return;
    }
    audios[size_t(index)]->Stop();
}

}  // namespace game
