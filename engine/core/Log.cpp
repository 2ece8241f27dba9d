#include "engine/core/Log.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace engine {
namespace {
std::ofstream g_file;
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
}  // namespace

void Log(LogLevel level, std::string_view message) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_sink) g_sink(level, message);
    if (!g_quiet) std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(message.size()), message.data());
    if (g_file.is_open()) {
        g_file << Prefix(level) << message << '\n';
        g_file.flush();  // a crash must not eat the lines that explain it
    }
}

void SetLogFile(const std::string& path) {
    std::unique_lock<std::mutex> lock(g_mutex);
    if (g_file.is_open()) g_file.close();
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::path p(path);
    if (std::filesystem::exists(p, ec)) {
        auto old = p;
        old.replace_extension(".old.txt");
        std::filesystem::rename(p, old, ec);
    }
    g_file.open(path, std::ios::out | std::ios::trunc);
    lock.unlock();
    if (!g_file) Log(LogLevel::Warning, "log: cannot open " + path + "; logging to stderr only");
}

void SetLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sink = std::move(sink);
}
void SetLogQuiet(bool quiet) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_quiet = quiet;
}

}  // namespace engine
