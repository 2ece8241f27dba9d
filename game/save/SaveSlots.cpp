/*
 * Looks up, reads, summarises and erases save slots. ReadSlot does the central work: it tries the
 * main file and turns to the checkpoints only when that file is there but cannot be loaded.
 * ReadSlotSummary condenses its result and, for a damaged slot, adds what can still be read of the
 * main file. An empty folder path counts as having no slots throughout.
 */
#include "game/save/SaveSlots.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Engine.hpp"
#include "game/save/NrbfGameData.hpp"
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

// Only the main file counts; checkpoints left without it do not make a slot exist.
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
    // No main file means an empty slot, not an error, and the checkpoints are not tried.
    if (missing) {
        out.error.clear();
        return out;
    }
    out.exists = true;
    out.damaged = true;
    // From here `out.error` keeps the main file's message, which is why the checkpoints report
    // into a string of their own. If none of them loads, the slot is damaged and has no record.
    for (int checkpoint = 1; checkpoint <= 3; ++checkpoint) {
        std::string ignored;
        std::optional<GameData> record = ReadGameDataFile(SlotPath(folder, slot, checkpoint), &ignored);
        // The highest wave wins, not the highest number; on a tie the earlier checkpoint stays.
        // Waves 3, 6 and 6 select checkpoint 2.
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
    // For a damaged slot these values come from the chosen checkpoint, not from the main file.
    if (contents.record) {
        summary.hasRecord = true;
        summary.life = contents.record->life;
        summary.coins = contents.record->coins;
        summary.wave = contents.record->wave;
        summary.playedTime = contents.record->playedTime;
        summary.lastSaveTime = contents.record->lastSaveTime;
    }
    if (contents.damaged) {
        std::string error;
        // The main file is read again because ReadSlot keeps only its error, not its bytes.
        const auto bytes = ReadFileBounded(SlotPath(folder, slot), MAX_SAVE_FILE_BYTES, &error);
        MembersRead read{};
        std::optional<GameData> part = bytes ? ReadGameDataPartly(*bytes, &read) : std::nullopt;
        if (part) {
            // Tells a value that was really read from a fresh default, using the member's position
            // in the table as the index into the flags.
            auto taken = [&](std::string_view name) {
                const MemberInfo* m = FindGameDataMember(name);
                return m && read[std::size_t(m - GameDataMembers().data())];
            };
            SlotSummary::DamagedPart shown;
            shown.life = taken("life");
            shown.coins = taken("coins");
            shown.wave = taken("wave");
            shown.playedTime = taken("playedTime");
            shown.lastSaveTime = taken("lastSaveTime");
            shown.record = std::move(*part);
            summary.damagedPart = std::move(shown);
        }
    }
    return summary;
}

bool EraseSlot(const std::string& folder, int slot, std::string* error) {
    if (folder.empty() || slot < 1 || slot > SLOT_COUNT) return true;
    bool ok = true;
    // The main file goes first: once it is gone, ReadSlot reports the slot as empty even if a
    // checkpoint could not be removed.
    for (int checkpoint = 0; checkpoint <= 3; ++checkpoint) {
        const std::string path = SlotPath(folder, slot, checkpoint);
        if (!Present(path)) continue;
        // A file that vanished since the check above counts as erased.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            // Only the first failure is worded, but the loop goes on to remove the remaining
            // files.
            if (ok && error) *error = "cannot erase " + path + ": " + std::strerror(errno);
            ok = false;
        }
    }
    return ok;
}

}  // namespace game
