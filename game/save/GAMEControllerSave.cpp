// The level controller's saves: the regular save after every wave, the game-over save that falls
// back to a checkpoint, and the restore of a slot when the level starts (see LevelSave.hpp).
#include <algorithm>
#include <chrono>

#include "engine/core/Log.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/allies/Soldier.hpp"
#include "game/buildings/ArcherTowerController.hpp"
#include "game/buildings/ArcheryController.hpp"
#include "game/buildings/BalistaFactController.hpp"
#include "game/buildings/BarracksController.hpp"
#include "game/buildings/HealerHouseController.hpp"
#include "game/buildings/HouseController.hpp"
#include "game/buildings/MillController.hpp"
#include "game/buildings/StoneMineController.hpp"
#include "game/buildings/WallController.hpp"
#include "game/buildings/WoodcutterController.hpp"
#include "game/level/GAMEController.hpp"
#include "game/save/NrbfGameData.hpp"
#include "game/save/NumberText.hpp"
#include "game/save/SaveFiles.hpp"
#include "game/save/SaveSlots.hpp"
#include "game/waves/WaveController.hpp"

namespace game {

namespace {

// Delay before the HideObject call that both kinds of save schedule after showing saveAnim.
constexpr double SAVE_INDICATOR_SECONDS = 2.5;
constexpr int SAVE_ATTEMPTS = 3;

// For stored factors: 0 would wipe out whatever is multiplied by it, so it becomes the neutral 1,
// while 1.25 stays 1.25.
float OrOne(float v) { return v == 0 ? 1.0f : v; }

// Thrown by the list helpers and by the restore steps, and caught at the end of OnStart, which
// logs the message and keeps what was already restored.
struct ListError {
    std::string message;
};

// A list member as numbers; a malformed entry throws with the member's name.
template <class T>
std::vector<T> Numbers(const OptionalText& text, const char* member) {
    // An absent text is parsed as an empty one, and the parser's own message is put behind the
    // member's name so the log tells which list is broken.
    std::string error;
    std::optional<std::vector<T>> values;
    if constexpr (std::is_same_v<T, int>) values = ParseIntList(text.value_or(""), &error);
    else values = ParseFloatList(text.value_or(""), &error);
    if (!values) throw ListError{"cannot load " + std::string(member) + ": " + error};
    return *values;
}

// Entry i of a sister list, which must be as long as the first.
template <class T>
T At(const std::vector<T>& list, size_t i, const char* member) {
    // With three levels but only two positions, entry 2 throws here. Extra entries in a sister
    // list go unnoticed, since the loops run over the length of one leading list.
    if (i >= list.size())
        throw ListError{"cannot load " + std::string(member) + ": it has " + std::to_string(list.size()) +
                        " entries, fewer than its sister lists"};
    return list[i];
}

// An absent list and an empty one mean the same: nothing of that kind to restore.
bool NonEmpty(const OptionalText& t) { return t && !t->empty(); }

}  // namespace

// ---- saving ---------------------------------------------------------------------------------

void GAMEController::SaveData() {
    if (saveAnim) saveAnim->SetActive(true);
    const std::string folder = SaveFolderOf(GetEngine());
    const int waveId = waveC ? waveC->waveId : 0;
    // Done before the slot is checked, so the reached wave advances in an unsaved game too.
    // Finishing wave 5 with waveReached 5 gives 6; a waveReached of 9 stays.
    if (waveId >= waveReached) waveReached = waveId + 1;
    // Slots count from 1 to SLOT_COUNT. The reason for not saving is logged once, not after every
    // wave, and the indicator is still hidden on time because HideObject is scheduled before
    // returning.
    if (folder.empty() || saveFileNum < 1 || saveFileNum > SLOT_COUNT) {
        if (!saves.slotWarned)
            engine::LogInfo(folder.empty() ? "save: no data folder; this game is not saved"
                                           : "save: no save slot chosen (saveFileId " + std::to_string(saveFileNum) +
                                                 "); this game is not saved");
        saves.slotWarned = true;
        CallLater("HideObject", SAVE_INDICATOR_SECONDS);
        return;
    }
    // The record is reset only once a save will really be tried, so a game without a slot leaves
    // it untouched.
    saves.lastSave = {};
    saves.lastSave.made = true;
    saves.lastSave.wave = waveId;
    for (;;) {
        ++saves.lastSave.attempts;
        // Gathered again on each attempt, so a retry writes the kingdom and the times as they are
        // at that moment.
        data = GatherKingdom(*this);
        data.waveReached = waveReached;
        // playTime itself is only read, not advanced, so saving after every wave does not count
        // the time since startTime twice.
        data.playedTime = playTime + std::chrono::duration_cast<TimeSpanTicks>(std::chrono::system_clock::now() - startTime);
        data.lastSaveTime = FormatSaveTimeNow();
        std::string error;
        bool ok = WriteGameDataFile(SlotPath(folder, saveFileNum), data, &error);
        const int checkpoint = RegularCheckpoint(waveId);
        // On a checkpoint wave the same data goes into a second file. The slot is written first,
        // and the attempt succeeds only when both writes do; if the checkpoint fails, the next
        // attempt writes both again.
        if (ok && checkpoint > 0) ok = WriteGameDataFile(SlotPath(folder, saveFileNum, checkpoint), data, &error);
        if (ok) {
            saves.lastSave.ok = true;
            saves.lastSave.stateHash = StateHash(data);
            break;
        }
        engine::LogError("ERROR: " + error);
        ++saveRetry;
        if (saveRetry >= SAVE_ATTEMPTS) {
            saveRetry = 0;
            break;
        }
    }
    CallLater("HideObject", SAVE_INDICATOR_SECONDS);
}

// The argument is not used; passing a bool merely picks this overload. Instead of gathering the
// live kingdom, it copies the checkpoint chosen from waveReached over the slot, so the player
// continues from there.
void GAMEController::SaveData(bool /*gameOver*/) {
    if (saveAnim) saveAnim->SetActive(true);
    CallLater("HideObject", SAVE_INDICATOR_SECONDS);
    const int checkpoint = GameOverCheckpoint(waveReached);
    if (checkpoint == 0) return;  // the slot keeps the save of the last finished wave
    const std::string folder = SaveFolderOf(GetEngine());
    if (folder.empty() || saveFileNum < 1 || saveFileNum > SLOT_COUNT) return;
    saves.lastSave = {};
    saves.lastSave.made = true;
    saves.lastSave.gameOver = true;
    saves.lastSave.wave = waveC ? waveC->waveId : 0;
    saves.lastSave.attempts = 1;
    // The checkpoint is read and checked before the slot is touched: without it the slot stays as
    // it is, rather than becoming a record of life 0 that would end every attempt to continue.
    std::string error;
    std::optional<GameData> record = ReadGameDataFile(SlotPath(folder, saveFileNum, checkpoint), &error);
    if (!record) {
        engine::LogError("ERROR: " + error + "; slot " + std::to_string(saveFileNum) + " is left as it was");
        return;
    }
    // The kingdom comes from the checkpoint but the furthest wave comes from this run: a
    // checkpoint that stored 11 is written with 14 if the player got that far.
    record->waveReached = waveReached;
    if (!WriteGameDataFile(SlotPath(folder, saveFileNum), *record, &error)) {
        engine::LogError("ERROR: " + error);
        return;
    }
    // Reached only after the slot was written, so on a failed read or write `data` keeps its
    // earlier content and lastSave is not marked ok.
    data = *record;
    saves.lastSave.ok = true;
    saves.lastSave.stateHash = StateHash(data);
}

// ---- loading --------------------------------------------------------------------------------

void GAMEController::LoadData(int /*saveFileId*/) {
    // First half of a restore: plain numbers are copied here, then the record waits in
    // saves.toRestore for OnStart, which rebuilds buildings and units. Clearing it first means a
    // load that finds nothing leaves OnStart nothing to do. The slot comes from saveFileNum, not
    // from the argument.
    saves.toRestore.reset();
    const std::string folder = SaveFolderOf(GetEngine());
    if (folder.empty() || saveFileNum < 1 || saveFileNum > SLOT_COUNT) return;
    SlotContents slot = ReadSlot(folder, saveFileNum);
    // Damaged does not mean lost: the record may still be there, read from a checkpoint, so the
    // load stops only when there is no record at all.
    if (slot.damaged) {
        engine::LogError("ERROR: " + slot.error + "; " +
                         (slot.record ? "continuing from its checkpoint " + std::to_string(slot.fromCheckpoint) +
                                            " (wave " + std::to_string(slot.record->wave) + ")"
                                      : std::string("no checkpoint of the slot reads: a new game starts in it")));
    }
    if (!slot.record) return;
    saves.restoredFrom = slot.damaged ? "checkpoint " + std::to_string(slot.fromCheckpoint) : "slot";
    const GameData& d = *slot.record;
    // 2.
    if (waveC) {
        waveC->playMusicInd = d.musicInd;
        waveC->playMusicWaves = d.musicWaves;
        waveC->waveId = d.wave;
    }
    playTime = d.playedTime;
    coins = d.coins;
    health = d.life;
    difficulty = d.diffic;
    waveReached = d.waveReached;
    // 4. Bonuses and powers, a stored 0 meaning "no bonus yet" for the factors.
    moreSoldiersHP = OrOne(d.bonusSoldiersHP);
    moreSoldiersAttack = OrOne(d.bonusSoldiersDamage);
    moreSoldiersDef = OrOne(d.bonusSoldiersDefense);
    // A whole number, so it cannot go through OrOne, but the rule is the same: 0 becomes 1.
    spearsWithBonus = d.bonusSpears == 0 ? 1 : d.bonusSpears;
    moreRepairPoints = OrOne(d.repairPoints);
    moreTowerDamage = OrOne(d.bonusTowerDamage);
    moreWallHP = OrOne(d.bonusWallHP);
    // Copied as stored: unlike the factors above, a 0 stays 0 here.
    morePlayerSpeed = d.bonusHeroSpeed;
    dogUnlocked = d.bonusDog;
    arrowRainUnlocked = d.skillArrowRain;
    vikingsUnlocked = d.skillViking;
    eaglesUnlocked = d.skillEagles;
    moreWaveTime = d.bonusWaveTime;
    arrowRainActiveWave = d.arrowRainWave;
    vikingActiveWave = d.vikingWave;
    eaglesActiveWave = d.eaglesWave;
    // A stored 0 means the starting value of 6 coins, which OnStart then shows as "+6".
    moreCoinsNextWave = d.bonusCoinsNextWave == 0 ? 6 : d.bonusCoinsNextWave;
    // 7.
    kidArchers = d.kids == 0 ? 1 : d.kids;
    // The buildings of their own read these at their start.
    blacksmithLvl = d.blacksmithlvl;
    armoryLvl = d.armorylvl1;
    arenaLvl = d.arenalvl;
    // Has to stay last: `d` refers to the record inside `slot`, which is moved away here.
    saves.toRestore = std::move(slot.record);
}

void GAMEController::OnStart() {
    if (!saves.toRestore) return;
    // Taken out and cleared before any work, so a restore that breaks off halfway is not run a
    // second time on top of its own results.
    const GameData d = std::move(*saves.toRestore);
    saves.toRestore.reset();
    try {
        // 3. The life bar; a stored life of 0 ends the game at once.
        SetHealth(0);
        // 8. Buildings, quietly and without their bonuses a second time.
        const int wallLevels[] = {d.walllvl1, d.walllvl2, d.walllvl3, d.walllvl4};
        const float wallHps[] = {d.wallhp1, d.wallhp2, d.wallhp3, d.wallhp4};
        // Walls, towers and houses are matched to the record by position. A null entry is skipped
        // but keeps its place, and the upper limit guards the fixed arrays when the level has more
        // buildings than the record.
        for (size_t i = 0; i < walls.size() && i < 4; ++i)
            if (walls[i]) walls[i]->SetWall(wallLevels[i], wallHps[i], true);
        const int towerLevels[] = {d.towerlvl1, d.towerlvl2, d.towerlvl3, d.towerlvl4};
        for (size_t i = 0; i < towers.size() && i < 4; ++i)
            if (towers[i]) towers[i]->SetTower(towerLevels[i], true);
        if (stoneMine) stoneMine->SetStoneMine(d.stoneMinelvl, true);
        if (woodcutter) woodcutter->SetWoodcuttery(d.woodCutterylvl, true);
        if (mill) mill->SetMill(d.farmlvl, true);
        const int houseLevels[] = {d.house1lvl, d.house2lvl, d.house3lvl, d.house4lvl, d.house5lvl, d.house6lvl};
        const int houseWaves[] = {d.house1vilWave, d.house2vilWave, d.house3vilWave,
                                  d.house4vilWave, d.house5vilWave, d.house6vilWave};
        for (size_t i = 0; i < houses.size() && i < 6; ++i)
            if (houses[i]) houses[i]->SetHouse(houseLevels[i], houseWaves[i], true);
        // 9. Villagers; those on their way to train arrive at once, at this village's barracks and
        // archery range.
        if (NonEmpty(d.villagers) && NonEmpty(d.villagersActions)) {
            // The two lists run in parallel: home house and errand. House 3 with errand 0 creates
            // a villager at house 3; errand 1 gives a first-level foot soldier at the barracks and
            // errand 2 a first-level archer at the archery range, and for those the house number
            // is not looked at.
            const auto from = Numbers<int>(d.villagers, "villagers");
            const auto errands = Numbers<int>(d.villagersActions, "villagersActions");
            for (size_t i = 0; i < from.size(); ++i) {
                const int errand = At(errands, i, "villagersActions");
                if (errand == 1) {
                    const float x = barracks ? barracks->Object().Position().x : 0;
                    // If no unit can be created this villager is passed over and the loop goes on,
                    // while a missing unit in the soldier and archer lists below throws.
                    if (Soldier* s = CreateUnit(soldierTypes, 0, x, 0.78f)) {
                        s->SetPreviousAction(0);
                        AddInfantry(s);
                    }
                } else if (errand == 2) {
                    const float x = archery ? archery->Object().Position().x : 0;
                    if (Soldier* s = CreateUnit(archerTypes, 0, x, 0.82f)) {
                        s->SetPreviousAction(0);
                        AddArcher(s);
                    }
                } else {
                    HouseController* house = nullptr;
                    // Matched by houseNum, not by position in `houses`; should two houses share a
                    // number, the last one is taken.
                    for (HouseController* h : houses)
                        if (h && h->houseNum == from[i]) house = h;
                    // The throw leaves the whole try block, so the later steps, from the barracks
                    // to the skull count, are not run either.
                    if (!house) throw ListError{"cannot load villagers: no house " + std::to_string(from[i])};
                    house->CreateVillager(true, true);
                }
            }
        }
        // 10.
        if (barracks) barracks->SetBarracks(d.barackslvl == 4 ? 3 : d.barackslvl, true);
        if (archery) archery->SetArchery(d.archerylvl, true);
        if (catapultFact) catapultFact->SetBalistaFact(d.catapultFactlvl, true);
        if (healerHouse) healerHouse->SetHealerHouse(d.healerHouselvl, true);
        // 11.
        vikingsCount = d.vikingsCnt;
        // 12. Foot soldiers.
        if (NonEmpty(d.soldiersLevel) && NonEmpty(d.soldiersPosX) && NonEmpty(d.soldiersHP) && NonEmpty(d.soldiersAction)) {
            // All four lists are parsed before the first soldier is made, so malformed text in one
            // of them creates none. A list that is merely too short shows up inside the loop,
            // after the earlier soldiers have been added.
            const auto level = Numbers<int>(d.soldiersLevel, "soldiersLevel");
            const auto x = Numbers<float>(d.soldiersPosX, "soldiersPosX");
            const auto hp = Numbers<float>(d.soldiersHP, "soldiersHP");
            const auto action = Numbers<int>(d.soldiersAction, "soldiersAction");
            for (size_t i = 0; i < level.size(); ++i) {
                const float at = At(x, i, "soldiersPosX"), life = At(hp, i, "soldiersHP");
                const int act = At(action, i, "soldiersAction");
                // Stored levels start at 1 and the type list at 0, so level 1 picks entry 0.
                Soldier* s = CreateUnit(soldierTypes, level[i] - 1, at, 0.78f);
                if (!s) throw ListError{"cannot load soldiersLevel: no foot soldier of level " + std::to_string(level[i])};
                // Set after creation, so the stored health replaces whatever the new unit started
                // with.
                s->health = life;
                // A stored action 3 is handed on as 2; other values pass unchanged.
                s->SetPreviousAction(act == 3 ? 2 : act);
                AddInfantry(s);
            }
        }
        // 13. Gladiators, created by the arena.
        if (NonEmpty(d.gladiatorsPosX) && NonEmpty(d.gladiatorsHP)) {
            const auto x = Numbers<float>(d.gladiatorsPosX, "gladiatorsPosX");
            const auto hp = Numbers<float>(d.gladiatorsHP, "gladiatorsHP");
            // The health list sets the count here, and the positions must be at least as long.
            for (size_t i = 0; i < hp.size(); ++i) {
                const RestoredGladiator g{At(x, i, "gladiatorsPosX"), hp[i]};
                // With no creator set yet, the gladiators are queued in pendingGladiators instead
                // of being lost.
                if (saves.createGladiatorOnStart) saves.createGladiatorOnStart(g);
                else saves.pendingGladiators.push_back(g);
            }
        }
        // 14. Archers and ballistas.
        if (NonEmpty(d.archersLevel) && NonEmpty(d.archersPosX) && NonEmpty(d.archersHP) && NonEmpty(d.archersAction) &&
            NonEmpty(d.balistaPos)) {
            const auto level = Numbers<int>(d.archersLevel, "archersLevel");
            const auto x = Numbers<float>(d.archersPosX, "archersPosX");
            const auto hp = Numbers<float>(d.archersHP, "archersHP");
            const auto action = Numbers<int>(d.archersAction, "archersAction");
            const auto post = Numbers<int>(d.balistaPos, "balistaPos");
            for (size_t i = 0; i < level.size(); ++i) {
                const float at = At(x, i, "archersPosX"), life = At(hp, i, "archersHP");
                const int act = At(action, i, "archersAction"), pos = At(post, i, "balistaPos");
                // Level 3 is the ballista: it picks entry 2 of archerTypes and is created with
                // 1.72 where the other archers get 0.82.
                Soldier* s = CreateUnit(archerTypes, level[i] - 1, at, level[i] == 3 ? 1.72f : 0.82f);
                if (!s) throw ListError{"cannot load archersLevel: no archer of level " + std::to_string(level[i])};
                s->health = life;
                s->SetPreviousAction(act == 3 ? 2 : act);
                // Only a ballista uses its post and goes to AddArcher2. The post list still needs
                // an entry for every archer, because At reads it before the level is looked at.
                if (level[i] == 3) {
                    s->balistaPos = pos;
                    AddArcher2(s);
                } else {
                    AddArcher(s);
                }
            }
        }
        // 15.
        skullCnt = d.skull_cnt;
        if (incomeText) incomeText->SetText("+" + std::to_string(moreCoinsNextWave));
    } catch (const ListError& e) {
        engine::LogError("ERROR: " + e.message + "; the level goes on with what was restored");
    }
    // Outside the try block, so the hash is also taken after a restore that broke off, and then
    // describes the partly restored level.
    saves.restoredStateHash = LiveStateHash(*this);
}

}  // namespace game
