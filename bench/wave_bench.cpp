// One headless frame of the real "Level" scene at the busiest wave of the schedule (wave 88: 23
// raiders from the left, 21 from the right) with every raider alive: the behaviours' updates, the
// fixed steps with their bodies and trigger contacts, delayed calls and routines.
//
// Argument 0 uses the level's own enemy templates (stand-ins when the level has none); argument 1
// uses stand-ins shaped like an enemy (a body, a trigger circle for its reach, a trigger box for its
// body) that only walk to the middle, for the cost of the frame without the enemies' own work. The
// counter "standIns" says which ran.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Settings.hpp"
#include "engine/core/Template.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/frontend/Runtime.hpp"
#include "game/level/GAMEController.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/waves/WaveController.hpp"
#include "game/waves/WaveTimeController.hpp"

namespace {

constexpr int BUSIEST_WAVE = 88;
constexpr double FRAME = 1.0 / 60.0;
constexpr float MIDDLE = 71.71f;

class Walker final : public engine::Behaviour {
public:
    float speed = 1;
    void OnFixedStep() override {
        auto& rb = Get<engine::Rigidbody>();
        const float x = Object().Position().x;
        rb.velocity.x = x < MIDDLE - 0.05f ? speed : x > MIDDLE + 0.05f ? -speed : 0;
    }
};

struct WalkerValues {
    float speed = 1;
};

std::shared_ptr<engine::Template> StandInEnemy(int type) {
    return engine::MakeRecipe<WalkerValues>("StandIn" + std::to_string(type), {0.8f + 0.05f * float(type)},
                                            [](engine::GameObject& root, const WalkerValues& v) {
                                                root.SetTag("Enemy");
                                                auto& rb = root.Add<engine::Rigidbody>();
                                                rb.gravityScale = 0;
                                                root.Add<Walker>().speed = v.speed;
                                                auto& reach = root.Add<engine::CircleCollider>();
                                                reach.radius = 0.6f;
                                                auto& box = root.Add<engine::BoxCollider>();
                                                box.size = {0.6f, 1.2f};
                                                box.offset = {0, 0.6f};
                                            });
}

void BM_LevelFrameAtTheBusiestWave(benchmark::State& state) {
    engine::Settings settings;
    engine::Engine engine(3);
    game::Runtime runtime(engine);
    engine.SetSettings(&settings);
    game::RegisterScenes(engine.Scenes());
    engine.LoadScene("Level");
    engine.RunFrame(FRAME);
    auto* gc = engine.CurrentScene().FindObjectOfType<game::GAMEController>();
    game::WaveController& waves = *gc->waveC;
    const bool standIns = state.range(0) == 1 || waves.enemies.empty();
    if (standIns) {
        waves.enemies.clear();
        for (int t = 0; t < 6; ++t) waves.enemies.push_back(StandInEnemy(t));
    }
    waves.waveId = BUSIEST_WAVE - 1;
    waves.waveT->SkipCountdown();
    // Every raider of both sides is in the village after at most 23 x 0.95 s.
    for (int i = 0; i < int(25 / FRAME); ++i) {
        gc->health = 1000;
        engine.RunFrame(FRAME);
    }
    const size_t objects = engine.CurrentScene().ObjectCount();
    for (auto _ : state) {
        gc->health = 1000;  // the raiders may strike the emperor: the level must not end mid-run
        engine.RunFrame(FRAME);
    }
    state.counters["alive"] = double(waves.enemyCnt);
    state.counters["objects"] = double(objects);
    state.counters["standIns"] = standIns ? 1 : 0;
    if (engine.CurrentScene().Name() != "Level") state.SkipWithError("the level ended during the run");
}
BENCHMARK(BM_LevelFrameAtTheBusiestWave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
