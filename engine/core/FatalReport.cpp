/*
 * Keeps the input recording reachable from a signal handler and writes the crash report there.
 * Ordinary code prepares shared globals: a recording starts in a file or a mapped block,
 * AppendRecording extends it, and NoteFrame and SetCause add details. OnFatalSignal reads them,
 * completes the recording through FinishRecording, reports to the log and stderr, then restores
 * the earlier handler. At most one of descriptor and block is in use, since starting either kind
 * first calls StopRecording.
 */
#include "engine/core/FatalReport.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.hpp"

namespace engine::fatal {
namespace {

constexpr int SIGNALS[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr std::size_t ALT_STACK_BYTES = 256 * 1024;

char g_recordPath[MAX_PATH_BYTES];
char g_logPath[MAX_PATH_BYTES];
std::atomic<int> g_recordFd{-1};
char* g_memory = nullptr;  // mapped, not allocated: untouched pages cost nothing and count as no heap
std::size_t g_capacity = 0;
std::atomic<std::size_t> g_length{0};
std::atomic<bool> g_memoryFull{false};
std::atomic<const char*> g_cause{nullptr};
std::atomic<long long> g_frame{-1};
std::atomic<bool> g_installed{false};
// Set once and not cleared, so a second fatal signal raised while reporting skips the report and
// goes straight to the earlier handler.
volatile sig_atomic_t g_handling = 0;
struct sigaction g_previous[sizeof SIGNALS / sizeof SIGNALS[0]];
char* g_altStack = nullptr;  // never freed: a signal may come during exit too

void CopyPath(char (&to)[MAX_PATH_BYTES], const std::string& from) {
    const std::size_t n = std::min(from.size(), MAX_PATH_BYTES - 1);
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}

// What the handler writes: a fixed buffer, filled without allocating.
struct Text {
    // Not null-terminated: only the first size bytes count, and text beyond the end is dropped.
    // Three path lengths leave room for the two paths a message may name plus its wording.
    char data[3 * MAX_PATH_BYTES];
    std::size_t size = 0;
    Text& operator<<(const char* s) {
        while (*s && size < sizeof data) data[size++] = *s++;
        return *this;
    }
    Text& operator<<(long long n) {
        char digits[24];
        int k = 0;
        // Subtracting from unsigned zero gives the magnitude even for the smallest long long,
        // whose negation would overflow.
        unsigned long long v = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
        // Digits come out last first, so 305 is stored as 5, 0, 3 and copied backwards below. The
        // do loop gives zero its one digit.
        do digits[k++] = char('0' + v % 10); while ((v /= 10) != 0 && k < 23);
        if (n < 0) *this << "-";
        while (k > 0 && size < sizeof data) data[size++] = digits[--k];
        return *this;
    }
};

void WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t wrote = ::write(fd, data, size);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;
        data += wrote;
        size -= std::size_t(wrote);
    }
}
void WriteAll(int fd, const Text& t) { WriteAll(fd, t.data, t.size); }

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV (invalid memory access)";
        case SIGABRT: return "SIGABRT (aborted)";
        case SIGFPE: return "SIGFPE (arithmetic error)";
        case SIGILL: return "SIGILL (illegal instruction)";
        case SIGBUS: return "SIGBUS (bad memory access)";
    }
    return "a fatal signal";
}

// Writes the recording (from memory, or the last line of the file) and returns where it is, or null.
const char* FinishRecording(const char* cause) {
    int fd = g_recordFd.load();
    if (fd < 0 && g_memory && g_recordPath[0]) {
        fd = ::open(g_recordPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
        if (fd < 0) return nullptr;
        // Acquire pairs with the release store in AppendRecording, which follows the copy, so each
        // byte counted here is already in the block.
        WriteAll(fd, g_memory, g_length.load(std::memory_order_acquire));
        if (g_memoryFull.load()) {
            Text cut;
            cut << "# the recording was cut here: it reached its " << static_cast<long long>(g_capacity >> 20) << " MiB\n";
            WriteAll(fd, cut);
        }
    }
    if (fd < 0) return nullptr;
    Text last;
    last << "# the game stopped here: " << cause << "\n";
    // The frame is -1 until NoteFrame runs, and then no frame line is written.
    if (const long long frame = g_frame.load(); frame >= 0) last << "#! frames " << frame << "\n";
    WriteAll(fd, last);
    ::fsync(fd);
    return g_recordPath;
}

void OnFatalSignal(int sig, siginfo_t* info, void*) {
    const int savedErrno = errno;
    // The search needs no bound, as this handler is installed only for the signals in the table.
    std::size_t index = 0;
    while (SIGNALS[index] != sig) ++index;
    if (!g_handling) {
        g_handling = 1;
        const char* cause = g_cause.load();
        if (!cause) cause = SignalName(sig);
        const char* recording = FinishRecording(cause);
        Text line;
        line << "error: the game stopped: " << cause << "; the input recording so far is "
             << (recording ? "in " : "not kept") << (recording ? recording : "") << "\n";
        if (const int logFd = LogFileDescriptor(); logFd >= 0) {
            WriteAll(logFd, line);
            ::fsync(logFd);
        }
        Text message;
        message << "holdthevillage: the game stopped: " << cause << ".\n";
        if (recording)
            message << "  The input recording so far is in " << recording
                    << " (replay it with --input-script and the seed it names).\n";
        else
            message << "  No input recording was kept (no data folder and no --record).\n";
        message << "  The log is " << (g_logPath[0] ? "in " : "on stderr only") << g_logPath << ".\n";
        WriteAll(STDERR_FILENO, message);
    }
    // The handler there was before takes over: a fault returns into the faulting instruction and
    // meets it; a signal that was sent (kill, abort) is sent again.
    sigaction(sig, &g_previous[index], nullptr);
    // The writes above may have changed errno, which the interrupted code could still be reading.
    errno = savedErrno;
    // Kernel faults carry a positive si_code, while kill and raise give zero or less. The signal
    // is blocked during its own handler, so the one raised here arrives after the return.
    if (!info || info->si_code <= 0) raise(sig);
}

}  // namespace

void InstallHandlers() {
    if (g_installed.exchange(true)) return;
    g_altStack = new char[ALT_STACK_BYTES];
    stack_t stack{};
    stack.ss_sp = g_altStack;
    // The alternate stack applies to the thread that calls this, and SA_ONSTACK below makes the
    // handler use it.
    stack.ss_size = ALT_STACK_BYTES;
    sigaltstack(&stack, nullptr);
    struct sigaction action{};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < sizeof SIGNALS / sizeof SIGNALS[0]; ++i) sigaction(SIGNALS[i], &action, &g_previous[i]);
}

void RecordTo(int fd, const std::string& path) {
    StopRecording();
    CopyPath(g_recordPath, path);
    g_recordFd.store(fd);
}

void RecordInMemory(const std::string& path, std::size_t capacity) {
    StopRecording();
    CopyPath(g_recordPath, path);
    // Pages the recording never reaches are never touched, so a large bound costs nothing.
    void* memory = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (memory == MAP_FAILED) {
        LogWarning("crash recording: no memory for it (" + std::string(std::strerror(errno)) + "); a crash will leave none");
        g_recordPath[0] = '\0';
        return;
    }
    g_memory = static_cast<char*>(memory);
    g_capacity = capacity;
}

bool AppendRecording(std::string_view text) {
    if (const int fd = g_recordFd.load(); fd >= 0) {
        const char* data = text.data();
        std::size_t size = text.size();
        while (size > 0) {
            const ssize_t wrote = ::write(fd, data, size);
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote <= 0) return false;
            data += wrote;
            size -= std::size_t(wrote);
        }
        return true;
    }
    // No recording at all, or a full one, counts as success: false is kept for a file that can't
    // be written.
    if (!g_memory || g_memoryFull.load()) return true;
    const std::size_t length = g_length.load(std::memory_order_relaxed);
    // Text goes in whole or not at all: with 90 of 100 bytes used, 20 more set the full flag, and
    // later short pieces are refused too, so the recording has no gap.
    if (length + text.size() > g_capacity) {
        g_memoryFull.store(true);
        return true;
    }
    std::memcpy(g_memory + length, text.data(), text.size());
    g_length.store(length + text.size(), std::memory_order_release);
    return true;
}

void StopRecording() {
    if (const int fd = g_recordFd.exchange(-1); fd >= 0) ::close(fd);
    // An empty path keeps FinishRecording away from the block while it is being unmapped.
    g_recordPath[0] = '\0';
    g_length.store(0);
    g_memoryFull.store(false);
    if (g_memory) ::munmap(g_memory, g_capacity);
    g_memory = nullptr;
    g_capacity = 0;
    g_frame.store(-1);
}

void NoteFrame(long long frame) { g_frame.store(frame, std::memory_order_relaxed); }

void SetLogPath(const std::string& path) { CopyPath(g_logPath, path); }

// Only the pointer is kept, so the text must outlive its use by the handler. Null brings back the
// signal's name.
void SetCause(const char* cause) { g_cause.store(cause); }

}  // namespace engine::fatal
