#include "engine/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.hpp"

namespace engine {

Mixer* AudioSource::FindMixer() const { return GetEngine().Service<Mixer>(); }
double AudioSource::Now() const { return GetTime().UnscaledTime(); }

void AudioSource::Play() {
    Mixer* mixer = FindMixer();
    if (mixer && m_main.voice) mixer->Stop(m_main.voice);
    m_main = {};
    if (!clip) return;
    const double now = Now();
    const float rate = pitch > 0 ? pitch : 1.0f;
    m_mainLength = clip->Length() / rate;
    m_main.start = now;
    m_main.end = loop ? std::numeric_limits<double>::infinity() : now + m_mainLength;
    m_appliedVolume = volume;
    if (mixer) m_main.voice = mixer->Play(*clip, {volume, rate, loop}, now);
    WakeHook(HOOK_AFTER_UPDATE);
}

void AudioSource::PlayOneShot(const AudioClip* shot, float volumeScale) {
    if (!shot) return;
    const double now = Now();
    if (HookAsleep(HOOK_AFTER_UPDATE)) {
        // Nothing sounds while the source sleeps: the shot starts at today's volume, so there is
        // nothing older for the next after-update to bring up to it.
        m_appliedVolume = volume;
        WakeHook(HOOK_AFTER_UPDATE);
    }
    // Ended one-shots are dropped here, so a source that fires many keeps a short list.
    m_shots.erase(std::remove_if(m_shots.begin(), m_shots.end(), [&](const Sounding& s) { return !Live(s, now); }),
                  m_shots.end());
    const float rate = pitch > 0 ? pitch : 1.0f;
    Sounding s;
    s.start = now;
    s.end = now + shot->Length() / rate;
    s.volumeScale = volumeScale;
    if (Mixer* mixer = FindMixer()) s.voice = mixer->Play(*shot, {volume * volumeScale, rate, false}, now);
    m_shots.push_back(s);
}

void AudioSource::Stop() {
    if (Mixer* mixer = FindMixer()) {
        if (m_main.voice) mixer->Stop(m_main.voice);
        for (const Sounding& s : m_shots)
            if (s.voice) mixer->Stop(s.voice);
    }
    m_main = {};
    m_shots.clear();
}

bool AudioSource::IsClipPlaying() const { return Live(m_main, Now()); }

bool AudioSource::IsPlaying() const {
    const double now = Now();
    if (Live(m_main, now)) return true;
    return std::any_of(m_shots.begin(), m_shots.end(), [&](const Sounding& s) { return Live(s, now); });
}

double AudioSource::PlayTime() const {
    const double now = Now();
    if (!Live(m_main, now)) return 0;
    const double t = now - m_main.start;
    return std::isinf(m_main.end) && m_mainLength > 0 ? std::fmod(t, m_mainLength) : t;
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnAfterUpdate() {
    if (volume != m_appliedVolume) {
        m_appliedVolume = volume;
        if (Mixer* mixer = FindMixer()) {
            if (m_main.voice) mixer->SetVolume(m_main.voice, volume);
            for (const Sounding& s : m_shots)
                if (s.voice) mixer->SetVolume(s.voice, volume * s.volumeScale);
        }
    }
    // Once nothing sounds (the mixer drops its voices at the end of this frame, by the same clock),
    // a volume change has nothing to reach until the next Play or PlayOneShot, which wake it.
    if (!IsPlaying()) SleepHook(HOOK_AFTER_UPDATE);
}

}  // namespace engine
