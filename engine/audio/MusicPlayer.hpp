#pragma once
// Plays one music track at a time, looping, on an AudioSource of its object (made at creation when
// the object has none). Tracks come from the SoundBank service by name or as clips. A player whose
// object survives scene changes (KeepAcrossScenes) plays on through them.
#include <string_view>

#include "engine/audio/AudioSource.hpp"

namespace engine {

class MusicPlayer : public Behaviour {
public:
    AudioSource* source = nullptr;
    float volume = 1;  // the track's volume before the music volume setting

    // Plays the track looping from its start, unless that very track is already playing (it goes
    // on). A name the SoundBank does not know is logged and changes nothing (returns false).
    bool PlayTrack(std::string_view clipName);
    void Play(const AudioClip* track);
    void Stop();
    // Lowers the volume to silence over `seconds` of unscaled time, then stops.
    void FadeOut(double seconds);
    bool IsPlaying() const { return source && source->IsClipPlaying(); }
    const AudioClip* Track() const { return IsPlaying() ? source->clip : nullptr; }
    void KeepAcrossScenes();

    void OnCreate() override;
    void OnUpdate() override;

private:
    double m_fadeLeft = 0, m_fadeLength = 0;
};

}  // namespace engine
