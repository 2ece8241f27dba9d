// The game's entry point: reads the command line, prepares the data folder, log and settings, and
// runs the first scene in a window or headless.
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>

#include "CommandLine.hpp"
#include "MemoryReport.hpp"
#include "StartupLog.hpp"
#include "Window.hpp"
#include "engine/backend/headless/HeadlessRunner.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Platform.hpp"
#include "engine/core/Settings.hpp"
#include "game/frontend/Runtime.hpp"
#include "game/level/StateReport.hpp"
#include "game/scenes/Assets.hpp"
#include "game/scenes/Scenes.hpp"

int main(int argc, char** argv) {
    StartupBegin();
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
        std::printf("Hold the Village %s\n", HTV_VERSION);
        return 0;
    }

    std::string dataDir = cl.dataDir.empty() ? engine::DefaultDataFolder() : cl.dataDir;
    if (!engine::PrepareDataFolder(dataDir)) {
        engine::LogError("no usable data folder: progress will not be kept this run");
        dataDir.clear();
    }
    if (!dataDir.empty()) engine::SetLogFile(dataDir + "/log.txt");
    game::PrepareAssets();  // pictures and sounds are made while the window opens
    engine::Settings settings(dataDir.empty() ? std::string{} : dataDir + "/settings.txt");
    settings.Load();

    const uint64_t seed = cl.seedGiven ? cl.seed : std::random_device{}();
    engine::Engine engine(seed);
    engine.SetSettings(&settings);
    game::RegisterScenes(engine.Scenes());
    StartupPhase("settings and log");

    std::unique_ptr<GameWindow> window;
    if (!cl.headless) {
        window = std::make_unique<GameWindow>();
        if (!window->Open(cl, settings)) {
            engine::LogError("no window could be opened; running headless");
            window.reset();
        }
    }
    game::Runtime runtime(engine, window ? window->Mixer() : nullptr);
    if (!cl.inputScript.empty()) {
        runtime.script = engine::InputScript::Load(cl.inputScript);
        if (!runtime.script) return 2;
    }
    if (window) window->Attach(engine, runtime);

    const std::string first = cl.scene.empty() ? game::FirstScene() : cl.scene;
    if (!engine.LoadScene(first)) return 2;
    StartupPhase("first scene built");

    if (window) {
        window->Run(engine, cl.seconds, cl.fixedStep);
    } else {
        game::ReleaseAtlasPixels();  // nothing is drawn
        const double gameStart = engine.GetTime().GameTime();
        const auto realStart = std::chrono::steady_clock::now();
        engine::RunHeadless(engine, cl.seconds >= 0 ? cl.seconds : 60.0);
        LogHeadlessSpeed(engine.GetTime().GameTime() - gameStart,
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count(),
                         engine.HasScene() ? engine.CurrentScene().Name() : std::string());
        LogMemory("end of the run", {0, game::Assets().sounds.SampleBytes(), 0});
    }
    if (!cl.stateOut.empty()) game::WriteStateReport(engine, cl.stateOut);
    settings.Save();
    return 0;
}
