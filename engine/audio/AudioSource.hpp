#pragma once
// A component that plays clips through the engine's mixer (Engine::Service<Mixer>()). Whether it is
// playing follows the clips' lengths in unscaled time, kept here, not asked of a device: a source
// that started a 0.5 s clip is playing for 0.5 s of real time, paused game or not, headless or in
// a window, with or without a mixer. A looping clip plays until Stop.
//
// Hiding the object, disabling the source or removing it stops everything it plays; an object that
// survives a scene change keeps playing. A source with nothing sounding leaves the frame's
// after-update pass until it plays again.
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/Behaviour.hpp"

namespace engine {

class AudioSource final : public Behaviour {
public:
    const AudioClip* clip = nullptr;  // what Play plays; owned by the SoundBank
    bool loop = false;                // read by Play
    float volume = 1;                 // 0..1; changes reach the playing clip and one-shots within the frame
    float pitch = 1;                  // playback rate, read by Play and PlayOneShot (> 0)
    bool playOnEnable = false;        // plays `clip` each time the source is enabled

    // Plays `clip` from its start on this source, ending what an earlier Play started. One-shots go on.
    // A null clip plays nothing (and logs nothing).
    void Play();
    // Plays `shot` once over whatever this source plays, without stopping it; several may overlap.
    void PlayOneShot(const AudioClip* shot, float volumeScale = 1);
    void Stop();  // the clip and every one-shot
    // True while the clip of Play or any one-shot is still sounding.
    bool IsPlaying() const;
    bool IsClipPlaying() const;  // only what Play started
    double PlayTime() const;     // seconds into the clip of Play (wrapped for a loop); 0 when not playing

    void OnEnable() override;
    void OnDisable() override;
    void OnAfterUpdate() override;

private:
    struct Sounding {
        VoiceId voice = 0;
        double start = 0, end = 0;  // unscaled seconds
        float volumeScale = 1;
    };
    Mixer* FindMixer() const;
    double Now() const;
    static bool Live(const Sounding& s, double now) { return now < s.end; }

    Sounding m_main;  // end 0: nothing
    double m_mainLength = 0;
    std::vector<Sounding> m_shots;
    float m_appliedVolume = 1;
};

}  // namespace engine
