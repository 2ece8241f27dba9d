#pragma once
// The level's music: one player for the four ordinary tracks and the two boss tracks. The wave
// controller picks the track (a new ordinary one every fourth ordinary wave, the boss track on a
// boss wave) and the countdown after a boss wave goes back to an ordinary one.
#include <vector>

#include "engine/core/Engine.hpp"

namespace engine {
class AudioClip;
class MusicPlayer;
}  // namespace engine

namespace game {

class BGMusicController final : public engine::Behaviour {
public:
    static constexpr int BOSS_TRACK = 4, LATE_BOSS_TRACK = 5, LATE_BOSS_WAVE = 60;

    engine::MusicPlayer* aud = nullptr;  // on this object, taken (or made) at creation
    // [0] to [3] the ordinary tracks, [4] the boss track before wave 60, [5] from wave 60 on.
    std::vector<const engine::AudioClip*> musics;

    void OnCreate() override;

    // Plays track `ind` from its start, looping. An index without a track is logged and stops nothing.
    void PlayMusic(int ind);
    // The boss track for the wave: [5] from wave 60 on, [4] before.
    void PlayBossMusic(int waveId);
    // The track playing now, or null.
    const engine::AudioClip* Playing() const;
};

}  // namespace game
