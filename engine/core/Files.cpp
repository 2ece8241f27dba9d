/*
 * Replaces files whole, reads files up to a size limit, clears away interrupted writes and locks a
 * folder for one process. WriteFileAtomically takes its working name from TemporaryPath, and
 * IsUnfinishedWriteName parses that same format, which lets RemoveUnfinishedWrites tell leftovers
 * from other files by name and by the writer's process id. Failures come back as text naming the
 * path and the system's reason, or are logged by the cleanup.
 */
#include "engine/core/Files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <ctime>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

std::string Describe(const std::string& what, const std::string& path, int err) {
    return what + " " + path + ": " + std::strerror(err);
}

// Gives "." for "save", "/" for "/save" and "/data" for "/data/save", so the result can be opened
// as a folder in each case.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

constexpr std::string_view TEMPORARY_MARK = ".tmp.";

// Unique within the machine: the process id, a counter of this process and the clock. Keep
// IsUnfinishedWriteName in step with this.
std::string TemporaryPath(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // For example, "save" becomes "save.tmp.4321.0.77" in process 4321 on its first write, at 77
    // nanoseconds past the second.
    return path + std::string(TEMPORARY_MARK) + std::to_string(getpid()) + "." + std::to_string(counter.fetch_add(1)) + "." +
           std::to_string(now.tv_nsec);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += std::size_t(wrote);
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error) {
    std::string ignored;
    std::string& message = error ? *error : ignored;
    const std::string temporary = TemporaryPath(path);
    // O_EXCL refuses a name that already exists instead of writing into that file. The temporary
    // file lies beside the target because rename can't cross file systems.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        message = Describe("cannot create", temporary, errno);
        return false;
    }
    // Each step that fails removes the temporary file, so the old save stays the only one.
    auto abandon = [&](const char* what, int err) {
        message = Describe(what, temporary, err);
        ::unlink(temporary.c_str());
        return false;
    };
    if (!WriteAll(fd, bytes)) {
        const int err = errno;
        ::close(fd);
        return abandon("cannot write", err);
    }
    // The data must be on disk before the rename, or a power cut could leave the new name on an
    // incomplete file.
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return abandon("cannot flush", err);
    }
    if (::close(fd) != 0) return abandon("cannot close", errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temporary.c_str());
        message = Describe("cannot replace", path, err);
        return false;
    }
    // The rename itself reaches the disk only with the folder's entry list.
    const std::string folder = FolderOf(path);
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        message = Describe("cannot open folder", folder, errno);
        return false;
    }
    // EINVAL: the file system cannot flush folders; the rename stands all the same.
    const bool flushed = ::fsync(dirFd) == 0 || errno == EINVAL;
    const int err = errno;
    ::close(dirFd);
    if (!flushed) {
        message = Describe("cannot flush folder", folder, err);
        return false;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> ReadFileBounded(const std::string& path, std::size_t maxBytes,
                                                         std::string* error, bool* missing) {
    std::string ignored;
    std::string& message = error ? *error : ignored;
    if (missing) *missing = false;
    // O_NONBLOCK: opening a named pipe for reading waits for a writer, and some devices wait too.
    // For a regular file the flag changes nothing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (missing) *missing = errno == ENOENT;
        message = Describe("cannot open", path, errno);
        return std::nullopt;
    }
    struct stat info{};
    // Asks about the open descriptor, not the path, so the checks hold for the very file that is
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        message = Describe("cannot inspect", path, errno);
        ::close(fd);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        message = "cannot read " + path + ": not a regular file (" + KindOf(info.st_mode) + ")";
        ::close(fd);
        return std::nullopt;
    }
    if (std::uint64_t(info.st_size) > maxBytes) {
        message = "cannot read " + path + ": file size " + std::to_string(info.st_size) + " exceeds the limit of " +
                  std::to_string(maxBytes) + " bytes";
        ::close(fd);
        return std::nullopt;
    }
    // Read one byte more than allowed, so a file that grew since fstat is caught too.
    std::vector<std::uint8_t> bytes(std::size_t(info.st_size) + 1);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            message = Describe("cannot read", path, errno);
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        done += std::size_t(got);
        if (done > maxBytes) {
            message = "cannot read " + path + ": file grew past the limit of " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return std::nullopt;
        }
        // A full buffer means the file grew: one of 10 bytes starts with 11, then doubles to 22,
        // or goes to 16 under a limit of 15. The cap still leaves one byte to notice the excess.
        if (done == bytes.size()) bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

bool WriteFileAtomically(const std::string& path, std::string_view text, std::string* error) {
    return WriteFileAtomically(
        path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

bool IsUnfinishedWriteName(std::string_view name, long* processId) {
    // The last mark counts, because the target's own name may contain one. A mark at position 0
    // has no target name before it.
    const std::size_t mark = name.rfind(TEMPORARY_MARK);
    if (mark == std::string_view::npos || mark == 0) return false;
    // Three decimal fields separated by dots, nothing else.
    std::string_view rest = name.substr(mark + TEMPORARY_MARK.size());
    unsigned long long fields[3] = {};
    for (int i = 0; i < 3; ++i) {
        // The third field takes all that is left, so an extra dot fails the digit test.
        // "save.tmp.4321.0.77" gives 4321, 0 and 77.
        const std::size_t dot = i < 2 ? rest.find('.') : rest.size();
        if (dot == std::string_view::npos || dot == 0) return false;
        const std::string_view digits = rest.substr(0, dot);
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
        const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), fields[i]);
        // The text is known to be digits, so this catches a number too large for the field.
        if (r.ec != std::errc{}) return false;
        rest = i < 2 ? rest.substr(dot + 1) : std::string_view{};
    }
    // Zero would make kill address the caller's own process group, and the upper bound is the
    // largest 32-bit signed value.
    if (fields[0] == 0 || fields[0] > 0x7fffffffULL) return false;
    if (processId) *processId = long(fields[0]);
    return true;
}

int RemoveUnfinishedWrites(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        LogWarning(Describe("data folder: cannot list", folder, errno));
        return 0;
    }
    // Names are gathered first and removed after the listing ends, so these removals don't change
    // the folder under readdir.
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        long pid = 0;
        if (!IsUnfinishedWriteName(entry->d_name, &pid)) continue;
        // A writer that still runs (another tool on the same folder) is left to finish its write.
        const bool running = pid == long(getpid()) || ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
        // Signal 0 sends nothing and only tests that the process exists; EPERM means it does but
        // belongs to another user. This process counts as running, so its own writes in progress
        // stay.
        if (!running) leftovers.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    std::sort(leftovers.begin(), leftovers.end());
    int removed = 0;
    for (const std::string& name : leftovers) {
        const std::string path = folder + "/" + name;
        struct stat info{};
        // lstat doesn't follow links, so a symbolic link with a matching name is skipped, as is a
        // file that has vanished since the listing.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::unlink(path.c_str()) != 0) {
            LogWarning(Describe("data folder: cannot remove unfinished write", path, errno));
            continue;
        }
        ++removed;
        LogInfo("data folder: removed " + name + " (" + std::to_string(info.st_size) +
                " bytes), left by a write that was cut short");
    }
    return removed;
}

// The state stays Unavailable unless flock succeeds or finds another holder. The descriptor stays
// open only when the lock is held, and each failure path leaves it at -1.
FolderLock::FolderLock(const std::string& folder) {
    const std::string path = folder + "/lock";
    // Opened without O_TRUNC, since the file may hold the id of the process that has the lock.
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY, 0644);
    if (m_fd < 0) {
        m_message = Describe("cannot open lock file", path, errno);
        return;
    }
    struct stat info{};
    if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        m_message = "cannot lock " + folder + ": " + path + " is not a regular file";
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    // flock, not fcntl locks: held by this open file, not by the process, and dropped with it.
    // O_CLOEXEC keeps programs the game starts (the web browser) from inheriting it.
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            m_state = State::HeldByOther;
            // The holder writes its process id into the file; best effort, for the message only.
            char text[32] = {};
            const ssize_t got = ::pread(m_fd, text, sizeof text - 1, 0);
            long pid = 0;
            // Parsing stops at the newline, so 4321 followed by one gives 4321; without digits pid
            // stays 0 and the message leaves it out.
            if (got > 0) std::from_chars(text, text + got, pid);
            m_message = folder + " is in use by another running game" +
                        (pid > 0 ? " (process " + std::to_string(pid) + ")" : std::string{});
        } else {
            m_message = Describe("cannot lock", path, err);
        }
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_state = State::Held;
    const std::string pid = std::to_string(getpid()) + "\n";
    // Emptied first, or a shorter id would leave the end of a longer old one behind it. A failure
    // here only sets the message; the lock is still held.
    if (::ftruncate(m_fd, 0) != 0 || ::pwrite(m_fd, pid.data(), pid.size(), 0) != ssize_t(pid.size()))
        m_message = Describe("cannot note the process id in", path, errno);
}

FolderLock::~FolderLock() {
    // Closing drops the lock. The file itself stays, as removing it could let two processes lock
    // different files under the same name.
    if (m_fd >= 0) ::close(m_fd);
}

}  // namespace engine
