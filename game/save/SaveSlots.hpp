#pragma once
// The three save slots as the save-slot screen and the level see them: what a slot holds, what
// continuing it restores, and erasing it. Everything here reads or removes files only; nothing
// touches a scene.
//
// A slot N (1 to 3) is the file SlotPath(folder, N) and its checkpoints SlotPath(folder, N, 1..3).
// The level finds the folder through the engine service SaveFolder (null or an empty path: this
// run keeps no saves) and the slot in the setting SAVE_FILE_ID_KEY.
#include <optional>
#include <string>

#include "game/save/GameData.hpp"

namespace engine {
class Engine;
}

namespace game {

inline constexpr int SLOT_COUNT = 3;
inline constexpr const char* SAVE_FILE_ID_KEY = "saveFileId";

// The folder the saves live in, provided to the engine by the program (engine.Provide(&folder)).
struct SaveFolder {
    std::string path;
};
// The provided folder's path, or "" when the engine has none (no saves this run).
std::string SaveFolderOf(const engine::Engine& engine);

// What continuing a slot would restore, chosen once for the screen and the level alike:
// the slot file when it reads; when it exists but cannot be read (a damaged save), the readable
// checkpoint of that slot with the highest wave; none readable: a new game in that slot.
struct SlotContents {
    bool exists = false;       // the slot file exists: the slot shows as a saved one
    bool damaged = false;      // it exists but cannot be read
    std::string error;         // why it cannot be read (names the file), for the log
    int fromCheckpoint = 0;    // damaged: the checkpoint (1 to 3) `record` comes from; 0 = none
    std::optional<GameData> record;  // what continuing restores; none = a new game
};

// Reads slot `slot` of `folder` as above. Problems are returned, not logged.
SlotContents ReadSlot(const std::string& folder, int slot);

// The members the slot screen shows. For a damaged slot the fields below `hasRecord` come from the
// checkpoint that continuing would restore (all zero / unset when none is readable: hasRecord
// false), `damaged` is set so the screen can say "damaged save", and `damagedPart` holds what the
// damaged file itself still shows.
struct SlotSummary {
    bool exists = false;
    bool damaged = false;
    bool hasRecord = false;   // the fields below come from a record that was read
    float life = 0;
    float coins = 0;
    int wave = 0;
    TimeSpanTicks playedTime{0};
    OptionalText lastSaveTime;

    // A damaged slot: what its own file still holds (the members stored before the damage), to show
    // beside the words "damaged save"; each flag says whether that member could be read from it.
    struct DamagedPart {
        bool life = false, coins = false, wave = false, playedTime = false, lastSaveTime = false;
        GameData record;  // members not read keep their fresh values
    };
    std::optional<DamagedPart> damagedPart;  // none: not damaged, or not even its start reads
};
SlotSummary ReadSlotSummary(const std::string& folder, int slot);

// True when the slot file exists (readable or not).
bool SlotExists(const std::string& folder, int slot);

// Deletes the slot file, then its checkpoints 1, 2 and 3, each only if it exists; files of other
// slots are never touched. False (with *error naming the file and the reason, the rest still tried)
// when something that exists could not be removed.
bool EraseSlot(const std::string& folder, int slot, std::string* error = nullptr);

}  // namespace game
