#pragma once
// The mixer on SDL2_mixer: each voice is a chunk on one of CHANNELS channels (a looping voice loops
// its chunk, which is seamless), chunks are made from the clips' samples through an in-memory WAV and
// cached by clip and pitch (a music track's only while it plays). The timing of voices is the base
// Mixer's, never the device's.
//
// A clip whose samples are not made yet (a lazy music track) is never rendered on the calling
// thread: its voice is silent, the mixer's own worker thread renders the clip, and the voice becomes
// audible, from the clip's start, at the first Update after. The voice's timing does not change.
//
// No device (no sound card, no audio driver): logged once, and the mixer runs silent with the same
// bookkeeping. A removed or changed output device: HandleEvent notes it, and the next Update closes
// and reopens the default device, restarting the looping voices (music) from their start.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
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
    ~SdlMixer() override;  // waits for a clip being rendered by the worker
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    bool HasDevice() const override { return m_open; }
    // Give it every SDL event (the app's event loop); it reacts to audio devices coming and going.
    void HandleEvent(const SDL_Event& event);
    // True while the voice has a channel on the device (false while its clip is still rendered).
    bool IsAudible(VoiceId voice) const { return m_voiceChannel.count(voice) != 0; }
    // Bytes of the chunks converted for the device (cached by clip and pitch).
    std::size_t ChunkBytes() const;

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
    void RenderLater(const AudioClip& clip);
    void ReleaseChunks(const AudioClip& clip);
    void StartReadyVoices();
    void RenderQueued();

    bool m_open = false;
    bool m_startedAudio = false;  // we started SDL's audio subsystem, so we stop it
    bool m_reportedFailure = false;
    bool m_reopenDue = false;
    bool m_reportedFull = false;
    std::map<std::pair<std::uint64_t, int>, Mix_Chunk*> m_chunks;  // (clip id, pitch in thousandths)
    std::vector<VoiceId> m_channelVoice;                           // the voice each channel was given
    std::unordered_map<VoiceId, int> m_voiceChannel;
    std::vector<VoiceId> m_waiting;  // voices whose clip is being rendered

    // The worker that renders clips played before they were ready.
    std::thread m_worker;
    std::mutex m_queueLock;
    std::condition_variable m_queueWake;
    std::deque<const AudioClip*> m_queue;  // guarded by m_queueLock, as is m_stopping
    std::vector<std::uint64_t> m_queued;   // clip ids ever queued (main thread only)
    bool m_stopping = false;
};

}  // namespace engine
