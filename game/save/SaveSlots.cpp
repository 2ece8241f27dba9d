#include "game/save/SaveSlots.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Engine.hpp"
#include "game/save/SaveFiles.hpp"

namespace game {

std::string SaveFolderOf(const engine::Engine& engine) {
    const SaveFolder* folder = engine.Service<SaveFolder>();
    return folder ? folder->path : std::string();
}

namespace {

// lstat: a dangling link or a pipe at the slot still counts as "something is there".
bool Present(const std::string& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

bool SlotExists(const std::string& folder, int slot) {
    return !folder.empty() && Present(SlotPath(folder, slot));
}

SlotContents ReadSlot(const std::string& folder, int slot) {
    SlotContents out;
    if (folder.empty() || slot < 1 || slot > SLOT_COUNT) return out;
    bool missing = false;
    out.record = ReadGameDataFile(SlotPath(folder, slot), &out.error, &missing);
    if (out.record) {
        out.exists = true;
        out.error.clear();
        return out;
    }
    if (missing) {
        out.error.clear();
        return out;
    }
    out.exists = true;
    out.damaged = true;
    for (int checkpoint = 1; checkpoint <= 3; ++checkpoint) {
        std::string ignored;
        std::optional<GameData> record = ReadGameDataFile(SlotPath(folder, slot, checkpoint), &ignored);
        if (record && (!out.record || record->wave > out.record->wave)) {
            out.record = std::move(record);
            out.fromCheckpoint = checkpoint;
        }
    }
    return out;
}

SlotSummary ReadSlotSummary(const std::string& folder, int slot) {
    const SlotContents contents = ReadSlot(folder, slot);
    SlotSummary summary;
    summary.exists = contents.exists;
    summary.damaged = contents.damaged;
    if (contents.record) {
        summary.hasRecord = true;
        summary.life = contents.record->life;
        summary.coins = contents.record->coins;
        summary.wave = contents.record->wave;
        summary.playedTime = contents.record->playedTime;
        summary.lastSaveTime = contents.record->lastSaveTime;
    }
    return summary;
}

bool EraseSlot(const std::string& folder, int slot, std::string* error) {
    if (folder.empty() || slot < 1 || slot > SLOT_COUNT) return true;
    bool ok = true;
    for (int checkpoint = 0; checkpoint <= 3; ++checkpoint) {
        const std::string path = SlotPath(folder, slot, checkpoint);
        if (!Present(path)) continue;
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            if (ok && error) *error = "cannot erase " + path + ": " + std::strerror(errno);
            ok = false;
        }
    }
    return ok;
}

}  // namespace game
