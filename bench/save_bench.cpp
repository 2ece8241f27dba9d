// Writing and reading a full save record in memory (a save happens at every wave end), and the
// level's own save and restore of a late-game kingdom (wave 90, every building at its top level,
// 30 units, 8 villagers): gathering it from the scene and writing it, and rebuilding it in a fresh
// level from its slot file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "game/frontend/Runtime.hpp"
#include "game/level/GAMEController.hpp"
#include "game/save/LevelSave.hpp"
#include "game/save/NrbfGameData.hpp"
#include "game/save/NumberText.hpp"
#include "game/save/SaveFiles.hpp"
#include "game/save/SaveSlots.hpp"
#include "game/scenes/Scenes.hpp"
#include "tests/game/save/LateKingdom.hpp"

namespace {

// A late-game record: every member set, lists of 60 soldiers, 40 archers and 30 villagers.
game::GameData FullRecord() {
    game::GameData d;
    for (const game::MemberInfo& m : game::GameDataMembers()) {
        std::visit(
            [&](auto field) {
                auto& v = d.*field;
                using T = std::remove_cvref_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) v = 7;
                else if constexpr (std::is_same_v<T, float>) v = 123.25f;
                else if constexpr (std::is_same_v<T, game::TimeSpanTicks>) v = game::TimeSpanTicks(360'000'000'000);
                else v = "";
            },
            m.field);
    }
    auto list = [](int count, float start, float step) {
        std::vector<float> values;
        for (int i = 0; i < count; ++i) values.push_back(start + step * float(i));
        return game::JoinList(values);
    };
    d.soldiersLevel = d.soldiersAction = list(60, 1, 0);
    d.soldiersPosX = list(60, 20.5f, 0.731f);
    d.soldiersHP = list(60, 40, 1.37f);
    d.archersLevel = d.archersAction = list(40, 2, 0);
    d.archersPosX = list(40, 31.25f, 1.113f);
    d.archersHP = list(40, 75.5f, 0.5f);
    d.villagers = d.villagersActions = list(30, 1, 0);
    d.lastSaveTime = game::FormatSaveTime(std::tm{}, "PM");
    return d;
}

void BM_WriteFullRecord(benchmark::State& state) {
    const game::GameData data = FullRecord();
    for (auto _ : state) benchmark::DoNotOptimize(game::WriteGameData(data));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(game::WriteGameData(data).size()));
}
BENCHMARK(BM_WriteFullRecord);

void BM_ReadFullRecord(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = game::WriteGameData(FullRecord());
    for (auto _ : state) {
        game::ReadResult read = game::ReadGameData(bytes);
        if (!read.data) state.SkipWithError(read.error.c_str());
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_ReadFullRecord);

// A level scene of its own, saving into slot 2 of a fresh folder.
struct BenchLevel {
    explicit BenchLevel(const std::string& folder) : saveFolder{folder} {
        engine.SetSettings(&settings);
        settings.SetInt(game::SAVE_FILE_ID_KEY, 2);
        engine.Provide(&saveFolder);
        game::RegisterScenes(engine.Scenes());
        engine.LoadScene("Level");
        engine.RunFrame(1.0 / 60);
    }
    game::GAMEController& Level() { return *engine.CurrentScene().FindObjectOfType<game::GAMEController>(); }
    engine::Settings settings;
    engine::Engine engine{5};
    game::Runtime runtime{engine};
    game::SaveFolder saveFolder;
};

std::string FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "save-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

// Gathering the kingdom into a record and its stream: the work of a wave end's save before the disk.
void BM_GatherAndEncodeLateKingdom(benchmark::State& state) {
    engine::SetLogQuiet(true);
    const std::string folder = FreshFolder();
    BenchLevel level(folder);
    test::BuildLateKingdom(level.Level());
    std::size_t bytes = 0;
    for (auto _ : state) {
        game::GameData d = game::GatherKingdom(level.Level());
        d.lastSaveTime = game::FormatSaveTimeNow();
        const std::vector<std::uint8_t> stream = game::WriteGameData(d);
        bytes = stream.size();
        benchmark::DoNotOptimize(stream.data());
    }
    state.counters["recordBytes"] = double(bytes);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GatherAndEncodeLateKingdom)->Unit(benchmark::kMicrosecond);

// The whole regular save: gathering, writing the slot file and the wave-90 checkpoint, each through
// a flushed temporary file renamed into place. The flushes make this the disk's figure.
void BM_SaveDataLateKingdom(benchmark::State& state) {
    engine::SetLogQuiet(true);
    const std::string folder = FreshFolder();
    BenchLevel level(folder);
    test::BuildLateKingdom(level.Level());
    for (auto _ : state) {
        level.Level().SaveData();
        if (!level.Level().saves.lastSave.ok) state.SkipWithError("the save failed");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveDataLateKingdom)->Unit(benchmark::kMicrosecond);

// Restoring the slot into a fresh level: reading and checking the file, then every building, unit
// and villager rebuilt. The fresh level is made outside the timed part.
void BM_RestoreLateKingdom(benchmark::State& state) {
    engine::SetLogQuiet(true);
    const std::string folder = FreshFolder();
    {
        BenchLevel level(folder);
        test::BuildLateKingdom(level.Level());
        level.Level().SaveData();
    }
    std::size_t units = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<BenchLevel>(folder);
        game::GAMEController& gc = level->Level();
        // Undo what the level's own start restored, so the timed part does the whole restore again.
        auto fresh = std::make_unique<BenchLevel>(std::string());
        game::GAMEController& target = fresh->Level();
        target.saveFileNum = 2;
        fresh->saveFolder.path = folder;
        state.ResumeTiming();
        target.LoadData(2);
        target.OnStart();
        state.PauseTiming();
        units = target.infantries.size() + target.archers.size() + target.gladiators.size() + target.saves.pendingGladiators.size();
        if (target.saves.restoredStateHash != gc.saves.restoredStateHash) state.SkipWithError("the restore differs");
        fresh.reset();
        level.reset();
        state.ResumeTiming();
    }
    state.counters["units"] = double(units);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RestoreLateKingdom)->Unit(benchmark::kMicrosecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
