#pragma once
// The intro's music player: one object with two audio sources, [0] the intro's theme, which may
// play on into the main menu, and [1] the drums under it, which skipping the intro stops. The first
// player made survives scene changes; any later one removes itself at creation, so the music is
// never doubled. The save-slot screen stops and removes it when a level loads.
#include <vector>

#include "engine/core/Engine.hpp"

namespace engine {
class AudioSource;
}

namespace game {

class IntroAudioC final : public engine::Behaviour {
public:
    std::vector<engine::AudioSource*> audios;  // every audio source of the object, taken at creation

    // The surviving player of this thread's game, or null.
    static IntroAudioC* Instance();
    // Whether audios[index] is playing (false for an index it does not have).
    bool IsPlaying(int index) const;
    // Stops audios[index]; an index it does not have is logged and ignored.
    void StopAudioClip(int index);

    void OnCreate() override;
    void OnRemove() override;
    ENGINE_CALLS()

private:
    static thread_local engine::Handle<engine::Behaviour> instance;
};

}  // namespace game
