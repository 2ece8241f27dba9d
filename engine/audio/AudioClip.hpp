#pragma once
// A sound the game can play: a name, its samples (mono 16-bit, 44100 Hz) and its length. A clip may
// be made lazily: its length is known up front and its samples are rendered the first time they are
// needed (a music track on its first play), or earlier by a loading thread.
// Clips are owned by the SoundBank for the whole run; sources and the mixer only point at them.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "engine/audio/Synth.hpp"

namespace engine {

// Which volume setting applies: music or sound effects.
enum class AudioGroup { Effects, Music };

class AudioClip {
public:
    AudioClip(std::string name, PcmBuffer pcm, AudioGroup group = AudioGroup::Effects);
    // Rendered by `render` on first use. `seconds` is the clip's length, which the engine's timing uses
    // before any sample exists.
    AudioClip(std::string name, double seconds, std::function<PcmBuffer()> render, AudioGroup group = AudioGroup::Effects);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return m_name; }
    double Length() const { return m_length; }  // seconds at pitch 1
    AudioGroup Group() const { return m_group; }
    std::uint64_t Id() const { return m_id; }   // unique for the run, for caches keyed by clip

    // The samples; renders a lazy clip first (once; a second thread asking meanwhile waits for it).
    const PcmBuffer& Pcm() const;
    bool IsReady() const { return m_ready.load(std::memory_order_acquire); }

private:
    std::string m_name;
    double m_length;
    AudioGroup m_group;
    std::uint64_t m_id;
    mutable std::once_flag m_once;
    mutable std::function<PcmBuffer()> m_render;
    mutable PcmBuffer m_pcm;
    mutable std::atomic<bool> m_ready{false};
};

}  // namespace engine
