/*
 * Names the files of a slot and moves records between memory and disk, by joining the stream
 * conversion to the engine's bounded read and atomic write. Both directions share one size limit.
 */
#include "game/save/SaveFiles.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Assert.hpp"
#include "game/save/NrbfGameData.hpp"

namespace game {

// Slot 2 gives "autosave2.dat" for checkpoint 0 and "autosave2_3.dat" for checkpoint 3.
std::string SlotPath(const std::string& dataFolder, int slot, int checkpoint) {
    ENGINE_ASSERT(checkpoint >= 0 && checkpoint <= 3, "checkpoint is 0 (main file) or 1 to 3");
    std::string path = dataFolder + "/autosave" + std::to_string(slot);
    if (checkpoint > 0) path += "_" + std::to_string(checkpoint);
    return path + ".dat";
}


bool WriteGameDataFile(const std::string& path, const GameData& data, std::string* error) {
    std::string why;
    // The record is encoded and measured before the file is touched, so one that is too large
    // leaves the previous save in place.
    const std::optional<std::vector<std::uint8_t>> bytes = WriteGameDataWithinBound(data, &why);
    if (!bytes) {
        if (error) *error = "cannot save " + path + ": " + why;
        return false;
    }
    return WriteFileAtomically(path, *bytes, error);
}

std::optional<GameData> ReadGameDataFile(const std::string& path, std::string* error, bool* missing) {
    std::optional<std::vector<std::uint8_t>> bytes = ReadFileBounded(path, MAX_SAVE_FILE_BYTES, error, missing);
    // Here `error` and `missing` are as the file read left them; only a decoding failure is worded
    // below.
    if (!bytes) return std::nullopt;
    ReadResult result = ReadGameData(*bytes);
    if (!result.data && error) *error = "cannot load " + path + ": " + result.error;
    return std::move(result.data);
}

}  // namespace game

