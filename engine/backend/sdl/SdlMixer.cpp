#include "engine/backend/sdl/SdlMixer.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/audio/BackgroundPriority.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {

// A clip at another pitch: resampled (linear), so the chunk itself plays faster or slower.
PcmBuffer Resampled(const PcmBuffer& in, float pitch) {
    PcmBuffer out;
    out.sampleRate = in.sampleRate;
    if (in.samples.empty()) return out;
    const size_t n = static_cast<size_t>(std::floor(in.samples.size() / pitch));
    out.samples.resize(std::max<size_t>(n, 1));
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double src = i * static_cast<double>(pitch);
        const size_t a = std::min(static_cast<size_t>(src), in.samples.size() - 1);
        const size_t b = std::min(a + 1, in.samples.size() - 1);
        const double f = src - static_cast<double>(a);
        out.samples[i] = static_cast<std::int16_t>(std::lround(in.samples[a] * (1 - f) + in.samples[b] * f));
    }
    return out;
}

int MixVolume(float effective) { return std::clamp(static_cast<int>(std::lround(effective * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }

}  // namespace

SdlMixer::SdlMixer() {
    m_open = Open();
}

SdlMixer::~SdlMixer() {
    if (m_worker.joinable()) {
        {
            std::lock_guard<std::mutex> lock(m_queueLock);
            m_stopping = true;
        }
        m_queueWake.notify_all();
        m_worker.join();
    }
    Close();
    if (m_startedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixer::Open() {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (!m_reportedFailure) LogWarning(std::string("audio: no audio driver (") + SDL_GetError() + "); the game runs silent");
            m_reportedFailure = true;
            return false;
        }
        m_startedAudio = true;
    }
    // Stereo output; the mono chunks are converted when they are loaded. The device may choose its
    // own rate and channel count; chunks follow whatever it chose.
    if (Mix_OpenAudioDevice(FREQUENCY, AUDIO_S16SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        if (!m_reportedFailure) LogWarning(std::string("audio: cannot open an audio device (") + Mix_GetError() + "); the game runs silent");
        m_reportedFailure = true;
        return false;
    }
    Mix_AllocateChannels(CHANNELS);
    m_channelVoice.assign(CHANNELS, 0);
    m_voiceChannel.clear();
    if (m_reportedFailure) LogInfo("audio: device opened");
    m_reportedFailure = false;
    return true;
}

void SdlMixer::Close() {
    if (!m_open) return;
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : m_chunks) Mix_FreeChunk(chunk);
    m_chunks.clear();  // converted for the old device's format: remade for the next one
    Mix_CloseAudio();
    m_channelVoice.assign(CHANNELS, 0);
    m_voiceChannel.clear();
    m_waiting.clear();  // a reopened device starts the live loops again
    m_open = false;
}

Mix_Chunk* SdlMixer::ChunkFor(const AudioClip& clip, float pitch) {
    const int milli = static_cast<int>(std::lround(pitch * 1000));
    const auto key = std::make_pair(clip.Id(), milli);
    if (auto it = m_chunks.find(key); it != m_chunks.end()) return it->second;
    const PcmBuffer& pcm = clip.Pcm();
    if (pcm.samples.empty()) return nullptr;
    const std::vector<std::uint8_t> wav = EncodeWav(milli == 1000 ? pcm : Resampled(pcm, pitch));
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;  // copies and converts the samples
    if (!chunk) {
        LogError("audio: cannot load clip " + clip.Name() + " (" + Mix_GetError() + ")");
        return nullptr;
    }
    m_chunks[key] = chunk;
    return chunk;
}

std::size_t SdlMixer::ChunkBytes() const {
    std::size_t bytes = 0;
    for (auto& [key, chunk] : m_chunks) bytes += chunk->alen;
    return bytes;
}

// All channels busy: the oldest voice that does not loop gives its channel up (music never does).
int SdlMixer::FreeChannelByStealing() {
    for (const Voice& v : Voices()) {
        if (v.params.loop) continue;
        auto it = m_voiceChannel.find(v.id);
        if (it == m_voiceChannel.end()) continue;
        const int channel = it->second;
        Mix_HaltChannel(channel);
        m_voiceChannel.erase(it);
        m_channelVoice[channel] = 0;
        return channel;
    }
    return -1;
}

void SdlMixer::RenderLater(const AudioClip& clip) {
    if (std::find(m_queued.begin(), m_queued.end(), clip.Id()) != m_queued.end()) return;
    m_queued.push_back(clip.Id());
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        m_queue.push_back(&clip);
    }
    if (!m_worker.joinable()) m_worker = std::thread([this] { RenderQueued(); });
    m_queueWake.notify_one();
}

// The worker: renders in the order asked. A clip that a loading thread renders at the same time
// is rendered once (the clip's own once-flag); this thread then waits for it.
void SdlMixer::RenderQueued() {
    LowerThisThreadsPriority();
    for (;;) {
        const AudioClip* clip = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_queueLock);
            m_queueWake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping) return;
            clip = m_queue.front();
            m_queue.pop_front();
        }
        clip->Pcm();
    }
}

void SdlMixer::StartReadyVoices() {
    if (m_waiting.empty()) return;
    std::vector<VoiceId> ready;
    for (const Voice& v : Voices())
        if (std::find(m_waiting.begin(), m_waiting.end(), v.id) != m_waiting.end() && v.clip->IsReady())
            ready.push_back(v.id);
    if (ready.empty()) return;
    std::erase_if(m_waiting, [&](VoiceId id) { return std::find(ready.begin(), ready.end(), id) != ready.end(); });
    for (const Voice& v : Voices())
        if (std::find(ready.begin(), ready.end(), v.id) != ready.end()) StartVoice(v);
}

void SdlMixer::StartVoice(const Voice& v) {
    if (!m_open || !v.clip) return;
    if (!v.clip->IsReady()) {
        if (std::find(m_waiting.begin(), m_waiting.end(), v.id) == m_waiting.end()) m_waiting.push_back(v.id);
        RenderLater(*v.clip);
        return;
    }
    Mix_Chunk* chunk = ChunkFor(*v.clip, v.params.pitch);
    if (!chunk) return;
    const int loops = v.params.loop ? -1 : 0;
    int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0) {
        const int freed = FreeChannelByStealing();
        if (freed >= 0) channel = Mix_PlayChannel(freed, chunk, loops);
    }
    if (channel < 0 || channel >= CHANNELS) {
        if (!m_reportedFull) LogWarning("audio: every channel is busy; " + v.clipName + " and later sounds may be dropped");
        m_reportedFull = true;
        return;
    }
    Mix_Volume(channel, MixVolume(EffectiveVolume(v)));
    if (VoiceId old = m_channelVoice[channel]) m_voiceChannel.erase(old);
    m_channelVoice[channel] = v.id;
    m_voiceChannel[v.id] = channel;
}

void SdlMixer::StopVoice(const Voice& v) {
    std::erase(m_waiting, v.id);
    auto it = m_voiceChannel.find(v.id);
    if (it != m_voiceChannel.end()) {
        const int channel = it->second;
        m_voiceChannel.erase(it);
        // The channel may already play a later voice if this one finished on the device first.
        if (m_channelVoice[channel] == v.id) {
            m_channelVoice[channel] = 0;
            if (m_open) Mix_HaltChannel(channel);
        }
    }
    if (v.group == AudioGroup::Music && v.clip) ReleaseChunks(*v.clip);
}

// A music track's chunk is a few megabytes (stereo, the whole loop): once no voice plays the track,
// it is freed, and made again from the clip's samples if the track comes back.
void SdlMixer::ReleaseChunks(const AudioClip& clip) {
    for (const Voice& other : Voices())
        if (other.clip == &clip) return;
    for (auto it = m_chunks.lower_bound({clip.Id(), std::numeric_limits<int>::min()}); it != m_chunks.end() && it->first.first == clip.Id();) {
        Mix_FreeChunk(it->second);  // halts any channel still on it
        it = m_chunks.erase(it);
    }
}

void SdlMixer::ApplyVolume(const Voice& v, float effective) {
    auto it = m_voiceChannel.find(v.id);
    if (m_open && it != m_voiceChannel.end() && m_channelVoice[it->second] == v.id) Mix_Volume(it->second, MixVolume(effective));
}

void SdlMixer::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_AUDIODEVICEREMOVED && !event.adevice.iscapture) {
        LogWarning("audio: an output device was removed; reopening the default device");
        m_reopenDue = true;
    } else if (event.type == SDL_AUDIODEVICEADDED && !event.adevice.iscapture && !m_open) {
        m_reopenDue = true;  // silent so far: a device has appeared
    }
}

void SdlMixer::Tick(double now) {
    StartReadyVoices();
    if (!m_reopenDue) return;
    m_reopenDue = false;
    Close();
    m_open = Open();
    if (!m_open) return;
    // Effects in flight are short and simply lost; loops (music, rain) carry on from their start.
    for (const Voice& v : Voices())
        if (v.params.loop && now < v.end) StartVoice(v);
}

}  // namespace engine
