#pragma once
// The kingdom to and from a save record: what the level controller's SaveData writes, what its
// LoadData restores, and the state hash that compares the two. The controller's operations
// (SaveData, SaveData(gameOver), LoadData) are in GAMEControllerSave.cpp; this header holds what
// they share with the state report, the tests and the benchmark.
//
// Restoring runs in two parts, because the buildings and units it touches are only complete once
// every object of the scene has been created:
//   at the level controller's creation (LoadData): the record is read and everything that lives on
//     the level controller and the wave controller is restored (gold, life, difficulty, wave,
//     waveReached, bonuses and powers with their zero rules, kid archers, and the levels of the
//     blacksmith, armory and arena in blacksmithLvl / armoryLvl / arenaLvl);
//   at the level controller's start (before any other start or step of the level): life bar, walls,
//     towers, houses, villagers, barracks, archery range, ballista factory, healer tent, warriors
//     count, foot soldiers, gladiators, archers and ballistas, skulls and the income text.
// Buildings and powers of their own (blacksmith, armory, arena, the dog, the power buttons, the
// bonus panel) read the restored members at their own creation or start.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/save/GameData.hpp"

namespace game {

class GAMEController;

// A gladiator of a restored save, for the arena to create (x, hit points), in saved order.
struct RestoredGladiator {
    float x = 0;
    float health = 0;
};

// The save state of one level, a member of the level controller (`saves`).
struct LevelSaves {
    // The last regular or game-over save of this run: the wave it was made after and whether it was
    // written. `stateHash` is the hash of the record written.
    struct Outcome {
        bool made = false;
        bool ok = false;
        bool gameOver = false;
        int wave = 0;
        int attempts = 0;
        std::uint64_t stateHash = 0;
    };
    Outcome lastSave;
    // What the level started from: "new" (no slot file), "slot", or "checkpoint 1" to "checkpoint 3"
    // (a damaged slot file); and the kingdom's state hash right after the restore.
    std::string restoredFrom = "new";
    std::uint64_t restoredStateHash = 0;

    // Gladiators hand-off: the arena sets createGladiatorOnStart at its creation; the restore calls
    // it once per saved gladiator, in order, after the foot soldiers. Without it the gladiators wait
    // in pendingGladiators for the arena to take.
    std::function<void(const RestoredGladiator&)> createGladiatorOnStart;
    std::vector<RestoredGladiator> pendingGladiators;

    std::optional<GameData> toRestore;  // read at creation, restored at the start
    bool slotWarned = false;            // "no slot chosen" is said once
};

// The record of the kingdom as it stands, as step 3 of a regular save fills it: every member but
// playedTime, lastSaveTime (left fresh) and waveReached (the level controller's value as is).
GameData GatherKingdom(GAMEController& gc);

// The hash of what a save holds, with the timers (playedTime, lastSaveTime) left out, and with the
// values a restore itself changes taken as the restore leaves them: the houses' next birth waves
// are left out (each restored villager sets its house's next birth to the current wave + 3), a
// villager's errand other than training counts as wandering (it comes back wandering), and a
// fighting unit's action 3 counts as guarding (2). A villager on its way to train comes back as a
// unit at the barracks or archery range, so a save made in that moment does not hash the same
// after its restore. FNV-1a over the record's stream.
std::uint64_t StateHash(const GameData& record);
// StateHash of GatherKingdom.
std::uint64_t LiveStateHash(GAMEController& gc);
// 16 hex digits, as the state report prints it.
std::string HashText(std::uint64_t hash);

// The checkpoint (1 to 3) a game-over save reads for that waveReached: 3/4/5 -> 1, 6/7/8 -> 2,
// 9/0/1/2 -> 3. 0 when nothing is written (waveReached <= 5).
int GameOverCheckpoint(int waveReached);
// The checkpoint a regular save after wave `waveId` also writes: 0 -> 1, 3 -> 2, 6 -> 3, else 0.
int RegularCheckpoint(int waveId);

}  // namespace game
