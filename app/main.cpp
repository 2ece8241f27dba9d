// The game's entry point: reads the command line, prepares the data folder, log and settings, and
// runs the first scene in a window or headless.
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>

#include "CommandLine.hpp"
#include "MemoryReport.hpp"
#include "Recording.hpp"
#include "StartupLog.hpp"
#include "Window.hpp"
#include "app/BuildInfo.hpp"
#include "engine/backend/headless/HeadlessRunner.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/FatalReport.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Platform.hpp"
#include "engine/core/Settings.hpp"
#include "game/bot/BotSession.hpp"
#include "game/frontend/GameSettings.hpp"
#include "game/frontend/Runtime.hpp"
#include "game/level/StateReport.hpp"
#include "game/save/SaveSlots.hpp"
#include "game/scenes/Assets.hpp"
#include "game/scenes/Scenes.hpp"

int main(int argc, char** argv) {
    StartupBegin();
    engine::fatal::InstallHandlers();  // a crash says where its recording and the log are
    const CommandLine cl = ParseCommandLine(argc, argv);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "holdthevillage: %s\n\n%s", cl.error.c_str(), UsageText());
        return 2;
    }
    if (cl.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("Hold the Village %s (commit %s)\n", HTV_VERSION, BuildCommit());
        return 0;
    }

    std::string dataDir = cl.dataDir.empty() ? engine::DefaultDataFolder() : cl.dataDir;
    if (!engine::PrepareDataFolder(dataDir)) {
        engine::LogError("no usable data folder: progress will not be kept this run");
        dataDir.clear();
    }
    // One game a folder: a second would write the same saves and the same log. Taken before the log
    // is opened, which would move the first game's log aside.
    std::unique_ptr<engine::FolderLock> folderLock;
    if (!dataDir.empty()) {
        folderLock = std::make_unique<engine::FolderLock>(dataDir);
        if (folderLock->GetState() == engine::FolderLock::State::HeldByOther) {
            engine::LogError("data folder: " + folderLock->Message() + "; close it, or give this one another --data-dir");
            return 2;
        }
        if (folderLock->GetState() == engine::FolderLock::State::Unavailable)
            engine::LogWarning("data folder: " + folderLock->Message() + "; a second game on it would not be noticed");
    }
    if (!dataDir.empty()) engine::SetLogFile(dataDir + "/log.txt");
    if (engine::LogFileDescriptor() >= 0) engine::fatal::SetLogPath(dataDir + "/log.txt");
    if (!dataDir.empty()) engine::RemoveUnfinishedWrites(dataDir);
    game::PrepareAssets();  // pictures and sounds are made while the window opens
    // Every way out of main waits for that work first: its thread reads tables that exit destroys.
    struct AwaitAssets {
        ~AwaitAssets() { game::Assets(); }
    } awaitAssets;
    // A recording replayed brings its seed, scene, slot, settings and length where the command
    // line gives none.
    std::optional<engine::InputScript> script;
    if (!cl.inputScript.empty()) {
        script = engine::InputScript::Load(cl.inputScript);
        if (!script) return 2;
    }
    const ReplayPlan replay = script ? ReadReplayPlan(*script) : ReplayPlan{};
    std::string settingsPath = dataDir.empty() ? std::string{} : dataDir + "/settings.txt";
    if (replay.hasSettings && !dataDir.empty()) {
        settingsPath = dataDir + "/" + REPLAY_SETTINGS_FILE;
        if (!WriteReplaySettings(settingsPath, replay.settingLines)) settingsPath.clear();
    }
    const std::vector<std::string> startSettings = SettingsFileLines(settingsPath);
    engine::Settings settings(settingsPath);
    settings.Load();
    game::CheckStoredSettings(settings);  // a broken value is logged and its default used
    const int slot = cl.slot > 0 ? cl.slot : replay.slot;
    if (slot > 0) settings.SetInt(game::SAVE_FILE_ID_KEY, slot);  // as the slot screen stores it

    // A recording says which saves its game started with: the replay plays on copies of them.
    const std::string saveDir = replay.hasSaves ? PrepareReplaySaves(dataDir, replay.saves) : dataDir;
    if (replay.bot > 0)
        engine::LogInfo("input script: a game the bot played on difficulty " + std::to_string(replay.bot) +
                        "; its presses are replayed");

    const uint64_t seed = cl.seedGiven ? cl.seed : replay.seed ? *replay.seed : std::random_device{}();
    if (!cl.seedGiven && replay.seed) engine::LogInfo("input script: seed " + std::to_string(seed) + " from its header");
    engine::Engine engine(seed);
    engine.SetSettings(&settings);
    game::SaveFolder saveFolder{saveDir};  // empty: this run keeps no saves
    engine.Provide(&saveFolder);
    game::RegisterScenes(engine.Scenes());
    StartupPhase("settings and log");

    const std::string first = !cl.scene.empty() ? cl.scene : !replay.scene.empty() ? replay.scene : game::FirstScene();
    std::unique_ptr<GameWindow> window;
    if (!cl.headless) {
        window = std::make_unique<GameWindow>();
        if (!window->Open(cl, settings)) {
            engine::LogError("no display; use --headless");
            return 2;
        }
    }
    game::Runtime runtime(engine, window ? window->Mixer() : nullptr);
    runtime.Mixer().LoadVolumes(settings);  // also headless, where the state report shows them
    runtime.script = std::move(script);
    // After the runtime, so that it goes first: it takes the runtime's input events.
    GameRecording recording;
    if (!recording.Start(cl.record, dataDir)) return 2;
    // The difficulty a level started straight away is handed: the bot's, or a recording's.
    int handed = 0;
    if (cl.bot > 0 && game::bot::IsLevelScene(first)) handed = cl.bot;
    else if (cl.bot == 0 && replay.difficulty && game::bot::IsLevelScene(first)) handed = *replay.difficulty;
    if (replay.difficulty && handed != *replay.difficulty)
        engine::LogWarning("input script: header \"difficulty\" " + std::to_string(*replay.difficulty) + " left out: " +
                           (!game::bot::IsLevelScene(first) ? "the first scene \"" + first + "\" is no level"
                                                            : "the bot plays on difficulty " + std::to_string(cl.bot)) +
                           "; the replay may differ");
    recording.WriteHeaders({seed, first, slot, cl.bot > 0 ? cl.bot : replay.bot, handed, startSettings,
                            SaveFilesIn(saveDir)});
    recording.Attach(runtime);
    if (window) window->Attach(engine, runtime);

    std::unique_ptr<game::bot::BotSession> bot;
    if (cl.bot > 0) {
        bot = std::make_unique<game::bot::BotSession>(
            engine, runtime,
            game::bot::SessionOptions{cl.bot, cl.soak, cl.headless || cl.soak, cl.figures, seed, cl.waves});
        bot->BeforeFirstScene(first);
    } else if (handed > 0) {
        game::bot::HandDifficultyToFirstScene(engine, first, handed);
        engine::LogInfo("input script: difficulty " + std::to_string(handed) + " from its header");
    }
    if (!engine.LoadScene(first)) return 2;
    StartupPhase("first scene built");

    if (window) {
        window->Run(engine, cl.seconds, cl.fixedStep);
    } else {
        game::KeepNoAtlasPixels();  // nothing is drawn
        const double gameStart = engine.GetTime().GameTime();
        const auto realStart = std::chrono::steady_clock::now();
        const double cpuStart = MainThreadCpuSeconds();
        // The bot plays a whole game unless told how long.
        if (cl.seconds < 0 && replay.frames) RunFrames(engine, *replay.frames);
        else engine::RunHeadless(engine, cl.seconds >= 0 ? cl.seconds : bot ? MAX_RUN_SECONDS : 60.0);
        LogHeadlessSpeed(engine.GetTime().GameTime() - gameStart,
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count(),
                         engine.HasScene() ? engine.CurrentScene().Name() : std::string());
        LogHeadlessProcessorTime(engine.GetTime().GameTime() - gameStart, MainThreadCpuSeconds() - cpuStart);
        LogMemory("end of the run", {0, game::Assets().sounds.SampleBytes(), 0});
    }
    recording.Finish(engine);
    const bool reported = cl.stateOut.empty() || game::WriteStateReport(engine, cl.stateOut);
    settings.Save();
    if (bot && cl.soak) {
        std::printf("soak: %d wave ends checked (%d with villagers on their way to train), %d differed; reached wave %d, %s\n",
                    bot->WavesChecked(), bot->WavesMasked(), bot->HashFailures(), bot->LastWave(), bot->Won() ? "won" : cl.waves > 0 && bot->LastWave() >= cl.waves ? "stopped as asked" : bot->Ended() ? "lost" : "not finished");
        if (bot->HashFailures() > 0) return 3;
    }
    return reported ? 0 : 1;
}
