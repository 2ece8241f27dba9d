/*
 * Runs the loop of a level from one wave to the next. SetNextWave raises waveId, sets up the wave
 * and queues its spawns as delayed calls; each call takes the next type from its side's list and
 * places that template, and DestroyEnemy takes one off enemyCnt per death. At zero the wave number
 * decides whether the fortune wheel, a cutscene or EndWave comes next, and EndWave shows the
 * countdown that later calls SetNextWave again. The lists and their indexes are shared by these
 * steps, so the indexes must be back at zero before another wave is scheduled.
 */
#include "game/waves/WaveController.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/frontend/BGMusicController.hpp"
#include "game/buildings/ArenaController.hpp"
#include "game/level/GAMEController.hpp"
#include "game/waves/WaveTimeController.hpp"

namespace game {

namespace {
constexpr int LIST_ENEMIES = 0, LIST_BOSSES = 1;
constexpr float SPAWN_DELAY_MIN = 0.2f, SPAWN_DELAY_MAX = 0.95f;  // seconds between one side's enemies
constexpr float BOSS_DELAY_MIN = 1, BOSS_DELAY_MAX = 5;
constexpr float BOSS_Y = 1.8f;
// All three count from the last death of the wave, so the black screen is up for one second before
// the cutscene loads.
constexpr double WHEEL_DELAY = 3, BLACK_SCREEN_DELAY = 4.5, CUTSCENE_DELAY = 5.5;
constexpr float FULL_LIFE = 1000, HEAL_BELOW = 970, HEAL = 30;
constexpr int TRACKS = 4, WAVES_PER_TRACK = 4;
}  // namespace

const engine::CallTable& WaveController::Calls() {
    static const auto table = engine::MakeCalls<WaveController>({
        {"SetNextWave", &WaveController::SetNextWave},
        {"DestroyEnemy", &WaveController::DestroyEnemy},
        {"EndWave", &WaveController::EndWave},
        {"FadeOutBlackScreen", &WaveController::FadeOutBlackScreen},
        {"SpawnLeft", &WaveController::SpawnLeft},
        {"SpawnRight", &WaveController::SpawnRight},
        {"SpawnBossLeft", &WaveController::SpawnBossLeft},
        {"SpawnBossRight", &WaveController::SpawnBossRight},
        {"ShowWheel", &WaveController::ShowWheel},
        {"ShowBlackScreen", &WaveController::ShowBlackScreen},
        {"LoadCutscene", &WaveController::LoadCutscene},
    });
    return table;
}

bool WaveController::In(int value, const int* begin, const int* end) {
    for (const int* p = begin; p != end; ++p)
        if (*p == value) return true;
    return false;
}

void WaveController::OnCreate() {
    if (leftSpawner) leftSp = leftSpawner->Position();
    if (rightSpawner) rightSp = rightSpawner->Position();
    enemyWaves = EnemyWaveCounts();
    if (!gameController) gameController = GetScene().FindObjectOfType<GAMEController>();
    if (!wheel && gameController) wheel = gameController->wheel;
}

void WaveController::OnStart() {
    // The level controller has loaded the save by now: waveId is the last finished wave.
    PlayMusic(playMusicInd);
    // The number of the last finished wave is also the zero-based index of the next one: after
    // wave 5, index 5 shows wave 6.
    if (waveT) waveT->SetNextWaveEnemiesUI(waveId);
    if (waveId == 0 && gameController && gameController->turorialC)
        gameController->turorialC->SetActive(true);
    UpdateNote();
}

std::array<int, 2> WaveController::CountsOfWave(int nextWaveIndex) const {
    if (nextWaveIndex < 0 || nextWaveIndex >= LAST_WAVE) return {0, 0};
    return enemyWaves[size_t(nextWaveIndex)];
}

void WaveController::SetNextWave() {
    if (waveId >= LAST_WAVE) {
        engine::LogInfo("waves: wave " + std::to_string(waveId) + " was the last; no wave follows");
        return;
    }
    GAMEController* gc = gameController;
    // 1. The heal compares with 1000 itself, not with maxHealth.
    if (gc) {
        // Below 970 the kingdom gains 30, from 970 up it is set to exactly 1000: 940 becomes 970,
        // and 985 becomes 1000, not 1015.
        if (gc->health != FULL_LIFE) gc->health = gc->health < HEAL_BELOW ? gc->health + HEAL : FULL_LIFE;
        gc->GainHealth();
    }
    // 2-3.
    ++waveId;
    if (gc) gc->ShowFastForward();  // hides the skip button, the fast-forward button follows
    // 4. Boss waves neither count for nor change the ordinary rotation.
    if (In(waveId, bossWaves.data(), bossWaves.data() + bossWaves.size())) {
        PlayBossMusic(waveId);
    } else if (playMusicWaves == WAVES_PER_TRACK - 1) {
        // In a new game the counter starts at 0, so waves 1 to 3 bring it to 3 and wave 4 moves
        // from track 0 to track 1. After that each track lasts four ordinary waves, and track 3 is
        // followed by track 0.
        playMusicInd = playMusicInd + 1 < TRACKS ? playMusicInd + 1 : 0;
        playMusicWaves = 0;
        PlayMusic(playMusicInd);
    } else {
        ++playMusicWaves;
    }
    // 5 and 7 (the arena's gladiators, the power buttons) belong to the arena and the bonus panel;
    // a level without them skips those steps.
    if (gc && gc->arena) gc->arena->CreateGladiators(waveId);
    // 6.
    if (gc) gc->UpdateWave(waveId);
    // 7. The power buttons whose wave has come are ready again.
    if (gc) gc->RefreshPowerButtons();
    // 8.
    const WaveSpawns& wave = ScheduledWave(waveId);
    if (waveId != 60) leftArr = wave.left;  // wave 60 keeps the old list, as it spawns nothing there
    rightArr = wave.right;
    if (!wave.left.empty()) SpawnLeft2(wave.left);
    if (!wave.right.empty()) SpawnRight2(wave.right);
    if (wave.HasBoss()) SpawnBoss(wave.boss.id, wave.boss.fromLeft);
    // 9. The arena's construction stages and its opening.
    if (gc && gc->arena) gc->arena->ArenaStages(waveId);
    // 10.
    const auto counts = enemyWaves[size_t(waveId - 1)];
    // The whole wave is counted before anything has spawned. The queued calls wait at least 0.2 s,
    // so a missing template cannot count itself off before m_waveRunning is set, and early deaths
    // do not end the wave while other enemies are still due.
    enemyCnt = counts[0] + counts[1];
    m_waveRunning = true;
    UpdateNote();
}

// Only the number of types matters here; SpawnLeft looks up the type itself when its call fires.
// The delays add up so that enemies come one after another: draws of 0.5, 0.3 and 0.9 s give calls
// at 0.5, 0.8 and 1.7 s.
void WaveController::SpawnLeft2(const std::vector<int>& types) {
    for (size_t i = 0; i < types.size(); ++i) {
        random = GetRandom().Range(SPAWN_DELAY_MIN, SPAWN_DELAY_MAX);
        spawnTimeIncLeft += random;
        CallLater("SpawnLeft", spawnTimeIncLeft);
    }
    // Back to zero, or the next wave's first enemy would wait for all of this wave's delays as
    // well.
    spawnTimeIncLeft = 0;
}

void WaveController::SpawnRight2(const std::vector<int>& types) {
    for (size_t i = 0; i < types.size(); ++i) {
        random = GetRandom().Range(SPAWN_DELAY_MIN, SPAWN_DELAY_MAX);
        spawnTimeIncRight += random;
        CallLater("SpawnRight", spawnTimeIncRight);
    }
    spawnTimeIncRight = 0;
}

// The delayed call takes no argument, so the id waits in bossId, which has room for one boss per
// wave.
void WaveController::SpawnBoss(int id, bool fromLeft) {
    bossId = id;
    random = GetRandom().Range(BOSS_DELAY_MIN, BOSS_DELAY_MAX);
    CallLater(fromLeft ? "SpawnBossLeft" : "SpawnBossRight", random);
}

void WaveController::Spawn(const std::vector<std::shared_ptr<engine::Template>>& list, int index,
                           engine::Vec3 at, const char* what) {
    // Null for an index outside the list, such as the -1 that SpawnLeft passes when its list is
    // used up, and for an empty slot.
    const engine::Template* recipe =
        index >= 0 && index < int(list.size()) && list[size_t(index)] ? list[size_t(index)].get() : nullptr;
    if (recipe) {
        GetScene().Instantiate(*recipe, at, Object().Rotation());
        return;
    }
    const int listId = &list == &bosses ? LIST_BOSSES : LIST_ENEMIES;
    if (m_missingLogged.insert({listId, index}).second)
        engine::LogWarning(std::string("waves: no ") + what + " template " + std::to_string(index) +
                           "; it is counted as fallen so that the wave can end");
    // Nothing will ever die for this spawn: count it off now, or the wave would never end.
    DestroyEnemy();
}

void WaveController::SpawnLeft() {
    const int type = leftInd < int(leftArr.size()) ? leftArr[size_t(leftInd)] : -1;
    ++leftInd;
    Spawn(enemies, type, leftSp, "enemy");
}

void WaveController::SpawnRight() {
    const int type = rightInd < int(rightArr.size()) ? rightArr[size_t(rightInd)] : -1;
    ++rightInd;
    Spawn(enemies, type, rightSp, "enemy");
}

void WaveController::SpawnBossLeft() { Spawn(bosses, bossId, {leftSp.x, BOSS_Y, 0}, "boss"); }
void WaveController::SpawnBossRight() { Spawn(bosses, bossId, {rightSp.x, BOSS_Y, 0}, "boss"); }

void WaveController::DestroyEnemy() {
    if (!m_waveRunning) {
        engine::LogWarning("waves: an enemy was counted off after wave " + std::to_string(waveId) +
                           " had ended");
        return;
    }
    --enemyCnt;
    if (enemyCnt > 0) return;
    enemyCnt = 0;
    // Cleared before the branches, so that a further call returns at the top during the delay
    // before the wheel or the cutscene.
    m_waveRunning = false;
    // Wave 9 leads to the wheel, wave 10 to a cutscene, and wave 11 or 20 straight to EndWave. On
    // the wheel's route EndWave waits until the wheel closes.
    if (In(waveId, wheelWaves.data(), wheelWaves.data() + wheelWaves.size())) {
        GetEngine().GetTime().SetScale(1);
        CallLater("ShowWheel", WHEEL_DELAY);
    } else if (!In(waveId, cutsceneWaves.data(), cutsceneWaves.data() + cutsceneWaves.size())) {
        EndWave();
    } else {
        GetEngine().GetTime().SetScale(1);
        if (gameController) {
            if (gameController->waveText) gameController->waveText->SetText("");
            // ShowTimer, which pays this income on the other routes, does not run before a
            // cutscene, so it is paid here, ahead of the save.
            gameController->GainCoins(gameController->moreCoinsNextWave, true);
        }
        Save();
        leftInd = rightInd = 0;
        CallLater("ShowBlackScreen", BLACK_SCREEN_DELAY);
        CallLater("LoadCutscene", CUTSCENE_DELAY);
    }
}

void WaveController::EndWave() {
    if (waveT) waveT->ShowTimer(waveId);
    Save();  // after ShowTimer, so that the save holds the income and the new villagers
    leftInd = rightInd = 0;
}

void WaveController::ShowWheel() {
    GetEngine().GetTime().SetScale(1);
    if (!wheel) {
        EndWave();  // no wheel in this level: the wave ends as when the wheel closes
        return;
    }
    wheel->SetActive(true);
}

void WaveController::ShowBlackScreen() {
    if (blackFadeScreen) blackFadeScreen->SetActive(true);
}

void WaveController::FadeOutBlackScreen() {
    if (!blackFadeScreen) return;
    if (auto* anim = blackFadeScreen->TryGet<engine::Animator>()) anim->Play("FadeInBlackScreen");
}

void WaveController::LoadCutscene() {
    // These waves repeat cutsceneWaves: one listed there but not here would load nothing, and no
    // countdown would follow it either.
    const char* scene = waveId == 10    ? "Cutscene1"
                        : waveId == 30  ? "Cutscene2"
                        : waveId == 60  ? "Cutscene3"
                        : waveId == 100 ? "Cutscene4"
                                        : nullptr;
    if (scene) GetEngine().LoadScene(scene);
}

void WaveController::PlayMusic(int ind) {
    if (bgMusic) bgMusic->PlayMusic(ind);
}

void WaveController::PlayBossMusic(int wave) {
    if (bgMusic) bgMusic->PlayBossMusic(wave);
}

void WaveController::Save() {
    // The level controller saves through its operation "SaveData"; a level controller without it
    // (no save code in this build) simply keeps playing.
    if (gameController && gameController->HasCall("SaveData")) gameController->Invoke("SaveData");
}

void WaveController::UpdateNote() {
    if (WaveReachedNote* n = note.Get()) n->waveId = waveId;
}

}  // namespace game
