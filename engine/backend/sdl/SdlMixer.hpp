#pragma once
// The mixer on SDL2_mixer: each voice is a chunk on one of CHANNELS channels (a looping voice loops
// its chunk, which is seamless), chunks are made from the clips' samples through an in-memory WAV and
// cached by clip and pitch. The timing of voices is the base Mixer's, never the device's.
//
// No device (no sound card, no audio driver): logged once, and the mixer runs silent with the same
// bookkeeping. A removed or changed output device: HandleEvent notes it, and the next Update closes
// and reopens the default device, restarting the looping voices (music) from their start.
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio/Mixer.hpp"

struct Mix_Chunk;
union SDL_Event;

namespace engine {

class SdlMixer final : public Mixer {
public:
    static constexpr int CHANNELS = 32;
    static constexpr int FREQUENCY = AUDIO_SAMPLE_RATE;

    // Opens the default output device (starting SDL's audio subsystem if needed).
    SdlMixer();
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    bool HasDevice() const override { return m_open; }
    // Give it every SDL event (the app's event loop); it reacts to audio devices coming and going.
    void HandleEvent(const SDL_Event& event);

protected:
    void StartVoice(const Voice& v) override;
    void StopVoice(const Voice& v) override;
    void ApplyVolume(const Voice& v, float effective) override;
    void Tick(double now) override;

private:
    bool Open();
    void Close();
    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);
    int FreeChannelByStealing();

    bool m_open = false;
    bool m_startedAudio = false;  // we started SDL's audio subsystem, so we stop it
    bool m_reportedFailure = false;
    bool m_reopenDue = false;
    bool m_reportedFull = false;
    std::map<std::pair<std::uint64_t, int>, Mix_Chunk*> m_chunks;  // (clip id, pitch in thousandths)
    std::vector<VoiceId> m_channelVoice;                           // the voice each channel was given
    std::unordered_map<VoiceId, int> m_voiceChannel;
};

}  // namespace engine
