#pragma once
// Recording a game as an input script that replays it exactly, and reading back what a recording
// says about its run.
//
// A recording holds the events the input system took, each at the script time of the frame that
// latched it (see engine/input/InputRecorder.hpp), and header lines ("#! name value") for what a
// replay needs besides: the seed, the first scene, the save slot, the difficulty handed to a level
// started straight away, the settings and the save files the game started with, and the number
// of frames the run lasted. Every game in the window runs the frames a headless run does
// (FramePacer), so a game played in the window replays headless too.
//
// With --record FILE the lines are written as they come. Without it (and with a data folder) the
// recording is kept in memory and written to crash-recording.txt there if the game crashes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/input/InputRecorder.hpp"
#include "engine/input/InputScript.hpp"
#include "game/frontend/Runtime.hpp"

inline constexpr const char* CRASH_RECORDING_FILE = "crash-recording.txt";
// Where a replay keeps the settings it was recorded with: the player's settings.txt is left alone.
inline constexpr const char* REPLAY_SETTINGS_FILE = "settings.replay.txt";

// Where a replay keeps the saves the recorded game started with (below the data folder): the
// player's own saves are left alone.
inline constexpr const char* REPLAY_SAVES_FOLDER = "replay-saves";

// A save file (a slot or one of its checkpoints) as the recorded game found it at its start.
struct RecordedSave {
    std::string name;  // the file's name in the save folder: "autosave2.dat", "autosave2_1.dat"
    std::vector<uint8_t> bytes;
};

// What the recorded game started with, written as the recording's headers.
struct RecordedStart {
    uint64_t seed = 0;
    std::string scene;
    int slot = 0;
    int bot = 0;         // the bot's difficulty (its presses are the recording's events); 0: no bot
    int difficulty = 0;  // handed to the first scene, a level started straight away; 0: none
    std::vector<std::string> settingLines;
    std::vector<RecordedSave> saves;
};

// What a replay takes from a script's headers where the command line says nothing.
struct ReplayPlan {
    std::optional<uint64_t> seed;
    std::string scene;
    int slot = 0;
    int bot = 0;                            // recorded with the bot at this difficulty
    std::optional<int> difficulty;          // to hand to a level that is the first scene
    std::optional<long long> frames;        // the frames the recorded run lasted
    bool hasSettings = false;               // the recording says which settings the game had
    std::vector<std::string> settingLines;  // as settings.txt holds them
    bool hasSaves = false;                  // the recording says which saves the game started with
    std::vector<RecordedSave> saves;
};
// Bad header values are logged (naming the header and the value) and left out.
ReplayPlan ReadReplayPlan(const engine::InputScript& script);

// The lines of the settings file the game starts with (none when there is no file).
std::vector<std::string> SettingsFileLines(const std::string& path);
// Writes a replay's recorded settings to `path` for the run's Settings to load; false (logged)
// when it cannot.
bool WriteReplaySettings(const std::string& path, const std::vector<std::string>& lines);

// The save files in `folder` (every slot and checkpoint there is), to be recorded. One that
// cannot be read is logged and left out.
std::vector<RecordedSave> SaveFilesIn(const std::string& folder);
// Puts a replay's recorded saves, and nothing else, in the folder REPLAY_SAVES_FOLDER below
// `dataDir`, and returns that folder; "" (logged) when it cannot.
std::string PrepareReplaySaves(const std::string& dataDir, const std::vector<RecordedSave>& saves);

// Headless, a replay without --seconds runs exactly the frames the recorded run ran.
void RunFrames(engine::Engine& engine, long long frames);

class GameRecording {
public:
    GameRecording();
    ~GameRecording();
    // With a path (--record): the file is created now; false (logged) when it cannot be. Without
    // one, and with a data folder, the recording is kept in memory for a crash.
    bool Start(const std::string& recordPath, const std::string& dataDir);
    void WriteHeaders(const RecordedStart& start);
    // Takes the runtime's input events from now on.
    void Attach(game::Runtime& runtime);
    // The run is over: how many frames it ran, then the file is closed. Before the runtime goes.
    void Finish(const engine::Engine& engine);

private:
    void Write(std::string_view text);
    std::unique_ptr<engine::InputRecorder> m_recorder;
    std::string m_path;
    bool m_toFile = false;
    bool m_failed = false;
};
