#include "game/waves/WaveTimeController.hpp"

#include <algorithm>
#include <string>

#include "engine/gfx/Ui.hpp"
#include "game/buildings/HealerHouseController.hpp"
#include "game/buildings/ObjectHealth.hpp"
#include "game/buildings/WallController.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/hero/PlayerControls.hpp"
#include "game/level/GAMEController.hpp"
#include "game/waves/WaveController.hpp"

namespace game {

const engine::CallTable& WaveTimeController::Calls() {
    static const auto table = engine::MakeCalls<WaveTimeController>({
        {"SetNextWaveEnemiesUI", &WaveTimeController::SetNextWaveEnemiesUI},
        {"ShowTimer", &WaveTimeController::ShowTimer},
        {"SkipCountdown", &WaveTimeController::SkipCountdown},
        {"LeaveLevel", &WaveTimeController::LeaveLevel},
    });
    return table;
}

void WaveTimeController::OnCreate() {
    if (!wc) wc = GetScene().FindObjectOfType<WaveController>();
    if (!gameController) gameController = GetScene().FindObjectOfType<GAMEController>();
}

void WaveTimeController::OnStart() { LevelStart(); }

void WaveTimeController::LevelStart() {
    // Runs once, from our start or from the wave controller's first call, whichever comes first, so
    // the first countdown always has the level's bonus seconds.
    if (m_started) return;
    m_started = true;
    timeL = FIRST_COUNTDOWN + (gameController ? gameController->moreWaveTime : 0);
    SetCountText();
    if (gameController && gameController->waveText) gameController->waveText->SetText("");
    if (gameController)
        gameController->CheckifAnyWallDamaged();  // villagers go back to walls damaged in the saved game
}

void WaveTimeController::SetCountText() {
    if (waveCountText) waveCountText->SetText(std::to_string(timeL) + " s");
}

void WaveTimeController::SetNextWaveEnemiesUI(int nextWaveIndex) {
    LevelStart();
    if (nextWaveIndex >= LAST_WAVE) {
        ShowWon();
        return;
    }
    const auto counts = wc ? wc->CountsOfWave(nextWaveIndex) : std::array<int, 2>{0, 0};
    if (enemyCntLeft) enemyCntLeft->SetText(std::to_string(counts[0]));
    if (enemyCntRight) enemyCntRight->SetText(std::to_string(counts[1]));
    Object().SetActive(true);  // shown first: a hidden object's routines stop at once
    StopRoutine(m_countdown);
    m_countdown = StartRoutine(StartCountdown(timeL));
}

engine::Routine WaveTimeController::StartCountdown(int countdownValue) {
    timeL = countdownValue;
    while (timeL > 0) {
        SetCountText();
        co_await engine::WaitSeconds(1);
        timeL -= 1;
    }
    if (gameController) gameController->betweenWaves = false;
    Object().SetActive(false);  // ends this routine at its next wait; the lines below still run
    if (gameController) gameController->StopFarmersRepairing();
    if (wc) wc->SetNextWave();
}

void WaveTimeController::OnAfterUpdate() {
    const PlayerControl* hero = gameController ? gameController->player : nullptr;
    if (!hero || !hero->pControls || hero->paused || !hero->pControls->skipWave.WentDown()) return;
    if (m_won)
        LeaveLevel();
    else
        SkipCountdown();
}

void WaveTimeController::SkipCountdown() {
    if (m_won || !Object().ActiveInHierarchy()) return;
    if (gameController) gameController->betweenWaves = false;
    Object().SetActive(false);  // stops the countdown, so it cannot start the wave a second time
    if (gameController) {
        gameController->StopFarmersRepairing();
        for (WallController* wall : gameController->walls) {
            ObjectHealth* hp = wall ? wall->objHealth : nullptr;
            if (!hp) continue;
            if (hp->repearVillagersCnt > 0) hp->SetRepair(timeL);
            hp->repearVillagersCnt = 0;
        }
        // What the healers would have mended in the skipped seconds, spread over the wounded at once.
        const HealerHouseController* tent = gameController->healerHouse;
        if (tent && tent->level > 0) gameController->HealTotalPoints(float(timeL * tent->level) * 0.68f * 0.55f);
    }
    if (wc) wc->SetNextWave();
}

void WaveTimeController::ShowTimer(int waveNum) {
    GAMEController* gc = gameController;
    if (wc && std::find(bossWaves.begin(), bossWaves.end(), wc->waveId) != bossWaves.end()) wc->PlayMusic(1);
    timeL = (wc ? wc->time : 25) + (gc ? gc->moreWaveTime : 0);
    if (gc) {
        gc->betweenWaves = true;
        if (gc->waveText) gc->waveText->SetText("");
        gc->HideFastForward();  // also shows the skip button again
        // New villagers first, so that the dispatch sends them to the damaged walls too.
        gc->CreateVillagers();
        gc->CheckifAnyWallDamaged();
    }
    SetNextWaveEnemiesUI(waveNum);
    if (coins) coins->SetActive(true);
    if (gc) {
        if (incomeText) incomeText->SetText("+" + std::to_string(gc->moreCoinsNextWave));
        gc->GainCoins(gc->moreCoinsNextWave, true);
    }
    SetCountText();
    if (!m_won) Object().SetActive(true);
}

void WaveTimeController::ShowWon() {
    m_won = true;
    StopRoutine(m_countdown);
    if (countdownRow) countdownRow->SetActive(false);
    if (coins) coins->SetActive(false);
    if (wonRow) wonRow->SetActive(true);
    Object().SetActive(true);
    CallLater("LeaveLevel", WON_LEAVE_DELAY);
}

void WaveTimeController::LeaveLevel() {
    GetEngine().GetTime().SetScale(1);
    GetEngine().LoadScene("MainMenu");
}

}  // namespace game
