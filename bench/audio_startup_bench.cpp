// Start-up cost of the game's sounds: the effects are synthesised at start-up, the music is added
// lazily (compositions only) and rendered later: the first track played by the mixer's worker, the
// rest on two loading threads after the first present.
#include <benchmark/benchmark.h>

#include "game/art/SoundBankAdapter.hpp"

namespace {

void BM_AddGameSounds(benchmark::State& state) {
    for (auto _ : state) {
        engine::SoundBank bank;
        game::art::AddGameSounds(bank);
        benchmark::DoNotOptimize(bank.Size());
    }
}
BENCHMARK(BM_AddGameSounds)->Unit(benchmark::kMillisecond);

void BM_AddGameMusicLazy(benchmark::State& state) {
    for (auto _ : state) {
        engine::SoundBank bank;
        game::art::AddGameMusic(bank);
        benchmark::DoNotOptimize(bank.Size());
    }
}
BENCHMARK(BM_AddGameMusicLazy)->Unit(benchmark::kMillisecond);

void BM_RenderAllMusic(benchmark::State& state) {
    for (auto _ : state) {
        engine::SoundBank bank;
        game::art::AddGameMusic(bank);
        for (const std::string& name : bank.Names()) benchmark::DoNotOptimize(bank.Find(name)->Pcm().samples.data());
    }
}
BENCHMARK(BM_RenderAllMusic)->Unit(benchmark::kMillisecond)->Iterations(2);

// What the game does after its first present: every track on two background threads (at a lower
// priority), until the last is ready.
void BM_RenderAllMusicInBackground(benchmark::State& state) {
    for (auto _ : state) {
        engine::SoundBank bank;
        game::art::AddGameMusic(bank);
        bank.RenderLazyInBackground(static_cast<int>(state.range(0)));
        bank.WaitForBackground();
        benchmark::DoNotOptimize(bank.SampleBytes());
    }
}
BENCHMARK(BM_RenderAllMusicInBackground)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
