#pragma once
// The level's hundred waves: at each wave start it advances the wave number, heals the kingdom,
// refreshes the head-up display, changes the music and schedules the wave's enemies at the two
// spawners; it counts the living enemies and, when the last one dies, ends the wave through the
// fortune wheel, a cutscene or the countdown to the next wave.
//
// Enemies get nothing from the wave controller but their template and position: each finds the
// wave controller itself (FindObjectOfType) and calls DestroyEnemy exactly once when it dies. An
// enemy that creates another during a wave raises enemyCnt by one for each creature.
#include <array>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Engine.hpp"
#include "game/waves/WaveSchedule.hpp"

namespace game {

class BGMusicController;
class GAMEController;
class WaveTimeController;

// Kept across scene changes, so that the screen after the level can tell how far the kingdom came.
class WaveReachedNote final : public engine::Behaviour {
public:
    int waveId = 0;  // the wave being played, or the last finished one between waves
};

class WaveController final : public engine::Behaviour {
public:
    int waveId = 0;  // the current wave, 1 to 100; 0 before the first; after loading the last finished
    int time = 25;   // base length of the countdown between waves, seconds
    engine::GameObject* leftSpawner = nullptr;
    engine::GameObject* rightSpawner = nullptr;
    engine::Vec3 leftSp, rightSp;  // the spawners' positions, taken at creation
    // Templates by enemy type 0 to 5 and by boss id. A missing or null template spawns nothing (one
    // logged line per type) and counts itself off at once, so that its wave still ends.
    std::vector<std::shared_ptr<engine::Template>> enemies;
    std::vector<std::shared_ptr<engine::Template>> bosses;
    GAMEController* gameController = nullptr;
    engine::GameObject* wheel = nullptr;  // the fortune-wheel panel; none: the wave ends 3 s later
    WaveTimeController* waveT = nullptr;
    engine::GameObject* blackFadeScreen = nullptr;  // full-screen black layer with an Animator
    BGMusicController* bgMusic = nullptr;           // the level music, on this object
    float random = 0;  // the last random delay drawn, seconds
    float spawnTimeIncLeft = 0, spawnTimeIncRight = 0;
    int enemyCnt = 0;  // enemies of the current wave that have not died yet
    int leftInd = 0, rightInd = 0;
    std::vector<int> leftArr, rightArr;  // the current wave's types in spawn order, per side
    int bossId = 0;
    std::array<int, 10> wheelWaves{9, 19, 29, 39, 49, 59, 69, 79, 89, 99};
    std::array<int, 4> cutsceneWaves{10, 30, 60, 100};
    std::array<int, 10> bossWaves{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    int playMusicInd = 0;     // the ordinary track playing, 0 to 3 (saved)
    int playMusicWaves = 0;   // ordinary waves played on it (saved)
    WaveCounts enemyWaves{};  // [w - 1] = {left, right} enemies of wave w, boss included; built at creation
    float lastEnemytime = 0;  // declared by the design, not used
    engine::GameObject* spawner = nullptr;  // declared by the design, not used
    int enemyId = 0;                        // declared by the design, not used
    engine::Handle<WaveReachedNote> note;   // updated as waves start and end; may be gone

    void OnCreate() override;
    void OnStart() override;

    // Starts the next wave; the countdown calls it when it runs out or is skipped. Nothing happens
    // once the last wave (100) is reached: the game is won and no wave follows.
    void SetNextWave();
    // One enemy of the wave has died. Calls while no wave is running are logged and ignored, so
    // a stray second count-off cannot end a wave twice (twice the income, two saves).
    void DestroyEnemy();
    // The countdown's end-of-wave steps and the save; also called by the wheel when it closes.
    void EndWave();
    void FadeOutBlackScreen();
    void SpawnLeft();
    void SpawnRight();
    void SpawnBossLeft();
    void SpawnBossRight();
    void ShowWheel();
    void ShowBlackScreen();
    void LoadCutscene();
    void SpawnLeft2(const std::vector<int>& types);
    void SpawnRight2(const std::vector<int>& types);
    void SpawnBoss(int id, bool fromLeft);

    // The level music (through bgMusic): an ordinary track by index, or the boss track for a wave.
    void PlayMusic(int ind);
    void PlayBossMusic(int wave);

    // From a wave's start until its last enemy is counted off.
    bool WaveRunning() const { return m_waveRunning; }
    // The counts the countdown shows for wave `nextWaveIndex` + 1; {0, 0} past the last wave.
    std::array<int, 2> CountsOfWave(int nextWaveIndex) const;
    ENGINE_CALLS()

private:
    static bool In(int value, const int* begin, const int* end);
    void Spawn(const std::vector<std::shared_ptr<engine::Template>>& list, int index, engine::Vec3 at,
               const char* what);
    void Save();
    void UpdateNote();
    bool m_waveRunning = false;
    std::set<std::pair<int, int>> m_missingLogged;  // (list, index) already reported
};

}  // namespace game
