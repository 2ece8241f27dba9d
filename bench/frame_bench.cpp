// One engine frame with 1,000 behaviours, each with a pending delayed call and a running routine.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.hpp"

namespace {

class Busy : public engine::Behaviour {
public:
    int ticks = 0;
    void OnUpdate() override { ++ticks; }
    // Schedules itself again each time it runs, so an object whose call has come due still has one
    // pending and the load stays the same.
    void Ring() { CallLater("Ring", 10.0); }
    engine::Routine Loop() {
        for (;;) co_await engine::WaitSeconds(0.5);
    }
    ENGINE_CALLS()
};
const engine::CallTable& Busy::Calls() {
    static const auto table = engine::MakeCalls<Busy>({{"Ring", &Busy::Ring}});
    return table;
}

void BM_FrameWith1000Behaviours(benchmark::State& state) {
    engine::Engine engine(1);
    engine.Scenes().Register("Bench", [](engine::Scene& s) {
        for (int i = 0; i < 1000; ++i) s.CreateObject("B" + std::to_string(i)).Add<Busy>();
    });
    engine.LoadScene("Bench");
    for (auto* b : engine.CurrentScene().FindObjectsOfType<Busy>()) {
        // The remainder spreads the delays over 1000 to 1006 seconds: an id of 10 gives 1003. At
        // 1/60 s a frame, 1000 s is 60,000 frames, so shorter runs measure calls that wait, not
        // calls that fire.
        b->CallLater("Ring", 1000.0 + b->Object().Id() % 7);
        b->StartRoutine(b->Loop());
    }
    for (auto _ : state) engine.RunFrame(1.0 / 60.0);
    // Read after the timed loop, so the report shows how many calls were still pending at the end.
    state.counters["calls"] = double(engine.Calls().Count());
    state.counters["routines"] = double(engine.Routines().Count());
}
BENCHMARK(BM_FrameWith1000Behaviours)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
