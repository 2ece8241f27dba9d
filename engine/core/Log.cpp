#include "engine/core/Log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace engine {
namespace {

// One place the log goes to, with what it has taken this run.
struct Destination {
    int fd = -1;
    std::size_t written = 0;
    bool full = false;
};

Destination g_file;
std::atomic<int> g_fileFd{-1};  // g_file.fd, read without the lock by a crash handler
Destination g_stderr{STDERR_FILENO};
LogSink g_sink;
bool g_quiet = false;
std::mutex g_mutex;  // pictures and music are made on worker threads too

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}

// Length of the well-formed UTF-8 sequence at s[i] that is printable (not a C1 control), else 0.
std::size_t PrintableSequence(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c == 0xE0) n = 3, low = 0xA0;               // no overlong forms
    else if (c == 0xED) n = 3, high = 0x9F;              // no surrogates
    else if (c >= 0xE1 && c <= 0xEF) n = 3;
    else if (c == 0xF0) n = 4, low = 0x90;
    else if (c >= 0xF1 && c <= 0xF3) n = 4;
    else if (c == 0xF4) n = 4, high = 0x8F;              // nothing past U+10FFFF
    else return 0;
    if (i + n > s.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    if (c == 0xC2 && byte(i + 1) <= 0x9F) return 0;  // U+0080..U+009F: terminals act on some of them
    return n;
}

// The message as one line of printable text, cut at MAX_LOG_LINE_BYTES. Only the part that is
// kept is looked at, so a huge message costs no more than a long one.
std::string SafeLine(std::string_view message) {
    std::string out;
    out.reserve(std::min(message.size(), MAX_LOG_LINE_BYTES) + 8);
    std::size_t i = 0;
    while (i < message.size() && out.size() < MAX_LOG_LINE_BYTES) {
        const unsigned char c = static_cast<unsigned char>(message[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += char(c);
            ++i;
            continue;
        }
        if (const std::size_t n = c >= 0x80 ? PrintableSequence(message, i) : 0; n > 0) {
            out.append(message.substr(i, n));
            i += n;
            continue;
        }
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
        ++i;
    }
    if (i < message.size()) out += " [" + std::to_string(message.size() - i) + " more bytes cut]";
    return out;
}

void WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t wrote = ::write(fd, text.data(), text.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;  // nowhere left to say it
        text.remove_prefix(std::size_t(wrote));
    }
}

void Emit(Destination& d, std::string_view line) {
    if (d.fd < 0 || d.full) return;
    if (d.written + line.size() > MAX_LOG_BYTES_PER_RUN) {
        d.full = true;
        WriteAll(d.fd, "log: this run's log reached " + std::to_string(d.written) +
                           " bytes; later lines are left out\n");
        return;
    }
    // Written at once, unbuffered: a crash must not eat the lines that explain it.
    WriteAll(d.fd, line);
    d.written += line.size();
}

void CloseFile() {
    g_fileFd.store(-1);
    if (g_file.fd >= 0) ::close(g_file.fd);
    g_file = Destination{};
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
    const std::string text = SafeLine(message);
    const std::string line = Prefix(level) + text + "\n";
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_sink) g_sink(level, text);
    if (!g_quiet) Emit(g_stderr, line);
    Emit(g_file, line);
}

void SetLogFile(const std::string& path) {
    std::unique_lock<std::mutex> lock(g_mutex);
    CloseFile();
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::path p(path);
    if (std::filesystem::exists(std::filesystem::symlink_status(p, ec))) {
        auto old = p;
        old.replace_extension(".old.txt");
        std::filesystem::rename(p, old, ec);
    }
    // O_NONBLOCK: a named pipe in the log's place must not stop the game from starting.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    std::string problem;
    if (fd < 0) {
        problem = std::strerror(errno);
    } else if (struct stat info{}; ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "not a regular file";
        ::close(fd);
    } else {
        g_file.fd = fd;
        g_fileFd.store(fd);
    }
    lock.unlock();
    if (!problem.empty()) Log(LogLevel::Warning, "log: cannot open " + path + " (" + problem + "); logging to stderr only");
}

int LogFileDescriptor() { return g_fileFd.load(); }

void SetLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sink = std::move(sink);
}
void SetLogQuiet(bool quiet) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_quiet = quiet;
}

}  // namespace engine
