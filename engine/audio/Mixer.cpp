/*
 * Keeps the list of sounding voices and tells the backend hooks when one starts, stops or changes
 * volume. Play appends a voice with its end time worked out in advance; Stop removes it early and
 * Update once that time has passed, and in both cases the voice leaves the list before StopVoice
 * runs. Volumes are clamped on the way in and reach ApplyVolume as voice volume times group
 * volume.
 */
#include "engine/audio/Mixer.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/Settings.hpp"

namespace engine {
namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

VoiceId Mixer::Play(const AudioClip& clip, const VoiceParams& params, double now) {
    Voice v;
    v.id = m_nextId++;
    v.clip = &clip;
    v.clipName = clip.Name();
    v.group = clip.Group();
    v.params = params;
    v.params.volume = Clamp01(params.volume);
    // Written as a negated test so that NaN is caught too; the division below then never sees
    // zero.
    if (!(v.params.pitch > 0)) v.params.pitch = 1;
    v.start = now;
    // A 3 s clip at pitch 2 started at time 10 ends at 11.5.
    v.end = params.loop ? std::numeric_limits<double>::infinity() : now + clip.Length() / v.params.pitch;
    m_voices.push_back(v);
    ++m_started;
    // The hook gets a reference into m_voices, which a later Play or Stop can invalidate, so a
    // backend must copy what it wants to keep.
    StartVoice(m_voices.back());
    return v.id;
}

void Mixer::Stop(VoiceId voice) {
    auto it = std::find_if(m_voices.begin(), m_voices.end(), [&](const Voice& v) { return v.id == voice; });
    if (it == m_voices.end()) return;
    // Copied because erase destroys or overwrites the element that StopVoice still needs.
    const Voice gone = *it;
    m_voices.erase(it);
    StopVoice(gone);
}

void Mixer::SetVolume(VoiceId voice, float volume) {
    for (Voice& v : m_voices) {
        if (v.id != voice) continue;
        v.params.volume = Clamp01(volume);
        ApplyVolume(v, EffectiveVolume(v));
        return;
    }
}

bool Mixer::IsPlaying(VoiceId voice, double now) const {
    for (const Voice& v : m_voices)
        if (v.id == voice) return now < v.end;
    return false;
}

void Mixer::Update(double now) {
    // Ended voices go first, so that a device being reopened in Tick restarts only live ones. Most
    // frames none has ended; the others keep their order, and so do the ended ones as they are stopped.
    const auto first = std::find_if(m_voices.begin(), m_voices.end(), [&](const Voice& v) { return !(now < v.end); });
    if (first != m_voices.end()) {
        m_ended.clear();
        // With A ended, B live, C ended and D live, B moves to slot 0 and D to slot 1, then slots
        // 2 and 3 are erased.
        auto kept = first;
        for (auto it = first; it != m_voices.end(); ++it) {
            if (now < it->end) {
                if (kept != it) *kept = std::move(*it);
                ++kept;
            } else {
                m_ended.push_back(std::move(*it));
            }
        }
        m_voices.erase(kept, m_voices.end());
        for (const Voice& v : m_ended) StopVoice(v);
    }
    Tick(now);
}

void Mixer::SetGroupVolume(AudioGroup group, float volume) {
    m_groupVolume[Index(group)] = Clamp01(volume);
    for (const Voice& v : m_voices)
        if (v.group == group) ApplyVolume(v, EffectiveVolume(v));
}

void Mixer::LoadVolumes(const Settings& settings) {
    // Going through SetGroupVolume clamps the stored value and updates voices already playing.
    SetGroupVolume(AudioGroup::Music, settings.GetFloat(MUSIC_VOLUME_KEY, 1.0f));
    SetGroupVolume(AudioGroup::Effects, settings.GetFloat(SFX_VOLUME_KEY, 1.0f));
}

void Mixer::StoreVolumes(Settings& settings) const {
    settings.SetFloat(MUSIC_VOLUME_KEY, GroupVolume(AudioGroup::Music));
    settings.SetFloat(SFX_VOLUME_KEY, GroupVolume(AudioGroup::Effects));
}

float Mixer::EffectiveVolume(const Voice& v) const { return v.params.volume * GroupVolume(v.group); }

}  // namespace engine
