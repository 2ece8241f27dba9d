/*
 * Writes a game down as an input script and brings its starting state back for a replay. For a
 * recording, Start picks file or memory and makes the recorder, WriteHeaders notes the starting
 * state, Attach hooks into the runtime and Finish adds the length and closes; without a recorder
 * the last three do nothing. The recorder's text goes through Write to engine::fatal. For a
 * replay, ReadReplayPlan turns the headers into checked values, and PrepareReplaySaves and
 * WriteReplaySettings put the recorded files on disk.
 */
#include "Recording.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <span>

#include "app/BuildInfo.hpp"
#include "CommandLine.hpp"
#include "engine/backend/headless/HeadlessRunner.hpp"
#include "engine/core/FatalReport.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "game/save/SaveFiles.hpp"
#include "game/save/SaveSlots.hpp"

namespace {

constexpr std::size_t MAX_SETTINGS_BYTES = std::size_t{1} << 20;
// The longest run --seconds accepts, at 60 frames a second of game: 1000000 * 60 = 60000000
// frames.
constexpr long long MAX_FRAMES = static_cast<long long>(MAX_RUN_SECONDS * 60);
// The save files a recording carries, written out in hexadecimal: far above a real kingdom's few
// kilobytes, far below what a script may hold.
constexpr std::size_t MAX_RECORDED_SAVE_BYTES = std::size_t{2} << 20;

// Every name a save file of the folder can have, slot by slot, the slot's own file first.
std::vector<std::string> SaveFileNames() {
    std::vector<std::string> names;
    // Checkpoint 0 is the slot's own file and 1 to 3 are its checkpoints. SlotPath makes the
    // names, so they follow the game's own rule, and filename() takes the "." folder off again.
    // The same list decides what is recorded, what a script may name and what is cleared before a
    // replay.
    for (int slot = 1; slot <= game::SLOT_COUNT; ++slot)
        for (int checkpoint = 0; checkpoint <= 3; ++checkpoint)
            names.push_back(std::filesystem::path(game::SlotPath(".", slot, checkpoint)).filename().string());
    return names;
}

// Two digits a byte, the high half first: 0x3f gives 3 and 15, written "3f".
std::string Hex(const std::vector<uint8_t>& bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out += DIGITS[b >> 4];
        out += DIGITS[b & 15];
    }
    return out;
}

// Undoes Hex and takes capitals as well. An odd length or a single bad digit refuses the whole
// text, so a damaged save never comes back shortened. An empty text gives an empty vector, which
// is not the same answer as nullopt.
std::optional<std::vector<uint8_t>> FromHex(std::string_view text) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (text.size() % 2 != 0) return std::nullopt;
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = digit(text[i]), lo = digit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes.push_back(uint8_t(hi << 4 | lo));
    }
    return bytes;
}

// T sets the range: "-1" is a number for int but not for uint64_t. Trailing characters, as in
// "12a", and a value too large for T give nullopt.
template <class T>
std::optional<T> WholeNumber(const std::string& text) {
    T v{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// Only logs. Leaving the value out is up to the caller, which does not set the plan's field or
// resets it.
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
    // Compared with the same text WriteHeaders puts in the header, so the two have to change
    // together. A difference only warns; the replay goes ahead.
    if (auto v = script.HeaderValue("version"); v && *v != std::string(HTV_VERSION) + " " + BuildCommit())
        engine::LogWarning("input script: recorded by version " + *v + ", replayed by " + HTV_VERSION + " " +
                           BuildCommit() + "; the game may have changed since, and the replay with it");
    if (auto v = script.HeaderValue("scene")) plan.scene = *v;
    if (auto v = script.HeaderValue("slot")) {
        const auto slot = WholeNumber<int>(*v);
        // 0 is accepted here, unlike for --slot, because WriteHeaders writes the slot even when it
        // is 0.
        if (slot && *slot >= 0 && *slot <= 3) plan.slot = *slot;
        else BadHeader("slot", *v, "a save slot from 0 to 3");
    }
    if (auto v = script.HeaderValue("frames")) {
        plan.frames = WholeNumber<long long>(*v);
        // The number is already in the plan when its range is checked, hence the reset below. The
        // test for an empty optional has to come first, as the others read its value.
        if (!plan.frames || *plan.frames < 0 || *plan.frames > MAX_FRAMES) {
            BadHeader("frames", *v, "a number of frames a run can last");
            plan.frames.reset();
        }
    }
    if (auto v = script.HeaderValue("bot")) {
        const auto d = WholeNumber<int>(*v);
        if (d && *d >= 1 && *d <= 3) plan.bot = *d;
        else BadHeader("bot", *v, "a difficulty from 1 to 3");
    }
    if (auto v = script.HeaderValue("difficulty")) {
        const auto d = WholeNumber<int>(*v);
        if (d && *d >= 1 && *d <= 3) plan.difficulty = *d;
        else BadHeader("difficulty", *v, "a difficulty from 1 to 3");
    }
    // The header holds a count, but only its presence matters. It tells a game recorded without
    // any settings (count 0, no setting lines) from a script that says nothing about them.
    plan.hasSettings = script.HeaderValue("settings").has_value();
    // A script with savefile lines and no count is taken as naming its saves too.
    plan.hasSaves = script.HeaderValue("savefiles").has_value() || script.HeaderValue("savefile").has_value();
    const std::vector<std::string> saveNames = SaveFileNames();
    // setting and savefile lines may occur many times, so the whole list is walked; the settings
    // keep their order.
    for (const auto& [name, value] : script.Headers()) {
        if (name == "setting") plan.settingLines.push_back(value);
        if (name != "savefile") continue;
        // "<file name> <bytes in hexadecimal>": only the names a save folder holds are taken.
        const std::size_t space = value.find(' ');
        RecordedSave save;
        save.name = value.substr(0, space);
        // Without a space the name is the whole value and there are no bytes. The test is needed
        // because npos + 1 wraps to 0, and the name itself would then be read as hexadecimal.
        const auto bytes = space == std::string::npos ? std::nullopt : FromHex(std::string_view(value).substr(space + 1));
        // PrepareReplaySaves joins the name to a folder, so it has to be one from the list, which
        // also rules out a path such as "../x.dat".
        if (std::find(saveNames.begin(), saveNames.end(), save.name) == saveNames.end())
            BadHeader("savefile", save.name, "the name of a save file");
        else if (!bytes)
            BadHeader("savefile", save.name + " ...", "a file's name and its bytes in hexadecimal");
        else {
            save.bytes = *bytes;
            // A file named twice keeps its last bytes, so the plan holds each name once.
            std::erase_if(plan.saves, [&](const RecordedSave& s) { return s.name == save.name; });
            plan.saves.push_back(std::move(save));
        }
    }
    return plan;
}

std::vector<RecordedSave> SaveFilesIn(const std::string& folder) {
    std::vector<RecordedSave> saves;
    if (folder.empty()) return saves;
    std::size_t total = 0;
    for (const std::string& name : SaveFileNames()) {
        const std::string path = folder + "/" + name;
        std::error_code ec;
        // An unused slot is normal and passes without a warning. With ec given, a failed look-up
        // does not throw and counts as no file.
        if (!std::filesystem::exists(path, ec)) continue;
        std::string error;
        auto bytes = engine::ReadFileBounded(path, game::MAX_SAVE_FILE_BYTES, &error);
        // Filling error sends a readable file down the same way as an unreadable one. The limit
        // counts raw bytes, which Hex doubles: 2 MiB of saves become 4 MiB of text. total does not
        // grow for a file left out, so a smaller one after it can still fit.
        if (bytes && total + bytes->size() > MAX_RECORDED_SAVE_BYTES) error = "the recording holds enough saves already";
        if (!bytes || !error.empty()) {
            engine::LogWarning("record: save file " + path + " left out of the recording (" + error +
                               "); a replay starts without it");
            continue;
        }
        // Added before the move below, which takes the bytes away.
        total += bytes->size();
        saves.push_back({name, std::move(*bytes)});
    }
    return saves;
}

std::string PrepareReplaySaves(const std::string& dataDir, const std::vector<RecordedSave>& saves) {
    if (dataDir.empty()) {
        engine::LogWarning("replay: no data folder for the " + std::to_string(saves.size()) +
                           " save files the game started with; the replay keeps no saves and may differ");
        return {};
    }
    const std::string folder = dataDir + "/" + REPLAY_SAVES_FOLDER;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        engine::LogError("replay: cannot make the folder " + folder + " for the recorded saves: " + ec.message() +
                         "; the replay keeps no saves and may differ");
        return {};
    }
    engine::RemoveUnfinishedWrites(folder);
    // Only what the recorded game found: a save left by an earlier replay goes.
    for (const std::string& name : SaveFileNames()) {
        const std::string path = folder + "/" + name;
        // Removing a file that is not there is no error and leaves ec clear, so only a real
        // failure stops the replay's saves.
        if (std::filesystem::remove(path, ec); ec) {
            engine::LogError("replay: cannot remove " + path + ": " + ec.message() + "; the replay keeps no saves and may differ");
            return {};
        }
    }
    for (const RecordedSave& save : saves) {
        std::string error;
        // One failed write gives up the whole folder, so that the replay does not run with some of
        // the saves. Those already written stay there until the next call clears them.
        if (!engine::WriteFileAtomically(folder + "/" + save.name, std::span<const uint8_t>(save.bytes), &error)) {
            engine::LogError("replay: cannot write the recorded save " + save.name + ": " + error +
                             "; the replay keeps no saves and may differ");
            return {};
        }
    }
    engine::LogInfo("replay: the game's " + std::to_string(saves.size()) + " save files are played in " + folder +
                    "; the data folder's own saves are left alone");
    return folder;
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
    // A UTF-8 byte order mark would otherwise become part of the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline has end at npos, and npos + 1 wraps to 0: without the test
        // the same text would come back for ever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank lines are dropped, so "a\r\n\nb" gives "a" and "b". The line is copied into a
        // string because text only points into bytes.
        if (!line.empty()) lines.emplace_back(line);
    }
    return lines;
}

bool WriteReplaySettings(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    // Each line gets a newline, so that SettingsFileLines would read the same lines back. With no
    // lines an empty file is still written, over what an earlier replay left.
    for (const std::string& line : lines) text += line + "\n";
    std::string error;
    if (engine::WriteFileAtomically(path, std::string_view(text), &error)) return true;
    engine::LogError("replay: cannot write the recorded settings to " + path + ": " + error);
    return false;
}

// frames is compared with the engine's total count, not with the frames run by this call: with 10
// already done, 600 runs 590 more. A request to quit ends the loop sooner.
void RunFrames(engine::Engine& engine, long long frames) {
    while (!engine.QuitRequested() && engine.GetTime().FrameCount() < frames) engine.RunFrame(engine::HEADLESS_FRAME);
}

GameRecording::GameRecording() = default;
// Ends the recording also when the run is left without Finish.
GameRecording::~GameRecording() { engine::fatal::StopRecording(); }

bool GameRecording::Start(const std::string& recordPath, const std::string& dataDir) {
    if (recordPath.empty()) {
        // No recording is wanted, which is no failure: m_recorder stays null and the later calls
        // return at once.
        if (dataDir.empty()) return true;
        // Up to the largest script a replay reads.
        engine::fatal::RecordInMemory(dataDir + "/" + CRASH_RECORDING_FILE, engine::InputScript::MAX_SCRIPT_BYTES);
    } else {
        // O_NONBLOCK: a named pipe in its place must not keep the game from starting.
        const int fd = ::open(recordPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
        std::string problem;
        struct stat info{};
        // A pipe that nobody reads already fails in open. One with a reader opens, as a device
        // does, and is turned away by the fstat test.
        if (fd < 0) problem = std::strerror(errno);
        else if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) problem = "not a regular file";
        if (!problem.empty()) {
            if (fd >= 0) ::close(fd);
            engine::LogError("record: cannot write \"" + recordPath + "\": " + problem);
            return false;
        }
        // The descriptor is handed over here: this class keeps no copy and writes through
        // AppendRecording.
        engine::fatal::RecordTo(fd, recordPath);
        m_toFile = true;
        m_path = recordPath;
    }
    // Made last, when there is a place for its text to go. The callback holds this, so the object
    // has to stay where it is while the recorder lives; its destructor and its unique_ptr member
    // rule out copying and moving.
    m_recorder = std::make_unique<engine::InputRecorder>([this](std::string_view text) { Write(text); });
    return true;
}

void GameRecording::Write(std::string_view text) {
    // m_failed keeps the log to one message, however many lines fail after the first.
    if (engine::fatal::AppendRecording(text) || m_failed) return;
    m_failed = true;
    engine::LogError("record: cannot write to \"" + m_path + "\": " + std::strerror(errno) + "; the recording stops here");
}

void GameRecording::WriteHeaders(const RecordedStart& start) {
    if (!m_recorder) return;
    m_recorder->WriteComment(std::string("Hold the Village ") + HTV_VERSION + " (" + BuildCommit() +
                             "): a recorded game. Replay it with");
    m_recorder->WriteComment("  holdthevillage --headless --input-script THIS-FILE --state-out state.json");
    m_recorder->WriteComment("The headers below (#!) give the replay its seed, first scene, save slot, difficulty,");
    m_recorder->WriteComment("settings, saves and length; --seed, --scene, --slot and --seconds on the command line");
    m_recorder->WriteComment("win over them.");
    m_recorder->WriteHeader("version", std::string(HTV_VERSION) + " " + BuildCommit());
    m_recorder->WriteHeader("seed", std::to_string(start.seed));
    m_recorder->WriteHeader("scene", start.scene);
    m_recorder->WriteHeader("slot", std::to_string(start.slot));
    // Left out when 0, here and for the difficulty below: ReadReplayPlan takes only 1 to 3 for
    // them and would warn about a 0 at each replay.
    if (start.bot > 0) {
        m_recorder->WriteComment("The bot played this game: its presses are the events below.");
        m_recorder->WriteHeader("bot", std::to_string(start.bot));
    }
    if (start.difficulty > 0) m_recorder->WriteHeader("difficulty", std::to_string(start.difficulty));
    // Written even when it is 0, and so is the count of save files: the header's presence is what
    // sets hasSettings and hasSaves in the plan.
    m_recorder->WriteHeader("settings", std::to_string(start.settingLines.size()));
    for (const std::string& line : start.settingLines) m_recorder->WriteHeader("setting", line);
    m_recorder->WriteHeader("savefiles", std::to_string(start.saves.size()));
    // ReadReplayPlan splits the value at its first space, so the file's name must not contain one.
    for (const RecordedSave& save : start.saves) m_recorder->WriteHeader("savefile", save.name + " " + Hex(save.bytes));
}

void GameRecording::Attach(game::Runtime& runtime) {
    if (!m_recorder) return;
    m_recorder->Attach(runtime.input);
    // The stamp has to be set before the input is latched, so that the frame's events carry that
    // frame's time. The hook uses m_recorder without a null test and Finish resets it, so no frame
    // may run after Finish.
    runtime.beforeLatch = [this](engine::Engine& e) {
        m_recorder->Stamp(e.GetTime().UnscaledTime());
        engine::fatal::NoteFrame(e.GetTime().FrameCount());
    };
}

void GameRecording::Finish(const engine::Engine& engine) {
    if (!m_recorder) return;
    // Detached first, so that no event gets in among the closing lines. The runtime's input has to
    // exist still.
    m_recorder->Detach();
    const engine::Time& time = engine.GetTime();
    m_recorder->WriteComment("The run ended after " + std::to_string(time.FrameCount()) + " frames, " +
                             std::to_string(time.GameTime()) + " s of game time.");
    // The length is known only now, so it follows the events. A recording cut short by a crash
    // lacks it, and the plan's frames stays empty.
    m_recorder->WriteHeader("frames", std::to_string(time.FrameCount()));
    if (m_recorder->EventsLeftOut() > 0)
        engine::LogWarning("record: " + std::to_string(m_recorder->EventsLeftOut()) +
                           " events no script line can say were left out (more than 8 pads or 100 fingers)");
    if (m_toFile) engine::LogInfo("record: " + std::to_string(m_recorder->EventsWritten()) + " events written to " + m_path);
    // The recorder goes before the place it writes to is closed. With the pointer null, a second
    // call of Finish does nothing.
    m_recorder.reset();
    engine::fatal::StopRecording();
}
