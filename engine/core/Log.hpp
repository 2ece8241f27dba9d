#pragma once
// The game's log: every line goes to stderr and, once a data folder is set, to "log.txt" in it.
// Safe to call from any thread; a sink is called with the log's lock held, so it must not log.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view message) { Log(LogLevel::Info, message); }
inline void LogWarning(std::string_view message) { Log(LogLevel::Warning, message); }
inline void LogError(std::string_view message) { Log(LogLevel::Error, message); }

// Starts appending to a file (the previous run's log is kept as "log.old.txt"). Empty path: stderr only.
void SetLogFile(const std::string& path);
// Tests capture the log; a null sink restores the default. The sink sees every line as logged.
using LogSink = std::function<void(LogLevel, std::string_view)>;
void SetLogSink(LogSink sink);
// Silences stderr (headless benchmarks); the file and sink still get every line.
void SetLogQuiet(bool quiet);

}  // namespace engine
