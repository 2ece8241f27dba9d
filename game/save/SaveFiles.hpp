#pragma once
// The files of a save slot and the safe way to write and read them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/save/GameData.hpp"
#include "game/save/NrbfGameData.hpp"

#include "engine/core/Files.hpp"

namespace game {

// Larger files are not read: a save record is a few kilobytes.
inline constexpr std::size_t MAX_SAVE_FILE_BYTES = MAX_RECORD_BYTES;

// dataFolder + "/autosave" + slot + ".dat"; checkpoint 1 to 3 puts "_1.dat" .. "_3.dat" in place of
// ".dat"; 0 is the slot's main file. The slot is written in decimal without leading zeros.
std::string SlotPath(const std::string& dataFolder, int slot, int checkpoint = 0);

// Slot files are written and read through the engine's safe file calls.
using engine::ReadFileBounded;
using engine::WriteFileAtomically;

// A record to and from a save file: the stream of NrbfGameData with the two calls above.
// Messages name the path; the saves log them as "ERROR: " + message. A record that would exceed
// MAX_SAVE_FILE_BYTES is not written, so that every save written can also be loaded.
bool WriteGameDataFile(const std::string& path, const GameData& data, std::string* error);
std::optional<GameData> ReadGameDataFile(const std::string& path, std::string* error, bool* missing = nullptr);

}  // namespace game
