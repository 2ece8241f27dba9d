#pragma once
// The hundred waves of a game: which enemy types enter from each side, in what order, and which boss
// comes with every tenth wave. Types index the wave controller's `enemies`, boss ids its `bosses`.
#include <array>
#include <vector>

namespace game {

inline constexpr int LAST_WAVE = 100;

struct WaveBoss {
    int id = -1;  // -1: no boss this wave
    bool fromLeft = false;
};

struct WaveSpawns {
    std::vector<int> left, right;  // enemy types in spawn order
    WaveBoss boss;
    bool HasBoss() const { return boss.id >= 0; }
};

// Wave `waveId`, 1 to LAST_WAVE. Outside that range: a wave with no spawns.
const WaveSpawns& ScheduledWave(int waveId);

// For wave w at index w - 1: how many enemies come from the left and from the right, the boss
// counted on its side. Kept as its own table (what the countdown shows and the wave counts down
// from); it must always agree with the spawn lists.
using WaveCounts = std::array<std::array<int, 2>, LAST_WAVE>;
const WaveCounts& EnemyWaveCounts();

}  // namespace game
