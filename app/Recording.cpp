#include "Recording.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>

#include "app/BuildInfo.hpp"
#include "CommandLine.hpp"
#include "engine/backend/headless/HeadlessRunner.hpp"
#include "engine/core/FatalReport.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"

namespace {

constexpr std::size_t MAX_SETTINGS_BYTES = std::size_t{1} << 20;
constexpr long long MAX_FRAMES = static_cast<long long>(MAX_RUN_SECONDS * 60);

template <class T>
std::optional<T> WholeNumber(const std::string& text) {
    T v{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return v;
}

void BadHeader(const char* name, const std::string& value, const char* wanted) {
    engine::LogWarning(std::string("input script: header \"") + name + "\" holds \"" + value + "\", not " + wanted +
                       "; left out");
}

}  // namespace

ReplayPlan ReadReplayPlan(const engine::InputScript& script) {
    ReplayPlan plan;
    if (auto v = script.HeaderValue("seed")) {
        plan.seed = WholeNumber<uint64_t>(*v);
        if (!plan.seed) BadHeader("seed", *v, "a whole number");
    }
    if (auto v = script.HeaderValue("version"); v && *v != std::string(HTV_VERSION) + " " + BuildCommit())
        engine::LogWarning("input script: recorded by version " + *v + ", replayed by " + HTV_VERSION + " " +
                           BuildCommit() + "; the game may have changed since, and the replay with it");
    if (auto v = script.HeaderValue("scene")) plan.scene = *v;
    if (auto v = script.HeaderValue("slot")) {
        const auto slot = WholeNumber<int>(*v);
        if (slot && *slot >= 0 && *slot <= 3) plan.slot = *slot;
        else BadHeader("slot", *v, "a save slot from 0 to 3");
    }
    if (auto v = script.HeaderValue("frames")) {
        plan.frames = WholeNumber<long long>(*v);
        if (!plan.frames || *plan.frames < 0 || *plan.frames > MAX_FRAMES) {
            BadHeader("frames", *v, "a number of frames a run can last");
            plan.frames.reset();
        }
    }
    plan.hasSettings = script.HeaderValue("settings").has_value();
    for (const auto& [name, value] : script.Headers())
        if (name == "setting") plan.settingLines.push_back(value);
    return plan;
}

std::vector<std::string> SettingsFileLines(const std::string& path) {
    std::vector<std::string> lines;
    if (path.empty()) return lines;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return lines;
    std::string error;
    const auto bytes = engine::ReadFileBounded(path, MAX_SETTINGS_BYTES, &error);
    if (!bytes) return lines;  // the settings say why themselves
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) lines.emplace_back(line);
    }
    return lines;
}

bool WriteReplaySettings(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    std::string error;
    if (engine::WriteFileAtomically(path, std::string_view(text), &error)) return true;
    engine::LogError("replay: cannot write the recorded settings to " + path + ": " + error);
    return false;
}

void RunFrames(engine::Engine& engine, long long frames) {
    while (!engine.QuitRequested() && engine.GetTime().FrameCount() < frames) engine.RunFrame(engine::HEADLESS_FRAME);
}

GameRecording::GameRecording() = default;
GameRecording::~GameRecording() { engine::fatal::StopRecording(); }

bool GameRecording::Start(const std::string& recordPath, const std::string& dataDir) {
    if (recordPath.empty()) {
        if (dataDir.empty()) return true;
        // Up to the largest script a replay reads.
        engine::fatal::RecordInMemory(dataDir + "/" + CRASH_RECORDING_FILE, engine::InputScript::MAX_SCRIPT_BYTES);
    } else {
        // O_NONBLOCK: a named pipe in its place must not keep the game from starting.
        const int fd = ::open(recordPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
        std::string problem;
        struct stat info{};
        if (fd < 0) problem = std::strerror(errno);
        else if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) problem = "not a regular file";
        if (!problem.empty()) {
            if (fd >= 0) ::close(fd);
            engine::LogError("record: cannot write \"" + recordPath + "\": " + problem);
            return false;
        }
        engine::fatal::RecordTo(fd, recordPath);
        m_toFile = true;
        m_path = recordPath;
    }
    m_recorder = std::make_unique<engine::InputRecorder>([this](std::string_view text) { Write(text); });
    return true;
}

void GameRecording::Write(std::string_view text) {
    if (engine::fatal::AppendRecording(text) || m_failed) return;
    m_failed = true;
    engine::LogError("record: cannot write to \"" + m_path + "\": " + std::strerror(errno) + "; the recording stops here");
}

void GameRecording::WriteHeaders(uint64_t seed, const std::string& scene, int slot, const std::vector<std::string>& settingLines) {
    if (!m_recorder) return;
    m_recorder->WriteComment(std::string("Hold the Village ") + HTV_VERSION + " (" + BuildCommit() +
                             "): a recorded game. Replay it with");
    m_recorder->WriteComment("  holdthevillage --headless --input-script THIS-FILE --state-out state.json");
    m_recorder->WriteComment("The headers below (#!) give the replay its seed, first scene, save slot, settings and");
    m_recorder->WriteComment("length; --seed, --scene, --slot and --seconds on the command line win over them.");
    m_recorder->WriteHeader("version", std::string(HTV_VERSION) + " " + BuildCommit());
    m_recorder->WriteHeader("seed", std::to_string(seed));
    m_recorder->WriteHeader("scene", scene);
    m_recorder->WriteHeader("slot", std::to_string(slot));
    m_recorder->WriteHeader("settings", std::to_string(settingLines.size()));
    for (const std::string& line : settingLines) m_recorder->WriteHeader("setting", line);
}

void GameRecording::Attach(game::Runtime& runtime) {
    if (!m_recorder) return;
    m_recorder->Attach(runtime.input);
    runtime.beforeLatch = [this](engine::Engine& e) {
        m_recorder->Stamp(e.GetTime().UnscaledTime());
        engine::fatal::NoteFrame(e.GetTime().FrameCount());
    };
}

void GameRecording::Finish(const engine::Engine& engine) {
    if (!m_recorder) return;
    m_recorder->Detach();
    const engine::Time& time = engine.GetTime();
    m_recorder->WriteComment("The run ended after " + std::to_string(time.FrameCount()) + " frames, " +
                             std::to_string(time.GameTime()) + " s of game time.");
    m_recorder->WriteHeader("frames", std::to_string(time.FrameCount()));
    if (m_recorder->EventsLeftOut() > 0)
        engine::LogWarning("record: " + std::to_string(m_recorder->EventsLeftOut()) +
                           " events no script line can say were left out (more than 8 pads or 100 fingers)");
    if (m_toFile) engine::LogInfo("record: " + std::to_string(m_recorder->EventsWritten()) + " events written to " + m_path);
    m_recorder.reset();
    engine::fatal::StopRecording();
}
