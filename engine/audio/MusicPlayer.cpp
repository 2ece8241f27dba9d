/*
 * Drives one AudioSource as a looping music channel. Play sets the clip and starts it, FadeOut
 * only arms a countdown, and OnUpdate runs that countdown down until it calls Stop. Play and Stop
 * both clear it, so asking for a track cancels a running fade.
 */
#include "engine/audio/MusicPlayer.hpp"

#include "engine/audio/SoundBank.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace engine {

void MusicPlayer::OnCreate() {
    if (!source) source = TryGet<AudioSource>();
    if (!source) source = &Object().Add<AudioSource>();
}

bool MusicPlayer::PlayTrack(std::string_view clipName) {
    const SoundBank* bank = GetEngine().Service<SoundBank>();
    const AudioClip* track = bank ? bank->Find(clipName) : nullptr;
    if (!track) {
        LogError("music player on " + Object().Name() + ": no track named " + std::string(clipName));
        return false;
    }
    Play(track);
    return true;
}

void MusicPlayer::Play(const AudioClip* track) {
    if (!source || !track) return;
    m_fadeLeft = 0;
    source->volume = volume;
    // The volume is restored before this return, so asking again for a track that is fading out
    // brings it back without a restart.
    if (source->clip == track && source->IsClipPlaying()) return;
    source->clip = track;
    source->loop = true;
    source->Play();
}

void MusicPlayer::Stop() {
    m_fadeLeft = 0;
    if (source) source->Stop();
}

void MusicPlayer::FadeOut(double seconds) {
    if (seconds <= 0) return Stop();
    m_fadeLeft = m_fadeLength = seconds;
}

void MusicPlayer::KeepAcrossScenes() { GetScene().KeepAcrossScenes(Object().Root()); }

void MusicPlayer::OnUpdate() {
    if (m_fadeLeft <= 0 || !source) return;
    m_fadeLeft -= GetTime().UnscaledFrameTime();  // the pause menu does not hold a fade
    if (m_fadeLeft <= 0) {
        Stop();
        // Undoes the fade's last, near-silent volume on the stopped source.
        source->volume = volume;
        return;
    }
    // With volume 0.8 and 1.5 s left of 2 s, the source gets 0.6.
    source->volume = volume * static_cast<float>(m_fadeLeft / m_fadeLength);
}

}  // namespace engine
