#pragma once
// Files that must never be left broken (saves, settings, reports), and files read from outside with
// a bound on their size.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Replaces the file at path with bytes so that the file is always either the old or the new one,
// even after a crash or power cut: a uniquely named temporary file in the same folder is written,
// flushed to disk, renamed over path, and the folder flushed. On failure (full disk, read-only or
// missing folder, path is a folder) the old file is untouched, no temporary file is left, and
// *error says what failed.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error);
bool WriteFileAtomically(const std::string& path, std::string_view text, std::string* error);

// The whole file, if it is a regular file of at most maxBytes. It is opened without waiting, so a
// named pipe or a device at path is refused at once ("not a regular file (a named pipe)") instead
// of blocking the game. *missing (when given) is set when the failure is that nothing exists at path.
// This is how every file from outside is read: saves, settings, input scripts.
std::optional<std::vector<std::uint8_t>> ReadFileBounded(const std::string& path, std::size_t maxBytes,
                                                         std::string* error, bool* missing = nullptr);

// What an interrupted WriteFileAtomically leaves: "<name>.tmp.<process id>.<n>.<ns>". True for
// exactly the names the writer gives its temporary files.
bool IsUnfinishedWriteName(std::string_view name, long* processId = nullptr);
// Removes the regular files in folder (not below it) that interrupted writes of processes no longer
// running left behind; each removal is logged. Returns how many were removed.
int RemoveUnfinishedWrites(const std::string& folder);

// An exclusive lock on a folder, held through the lock file "lock" in it for as long as the object
// lives. The system drops it when the process ends, however it ends, so a crashed game never locks
// its folder for good. Taking it never waits.
class FolderLock {
public:
    enum class State {
        Held,         // this process has the folder
        HeldByOther,  // another process has it; Message() names it
        Unavailable,  // no lock could be made (read-only folder, file system without locks)
    };
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State GetState() const { return m_state; }
    const std::string& Message() const { return m_message; }

private:
    int m_fd = -1;
    State m_state = State::Unavailable;
    std::string m_message;
};

}  // namespace engine
