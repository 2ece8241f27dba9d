#include "engine/core/Files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace engine {
namespace {

std::string Describe(const std::string& what, const std::string& path, int err) {
    return what + " " + path + ": " + std::strerror(err);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Unique within the machine: the process id, a counter of this process and the clock.
std::string TemporaryPath(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return path + ".tmp." + std::to_string(getpid()) + "." + std::to_string(counter.fetch_add(1)) + "." +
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
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (missing) *missing = errno == ENOENT;
        message = Describe("cannot open", path, errno);
        return std::nullopt;
    }
    struct stat info{};
    if (::fstat(fd, &info) != 0) {
        message = Describe("cannot inspect", path, errno);
        ::close(fd);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        message = "cannot read " + path + ": not a regular file";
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

}  // namespace engine
