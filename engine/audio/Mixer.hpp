#pragma once
// The mixer plays clips as voices. Its bookkeeping is the engine's own: a voice plays from the
// unscaled time it was started for its clip's length (divided by its pitch), a looping voice until
// stopped, whatever a device does, so what is "playing" is the same headless and in a window.
// Backends (SdlMixer, SilentMixer) only make it audible.
//
// The app provides one mixer to the engine (Engine::Provide<Mixer>) and calls Update once a frame
// after the frame (FrameHooks::AfterFrame); AudioSource finds it with Engine::Service<Mixer>().
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace engine {

class Settings;

using VoiceId = std::uint64_t;  // 0 is "no voice"

struct VoiceParams {
    float volume = 1;  // 0..1, before the group volume
    float pitch = 1;   // playback rate (> 0): 2 plays an octave up in half the time
    bool loop = false;
};

// Settings keys of the two volumes, floats in [0, 1] (1 when absent).
inline constexpr const char* MUSIC_VOLUME_KEY = "musicVolume";
inline constexpr const char* SFX_VOLUME_KEY = "sfxVolume";

class Mixer {
public:
    struct Voice {
        VoiceId id = 0;
        const AudioClip* clip = nullptr;  // valid while the voice plays (clips outlive voices)
        std::string clipName;
        AudioGroup group = AudioGroup::Effects;
        double start = 0, end = 0;  // unscaled seconds; a looping voice has no end (infinity)
        VoiceParams params;
    };

    virtual ~Mixer() = default;

    // Starts `clip` at unscaled time `now`. Always returns a voice id, also when nothing can be heard.
    VoiceId Play(const AudioClip& clip, const VoiceParams& params, double now);
    void Stop(VoiceId voice);  // a voice that has ended already is ignored
    void SetVolume(VoiceId voice, float volume);
    bool IsPlaying(VoiceId voice, double now) const;
    // Once a frame, with the unscaled time: drops voices that have ended, keeps the device going.
    void Update(double now);

    void SetGroupVolume(AudioGroup group, float volume);  // clamped to [0, 1]; applies to playing voices at once
    float GroupVolume(AudioGroup group) const { return m_groupVolume[Index(group)]; }
    void LoadVolumes(const Settings& settings);
    void StoreVolumes(Settings& settings) const;

    // What is sounding, oldest first (voices that ended are gone after the next Update).
    const std::vector<Voice>& Voices() const { return m_voices; }
    std::uint64_t StartedCount() const { return m_started; }
    virtual bool HasDevice() const { return false; }

protected:
    // The backend's part. Voice ids are never reused; a backend may keep its own map from them.
    virtual void StartVoice(const Voice&) {}
    virtual void StopVoice(const Voice&) {}  // also when a voice ends by time
    virtual void ApplyVolume(const Voice&, float /*effective*/) {}
    virtual void Tick(double /*now*/) {}
    float EffectiveVolume(const Voice& v) const;

private:
    static int Index(AudioGroup g) { return g == AudioGroup::Music ? 1 : 0; }
    std::vector<Voice> m_voices;
    std::vector<Voice> m_ended;  // kept from frame to frame for Update
    float m_groupVolume[2] = {1, 1};
    VoiceId m_nextId = 1;
    std::uint64_t m_started = 0;
};

}  // namespace engine
