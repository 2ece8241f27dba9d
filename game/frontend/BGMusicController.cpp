/*
 * Plays level music by index on one player, so a new track replaces the current one.
 */
#include "game/frontend/BGMusicController.hpp"

#include <string>

#include "engine/audio/MusicPlayer.hpp"
#include "engine/core/Log.hpp"

namespace game {

void BGMusicController::OnCreate() {
    if (!aud) aud = TryGet<engine::MusicPlayer>();
    if (!aud) aud = &Object().Add<engine::MusicPlayer>();
}

// The index is checked before Stop, so a bad index or null track is logged and the current music
// plays on.
void BGMusicController::PlayMusic(int ind) {
    // Covers a call that arrives before OnCreate has run.
    if (!aud) OnCreate();
    if (ind < 0 || ind >= int(musics.size()) || !musics[size_t(ind)]) {
        engine::LogWarning("level music: no track " + std::to_string(ind) + " among " + std::to_string(musics.size()));
        return;
    }
    aud->Stop();
    aud->Play(musics[size_t(ind)]);
}

void BGMusicController::PlayBossMusic(int waveId) { PlayMusic(waveId >= LATE_BOSS_WAVE ? LATE_BOSS_TRACK : BOSS_TRACK); }

const engine::AudioClip* BGMusicController::Playing() const { return aud ? aud->Track() : nullptr; }

}  // namespace game
