#pragma once
// The real level with stand-ins for the enemies and bosses: plain objects that remember their type
// and when they were made, so that a test sees exactly what the wave controller spawned.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.hpp"
#include "game/frontend/BGMusicController.hpp"
#include "game/waves/WaveController.hpp"
#include "game/waves/WaveTimeController.hpp"
#include "tests/support/LevelFixture.hpp"

namespace test {

class StandIn final : public engine::Behaviour {
public:
    int type = -1;
    bool boss = false;
    double bornAt = -1;
    void OnCreate() override { bornAt = GetTime().GameTime(); }
};

struct StandInValues {
    int type = 0;
    bool boss = false;
};

inline std::shared_ptr<engine::Template> StandInTemplate(int type, bool boss) {
    return engine::MakeRecipe<StandInValues>(
        boss ? "Boss" + std::to_string(type) : "Enemy" + std::to_string(type), {type, boss},
        [](engine::GameObject& root, const StandInValues& v) {
            auto& s = root.Add<StandIn>();
            s.type = v.type;
            s.boss = v.boss;
        });
}

class WaveFixture : public LevelFixture {
public:
    explicit WaveFixture(uint64_t seed = 5, const char* scene = "Level") : LevelFixture(seed, scene) {
        Waves().enemies.clear();
        for (int t = 0; t < 6; ++t) Waves().enemies.push_back(StandInTemplate(t, false));
        Waves().bosses.clear();
        for (int b = 0; b < 10; ++b) Waves().bosses.push_back(StandInTemplate(b, true));
    }
    game::WaveController& Waves() { return *Level().waveC; }
    game::WaveTimeController& Timer() { return *Waves().waveT; }
    std::vector<StandIn*> Spawned() { return Scene().FindObjectsOfType<StandIn>(); }

    // Starts wave `wave` now, as the countdown would after wave - 1.
    void StartWave(int wave) {
        Frames(1);  // the level's start has run
        Waves().waveId = wave - 1;
        Timer().SkipCountdown();
    }
    // Every stand-in of the running wave is made (the longest side, 30 raiders, needs up to 28.5 s),
    // then each one dies and counts itself off.
    void KillAll(double spawnSeconds = 30) {
        Seconds(spawnSeconds);
        for (StandIn* s : Spawned()) {
            Scene().Remove(s->Object());
            Waves().DestroyEnemy();
        }
        Frames(1);
    }
    bool CountdownShown() { return Timer().Object().ActiveInHierarchy(); }
};

}  // namespace test
