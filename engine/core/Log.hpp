#pragma once
// The game's log: every line goes to stderr and, once a data folder is set, to "log.txt" in it.
// Safe to call from any thread; a sink is called with the log's lock held, so it must not log.
//
// Whatever a message holds (a line of a broken file, raw bytes), what is logged is one line of
// text: control bytes, C1 controls and bytes that are not UTF-8 are written as \xNN (\n, \r and \t
// as such), and a line longer than MAX_LOG_LINE_BYTES is cut, saying how much was left out. Each
// destination takes at most MAX_LOG_BYTES_PER_RUN a run (the file: since SetLogFile); the line
// that reaches the bound says so, and later lines go to the sink only.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

inline constexpr std::size_t MAX_LOG_LINE_BYTES = 4096;
inline constexpr std::size_t MAX_LOG_BYTES_PER_RUN = std::size_t{8} << 20;

void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view message) { Log(LogLevel::Info, message); }
inline void LogWarning(std::string_view message) { Log(LogLevel::Warning, message); }
inline void LogError(std::string_view message) { Log(LogLevel::Error, message); }

// Starts appending to a file (the previous run's log is kept as "log.old.txt"). Empty path: stderr
// only. Anything at path that is not a regular file is refused (logged), never waited on.
void SetLogFile(const std::string& path);
// Tests capture the log; a null sink restores the default. The sink sees every line as logged
// (escaped and cut, but never dropped by the size bound).
using LogSink = std::function<void(LogLevel, std::string_view)>;
void SetLogSink(LogSink sink);
// The log file's descriptor, or -1 (stderr only): a crash handler writes its last line there.
int LogFileDescriptor();
// Silences stderr (headless benchmarks); the file and sink still get every line.
void SetLogQuiet(bool quiet);

}  // namespace engine
