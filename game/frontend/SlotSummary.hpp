#pragma once
// What the save-slot screen knows of a slot: whether its file is there, whether it could be read,
// and the five values the screen shows; erasing a slot's files; the texts the screen writes.
//
// A slot file that exists but cannot be read whole is "damaged": the values read before the fault
// are kept (a record whose end was cut off still has its first members), the rest stay unknown.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "game/level/GameData.hpp"

namespace engine {
class Engine;
}

namespace game {

enum class SlotLook { Empty, Saved, Damaged };

struct SlotSummary {
    int slot = 0;
    SlotLook look = SlotLook::Empty;
    // Unknown when the slot is empty or the member could not be read.
    std::optional<float> life, coins;
    std::optional<int> wave;
    std::optional<TimeSpanTicks> playedTime;
    std::optional<std::string> lastSaveTime;  // unset in the record counts as read (shown empty)
    std::string error;                        // why a damaged slot could not be read
};

// The folder the slots live in: where the settings file is kept. Empty when this run keeps
// nothing on disk (no data folder): every slot is then empty and nothing is erased.
std::string SlotFolder(const engine::Engine& engine);

// Whether the slot's file is there (readable or not).
bool SlotFileExists(const std::string& folder, int slot);

// The wave of the newest checkpoint of the slot that reads whole; 0 when none does. A damaged slot
// is continued from there.
int NewestReadableCheckpointWave(const std::string& folder, int slot);

// Reads slot 1 to 3 of `folder`. A damaged slot is logged once per call, naming the file and fault.
SlotSummary ReadSlotSummary(const std::string& folder, int slot);

// The members of a damaged record that stand before its first fault, read one by one from the
// start of the stream; the flags say which of the five shown members were found.
struct ReadableMembers {
    GameData data;
    bool life = false, coins = false, wave = false, playedTime = false, lastSaveTime = false;
};
ReadableMembers ReadMembersUpToFault(std::span<const std::uint8_t> bytes);

// Deletes the slot's file and its three checkpoints, each only if it exists. Failures are logged
// (one line each, naming the file); true when none of the four is left.
bool EraseSlotFiles(const std::string& folder, int slot);

// The screen's texts: life in percent of 1000, whole, halves to even ("12 %"); gold as the record's
// default number text; the played time's hours (without whole days) and minutes "hh:mm"; the last
// save as stored, with anything the pixel font cannot draw as "?".
std::string LifePercentText(float life);
std::string CoinsText(float coins);
std::string PlayedTimeText(TimeSpanTicks played);
std::string LastSaveText(const std::string& stored);

// The level a saved game continues in: the winter village beyond wave 58.
const char* ContinueScene(int wave);

}  // namespace game
