// One headless frame of the real "Level" scene at the busiest wave of the schedule (wave 88: 23
// raiders from the left, 21 from the right) with every raider alive: the behaviours' updates, the
// fixed steps with their bodies and trigger contacts, delayed calls and routines.
//
// Argument 0 uses the level's own enemy templates (stand-ins when the level has none); argument 1
// uses stand-ins shaped like an enemy (a body, a trigger circle for its reach, a trigger box for its
// body) that only walk to the middle, for the cost of the frame without the enemies' own work. The
// counter "standIns" says which ran.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Settings.hpp"
#include "engine/core/Template.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/allies/Arrow.hpp"
#include "game/allies/FarmerController.hpp"
#include "game/allies/Soldier.hpp"
#include "game/buildings/ArcherTowerController.hpp"
#include "game/buildings/ArcheryController.hpp"
#include "game/buildings/BalistaFactController.hpp"
#include "game/buildings/BarracksController.hpp"
#include "game/buildings/EmperorController.hpp"
#include "game/buildings/HealerHouseController.hpp"
#include "game/buildings/HouseController.hpp"
#include "game/buildings/ObjectHealth.hpp"
#include "game/buildings/WallController.hpp"
#include "game/enemies/EnemyController.hpp"
#include "game/enemies/bosses/BossController.hpp"
#include "game/enemies/bosses/BossSpecials.hpp"
#include "game/scenes/BossSetup.hpp"
#include "game/waves/WaveSchedule.hpp"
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

constexpr float RAIDER_HEALTH = 1e6f;
constexpr int FOOT_SOLDIERS = 32, ARCHERS = 8, BALLISTAS = 3, VILLAGERS_PER_HOUSE = 2;
// Posts just outside the outer walls (see LevelLayout.hpp), so the soldiers meet the raiders first;
// the archers stand inside the walls and shoot over them.
constexpr float LEFT_POST = -46.5f, RIGHT_POST = 182.0f;
constexpr float LEFT_RANGE = -43.0f, RIGHT_RANGE = 178.5f;

struct Kingdom {
    engine::Settings settings;
    engine::Engine engine{3};
    game::Runtime runtime{engine};
    game::GAMEController* gc = nullptr;

    explicit Kingdom(const char* scene = "Level") {
        cpuMicros.reserve(1 << 16);
        engine.SetSettings(&settings);
        game::RegisterScenes(engine.Scenes());
        engine.LoadScene(scene);
        engine.RunFrame(FRAME);
        gc = engine.CurrentScene().FindObjectOfType<game::GAMEController>();
    }

    void BuildEverything() {
        gc->coins = 100000;
        for (game::WallController* w : gc->walls) w->SetWall(5, -1, true);
        for (game::HouseController* h : gc->houses) {
            h->SetHouse(2, 1000, true);
            for (int i = 0; i < VILLAGERS_PER_HOUSE; ++i) h->CreateVillager(false, true);
        }
        gc->barracks->SetBarracks(3, true);
        gc->archery->SetArchery(3, true);
        gc->catapultFact->SetBalistaFact(1, true);
        gc->healerHouse->SetHealerHouse(3, true);
        // Half the army on each side, spread over the last unit of ground inside the outer walls.
        for (int i = 0; i < FOOT_SOLDIERS; ++i) {
            const bool left = i % 2 == 0;
            const float post = left ? LEFT_POST - 0.05f * float(i / 2) : RIGHT_POST + 0.05f * float(i / 2);
            gc->SetSoldier(2, left ? 40.0f : 104.0f, 0, 1, post);
        }
        for (int i = 0; i < ARCHERS; ++i) {
            const bool left = i % 2 == 0;
            const float post = left ? LEFT_RANGE + 0.3f * float(i / 2) : RIGHT_RANGE - 0.3f * float(i / 2);
            gc->SetArcher(1, left ? 40.0f : 104.0f, 0, 1, post);
        }
        for (int i = 0; i < BALLISTAS; ++i) gc->catapultFact->TrainBalista();
    }

    // Everybody back to full health, and raiders far above it: a ballista's bolt can be worth more
    // than a light raider's whole health, and the fight must lose nobody within a frame either.
    void HoldTheFight() {
        gc->health = 1000;
        for (game::Soldier* s : gc->infantries) s->health = s->maxHealth;
        for (game::Soldier* s : gc->archers) s->health = s->maxHealth;
        for (game::WallController* w : gc->walls)
            if (w->objHealth) w->objHealth->health = w->health;
        for (const auto& handle : raiders)
            if (game::EnemyController* e = handle.Get()) e->health = RAIDER_HEALTH;
    }
    // The army walks to its posts for 20 s, then wave 88 is called and played for 45 s, until every
    // raider has come and the fight stands.
    void StartTheBusiestWave(int wave = BUSIEST_WAVE) {
        for (int i = 0; i < int(20 / FRAME); ++i) {
            HoldTheFight();
            engine.RunFrame(FRAME);
        }
        gc->waveC->waveId = wave - 1;
        gc->waveC->waveT->SkipCountdown();
        for (int i = 0; i < int(45 / FRAME); ++i) {
            FindRaiders();
            HoldTheFight();
            engine.RunFrame(FRAME);
        }
        FindRaiders();
    }
    // One frame, timed alone (the fight is held outside the timing); its microseconds.
    double TimedFrame(benchmark::State& state) {
        HoldTheFight();
        const double cpuStart = ThreadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        engine.RunFrame(FRAME);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = ThreadCpuSeconds() - cpuStart;
        cpuSeconds += cpu;
        cpuMicros.push_back(cpu * 1e6);
        state.SetIterationTime(seconds);
        return seconds * 1e6;
    }
    // This thread's processor time: a frame that waited for a core costs its wall time, not this.
    static double ThreadCpuSeconds() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    }
    double cpuSeconds = 0;  // of the timed frames
    // Each timed frame's processor time: a frame far over its processor time waited for the core
    // (another program on it, or the virtual machine's host), it did not work longer.
    std::vector<double> cpuMicros;
    // The raiders of the wave, once they have all come.
    void FindRaiders() {
        raiders.clear();
        for (game::EnemyController* e : engine.CurrentScene().FindObjectsOfType<game::EnemyController>())
            raiders.push_back(e->Object().HandleOf(*e));
    }
    std::vector<engine::Handle<game::EnemyController>> raiders;
};

// Median, p90, p99 and worst frame, the frames over 100 us, and the game speed they give.
// With the processor time of the same frames, also the game speed by processor time (speed_cpu_x),
// the worst frame by processor time and how many took over 100 us of it (max_cpu_us, cpu_over100us),
// and which frame was the worst by the wall clock (worst_frame, counted from 0).
void ReportFrameTimes(benchmark::State& state, std::vector<double> micros, double cpuSeconds = -1,
                      const std::vector<double>& cpuMicros = {}) {
    if (cpuSeconds > 0 && !micros.empty()) state.counters["speed_cpu_x"] = FRAME * double(micros.size()) / cpuSeconds;
    if (micros.empty()) return;
    state.counters["worst_frame"] = double(std::max_element(micros.begin(), micros.end()) - micros.begin());
    if (!cpuMicros.empty()) {
        state.counters["max_cpu_us"] = *std::max_element(cpuMicros.begin(), cpuMicros.end());
        state.counters["cpu_over100us"] = double(std::count_if(cpuMicros.begin(), cpuMicros.end(), [](double m) { return m > 100; }));
    }
    double sum = 0;
    for (double m : micros) sum += m;
    std::sort(micros.begin(), micros.end());
    const auto at = [&micros](double q) {
        return micros[std::min(micros.size() - 1, size_t(q * double(micros.size())))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p90_us"] = at(0.9);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    state.counters["over100us"] = double(micros.end() - std::upper_bound(micros.begin(), micros.end(), 100.0));
    state.counters["speed_x"] = FRAME * 1e6 / (sum / double(micros.size()));
}

// Every repetition builds the same kingdom and plays the same frames, so a frame's best time over
// the repetitions of one process is its own cost, without the interruptions of the machine (a
// virtual machine's core slowing down or stopping for a moment hits a different frame each run).
// steady_worst_us is the worst frame by that measure, steady_worst_frame which frame it is; both
// count every repetition so far in this process (the first repetition alone, then the best of two...).
void ReportSteadyWorst(benchmark::State& state, std::vector<double>& bestSoFar, const std::vector<double>& micros) {
    if (bestSoFar.size() < micros.size()) bestSoFar.resize(micros.size(), std::numeric_limits<double>::infinity());
    for (size_t i = 0; i < micros.size(); ++i) bestSoFar[i] = std::min(bestSoFar[i], micros[i]);
    const auto worst = std::max_element(bestSoFar.begin(), bestSoFar.begin() + std::ptrdiff_t(micros.size()));
    if (worst == bestSoFar.begin() + std::ptrdiff_t(micros.size())) return;
    state.counters["steady_worst_us"] = *worst;
    state.counters["steady_worst_frame"] = double(worst - bestSoFar.begin());
}

void BM_FullArmyAtTheBusiestWave(benchmark::State& state) {
    Kingdom k;
    k.BuildEverything();
    k.StartTheBusiestWave();
    std::vector<double> micros;
    micros.reserve(1 << 16);
    for (auto _ : state) micros.push_back(k.TimedFrame(state));
    int fightingEnemies = 0, enemies = 0;
    for (game::EnemyController* e : k.engine.CurrentScene().FindObjectsOfType<game::EnemyController>()) {
        ++enemies;
        fightingEnemies += e->hit != 0;
    }
    int fightingUnits = 0;
    for (game::Soldier* s : k.gc->infantries) fightingUnits += s->action == 3;
    ReportFrameTimes(state, micros, k.cpuSeconds, k.cpuMicros);
    static std::vector<double> bestSoFar;
    ReportSteadyWorst(state, bestSoFar, micros);
    state.counters["enemies"] = enemies;
    state.counters["enemiesFighting"] = fightingEnemies;
    state.counters["footFighting"] = fightingUnits;
    state.counters["foot"] = double(k.gc->infantries.size());
    state.counters["archers"] = double(k.gc->CountArchersOnly());
    state.counters["ballistas"] = k.gc->balistasCnt;
    state.counters["villagers"] = double(k.gc->villagers.size());
    if (k.engine.CurrentScene().Name() != "Level") state.SkipWithError("the level ended during the run");
}
BENCHMARK(BM_FullArmyAtTheBusiestWave)
    ->UseManualTime()
    ->Iterations(6000)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

// The late game as a player reaches it: wave 88 with every raider alive, the four towers at level 5,
// 8 archers, 2 ballistas, 12 foot soldiers and 8 villagers (two in each of four houses), arrows,
// bolts and tower arrows in flight. Argument 2 doubles the army (24 foot soldiers, 16 archers, 4
// ballistas, 12 villagers: six houses are all there are); the towers stay four.
// The machine's own worst: a fixed piece of arithmetic, the same every time (about as long as the
// busy wave's median frame), timed as many times and in the same way as the frames above. Its
// worst time is what this machine adds to any piece of work: interruptions, and a virtual
// machine's core slowing down or stopping for a moment. Run it beside the wave to read the wave's
// worst frame against it.
void BM_FixedWorkBesideTheWave(benchmark::State& state) {
    std::vector<double> micros;
    micros.reserve(1 << 16);
    double x = 1.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int k = 0; k < 4000; ++k) x = x * 1.0000001 + 1e-9;  // each step waits for the last
        benchmark::DoNotOptimize(x);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
    }
    ReportFrameTimes(state, micros);
}
BENCHMARK(BM_FixedWorkBesideTheWave)
    ->UseManualTime()
    ->Iterations(6000)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

void BM_LateGameAtTheBusiestWave(benchmark::State& state) {
    const int scale = int(state.range(0));
    Kingdom k;
    game::GAMEController& gc = *k.gc;
    gc.coins = 100000;
    for (game::WallController* w : gc.walls) w->SetWall(5, -1, true);
    for (game::ArcherTowerController* t : gc.towers) t->SetTower(5, true);
    for (size_t h = 0; h < gc.houses.size() && h < size_t(4 * scale); ++h) {
        gc.houses[h]->SetHouse(2, 1000, true);
        for (int i = 0; i < 2; ++i) gc.houses[h]->CreateVillager(false, true);
    }
    gc.barracks->SetBarracks(3, true);
    gc.archery->SetArchery(3, true);
    gc.catapultFact->SetBalistaFact(1, true);
    for (int i = 0; i < 12 * scale; ++i) {
        const bool left = i % 2 == 0;
        const float post = left ? LEFT_POST - 0.05f * float(i / 2) : RIGHT_POST + 0.05f * float(i / 2);
        gc.SetSoldier(2, left ? 40.0f : 104.0f, 0, 1, post);
    }
    for (int i = 0; i < 8 * scale; ++i) {
        const bool left = i % 2 == 0;
        const float post = left ? LEFT_RANGE + 0.3f * float(i / 2) : RIGHT_RANGE - 0.3f * float(i / 2);
        // One in four a level-2 longbowman; the templates start at level 1, so 0 is a level-1 archer.
        gc.SetArcher(i % 4 == 3 ? 1 : 0, left ? 40.0f : 104.0f, 0, 1, post);
    }
    for (int i = 0; i < 2 * scale; ++i) gc.catapultFact->TrainBalista();
    k.StartTheBusiestWave();
    std::vector<double> micros;
    micros.reserve(1 << 16);
    double flying = 0;
    int frames = 0;
    for (auto _ : state) {
        micros.push_back(k.TimedFrame(state));
        if (++frames % 60 == 0)
            for (const game::Arrow* a : k.engine.CurrentScene().FindObjectsOfType<game::Arrow>())
                flying += a->damage > 0 ? 1 : 0;
    }
    const size_t enemies = k.engine.CurrentScene().FindObjectsOfType<game::EnemyController>().size();
    ReportFrameTimes(state, micros, k.cpuSeconds, k.cpuMicros);
    state.counters["arrowsFlying"] =
        frames >= 60 ? flying / double(frames / 60) : 0;  // sampled once a second
    state.counters["enemies"] = double(enemies);
    state.counters["foot"] = double(gc.infantries.size());
    state.counters["archers"] = double(gc.CountArchersOnly());
    state.counters["ballistas"] = gc.balistasCnt;
    state.counters["villagers"] = double(gc.villagers.size());
    state.counters["towerLevel"] = gc.towers.empty() ? 0 : gc.towers[0]->level;
    if (k.engine.CurrentScene().Name() != "Level") state.SkipWithError("the level ended during the run");
}
BENCHMARK(BM_LateGameAtTheBusiestWave)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(6000)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

// The last wave in the winter village: wave 100's 24 raiders from the left and its boss (the golem,
// with its rocks falling on the whole village every 20 s and its ice at the heavy blows) against the
// full army of BM_FullArmyAtTheBusiestWave; the boss is held alive like the raiders.
void BM_BossAtTheLastWave(benchmark::State& state) {
    Kingdom k("LevelWinter");
    k.BuildEverything();
    k.StartTheBusiestWave(game::LAST_WAVE);
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int frames = 0;
    double shots = 0;
    for (auto _ : state) {
        micros.push_back(k.TimedFrame(state));
        if (++frames % 60 == 0) shots += double(k.engine.CurrentScene().FindObjectsOfType<game::BossDamageObject2>().size());
    }
    const auto bosses = k.engine.CurrentScene().FindObjectsOfType<game::BossController>();
    ReportFrameTimes(state, micros, k.cpuSeconds, k.cpuMicros);
    state.counters["bosses"] = double(bosses.size());
    state.counters["bossFighting"] = bosses.empty() ? 0 : bosses[0]->hit;
    state.counters["bossObjects"] = frames >= 60 ? shots / double(frames / 60) : 0;  // sampled once a second
    state.counters["enemies"] = double(k.engine.CurrentScene().FindObjectsOfType<game::EnemyController>().size());
    state.counters["foot"] = double(k.gc->infantries.size());
    if (k.engine.CurrentScene().Name() != "LevelWinter") state.SkipWithError("the level ended during the run");
    if (bosses.empty()) state.SkipWithError("no boss came");
}
BENCHMARK(BM_BossAtTheLastWave)
    ->UseManualTime()
    ->Iterations(6000)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
