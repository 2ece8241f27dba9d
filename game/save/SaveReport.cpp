/*
 * Copies the save state of a level into the JSON state report, with null wherever there is no
 * value to show.
 */
#include "game/save/SaveReport.hpp"

#include "game/level/GAMEController.hpp"
#include "game/save/LevelSave.hpp"

namespace game {

void AddSaveReport(GAMEController& gc, nlohmann::json& report) {
    report["saveSlot"] = gc.saveFileNum;
    report["waveReached"] = gc.waveReached;
    const LevelSaves::Outcome& last = gc.saves.lastSave;
    // A failed save is still listed with its wave and attempts, but its hash is null because no
    // record was written.
    if (last.made) {
        report["lastSave"] = {{"wave", last.wave},
                              {"ok", last.ok},
                              {"gameOver", last.gameOver},
                              {"attempts", last.attempts},
                              {"stateHash", last.ok ? nlohmann::json(HashText(last.stateHash)) : nlohmann::json(nullptr)}};
    } else {
        report["lastSave"] = nullptr;
    }
    report["restoredFrom"] = gc.saves.restoredFrom;
    // A new game restored nothing, so null is reported instead of the text of a zero hash.
    report["restoredStateHash"] =
        gc.saves.restoredFrom == "new" ? nlohmann::json(nullptr) : nlohmann::json(HashText(gc.saves.restoredStateHash));
    // Computed from the kingdom at the time of the call, not taken from the last save.
    report["stateHash"] = HashText(LiveStateHash(gc));
}

}  // namespace game
