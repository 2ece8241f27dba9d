// Writing and reading a full save record in memory (a save happens at every wave end).
#include <benchmark/benchmark.h>

#include "game/save/NrbfGameData.hpp"
#include "game/save/NumberText.hpp"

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

}  // namespace

BENCHMARK_MAIN();
