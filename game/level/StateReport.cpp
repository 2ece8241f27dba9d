#include "game/level/StateReport.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/buildings/ObjectHealth.hpp"
#include "game/buildings/WallController.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/level/GAMEController.hpp"
#include "game/waves/WaveController.hpp"
#include "game/waves/WaveTimeController.hpp"

namespace game {

namespace {
nlohmann::json Walls(const GAMEController& gc) {
    nlohmann::json list = nlohmann::json::array();
    for (size_t i = 0; i < gc.walls.size(); ++i) {
        const WallController* w = gc.walls[i];
        if (!w) continue;
        nlohmann::json b = {{"kind", "wall"},       {"index", i},
                            {"level", w->level},    {"upgrading", w->upgrading},
                            {"maxed", w->maxed},    {"x", w->Object().Position().x},
                            {"fullHealth", w->health}};
        if (w->objHealth) {
            b["health"] = w->objHealth->health;
            b["damageStage"] = w->objHealth->wallDamageLevel;
        }
        list.push_back(std::move(b));
    }
    return list;
}
}  // namespace

nlohmann::json BuildStateReport(engine::Engine& engine) {
    nlohmann::json report;
    report["scene"] = engine.HasScene() ? engine.CurrentScene().Name() : "";
    report["gameTime"] = engine.GetTime().GameTime();
    report["timeScale"] = engine.GetTime().Scale();
    if (!engine.HasScene()) return report;
    engine::Scene& scene = engine.CurrentScene();
    const GAMEController* gc = scene.FindObjectOfType<GAMEController>();
    if (!gc) return report;
    report["gold"] = gc->coins;
    report["life"] = gc->health;
    report["spears"] = gc->spears;
    report["income"] = gc->moreCoinsNextWave;
    report["difficulty"] = gc->difficulty;
    report["betweenWaves"] = gc->betweenWaves;
    report["wave"] = gc->waveC ? gc->waveC->waveId : 0;
    if (const WaveController* waves = gc->waveC) {
        report["waveId"] = waves->waveId;
        report["enemyCnt"] = waves->enemyCnt;
        const WaveTimeController* timer = waves->waveT;
        report["countdown"] = timer && timer->Counting() ? nlohmann::json(timer->timeL) : nlohmann::json(nullptr);
        if (waves->waveId < LAST_WAVE) {
            const auto next = waves->CountsOfWave(waves->waveId);
            report["nextWave"] = {{"left", next[0]}, {"right", next[1]}};
        } else {
            report["nextWave"] = nullptr;  // the game is won: no wave follows
        }
    }
    report["errorLine"] = gc->signErrorText ? gc->signErrorText->text : "";
    if (const PlayerControl* hero = gc->player) {
        report["hero"] = {{"x", hero->Object().Position().x}, {"facingRight", hero->facingRight}, {"paused", hero->paused}};
    }
    report["buildings"] = Walls(*gc);
    return report;
}

bool WriteStateReport(engine::Engine& engine, const std::string& path) {
    std::string error;
    if (!engine::WriteFileAtomic(path, BuildStateReport(engine).dump(2) + "\n", &error)) {
        engine::LogError("state report: " + error);
        return false;
    }
    return true;
}

}  // namespace game
