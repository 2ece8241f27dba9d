#pragma once
// The busiest moment of the game, for the benchmarks that draw or time a whole frame: the real
// "Level" scene at wave 88 (23 raiders from the left, 21 from the right), every building at its top
// level, 32 foot soldiers, 8 archers and 3 ballistas posted beyond the outer walls and 12 villagers (two a house),
// after 25 s of play so that every raider has come in; the hero, and so the camera, at the left fight. HoldTheFight keeps everyone alive (call it
// outside the timed part of a frame), so the same fight goes on frame after frame.
#include <algorithm>
#include <string>

#include "engine/core/Engine.hpp"
#include "game/allies/FarmerController.hpp"
#include "game/allies/Soldier.hpp"
#include "game/buildings/ArcheryController.hpp"
#include "game/buildings/BalistaFactController.hpp"
#include "game/buildings/BarracksController.hpp"
#include "game/buildings/HealerHouseController.hpp"
#include "game/buildings/HouseController.hpp"
#include "game/buildings/ObjectHealth.hpp"
#include "game/buildings/WallController.hpp"
#include "game/enemies/EnemyController.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/level/GAMEController.hpp"
#include "game/scenes/LevelLayout.hpp"
#include "game/waves/WaveController.hpp"
#include "game/waves/WaveTimeController.hpp"

namespace bench {

inline constexpr int BUSIEST_WAVE = 88;

struct BusyWaveFigures {
    int enemies = 0, enemiesFighting = 0;
    int units = 0, unitsFighting = 0;
    int villagers = 0;
};

inline void HoldTheFight(engine::Engine& engine) {
    engine::Scene& scene = engine.CurrentScene();
    auto* gc = scene.FindObjectOfType<game::GAMEController>();
    if (!gc) return;
    gc->health = 1000;
    for (auto* list : {&gc->infantries, &gc->archers})
        for (game::Soldier* s : *list)
            if (s) s->health = s->maxHealth;
    for (game::WallController* w : gc->walls)
        if (w && w->objHealth) w->objHealth->health = w->health;
    for (game::EnemyController* e : scene.FindObjectsOfType<game::EnemyController>()) e->health = e->maxHealth;
}

inline BusyWaveFigures CountTheFight(engine::Engine& engine) {
    engine::Scene& scene = engine.CurrentScene();
    BusyWaveFigures f;
    auto* gc = scene.FindObjectOfType<game::GAMEController>();
    if (!gc) return f;
    for (auto* list : {&gc->infantries, &gc->archers})
        for (game::Soldier* s : *list)
            if (s) ++f.units, f.unitsFighting += s->action == 3;
    f.villagers = int(gc->villagers.size());
    for (game::EnemyController* e : scene.FindObjectsOfType<game::EnemyController>())
        ++f.enemies, f.enemiesFighting += e->hit != 0;
    return f;
}

// Loads "Level" into `engine` (which has its settings and frame hooks) and plays it into the wave.
// False when the level has no controller or ended during the set-up.
inline bool BuildBusyWave(engine::Engine& engine, double frame) {
    if (!engine.LoadScene("Level")) return false;
    engine.RunFrame(frame);
    auto* gc = engine.CurrentScene().FindObjectOfType<game::GAMEController>();
    if (!gc || !gc->waveC) return false;
    gc->coins = 100000;
    // The top rows of the level tables: walls 5, houses 2, barracks, archery range and healer tent 3,
    // ballista factory 1.
    for (game::WallController* w : gc->walls)
        if (w) w->SetWall(5, -1, true);
    for (game::HouseController* h : gc->houses)
        if (h) h->SetHouse(2, 0, true);
    if (gc->barracks) gc->barracks->SetBarracks(3, true);
    if (gc->archery) gc->archery->SetArchery(3, true);
    if (gc->catapultFact) gc->catapultFact->SetBalistaFact(1, true);
    if (gc->healerHouse) gc->healerHouse->SetHealerHouse(3, true);
    engine.RunFrame(frame);

    // The army stands guard beyond the outer walls, half a side, where the raiders arrive.
    const float leftPost = game::layout::WALL_SLOTS[0].left - 3, rightPost = game::layout::WALL_SLOTS[3].right + 3;
    // The template lists are by level - 1: foot soldiers 1-4 (then the summoned warrior), archers 1-2
    // (then the ballista).
    const int topSoldier = std::min(3, int(gc->soldierTypes.size()) - 1);
    const int topArcher = std::min(1, int(gc->archerTypes.size()) - 1);
    for (int i = 0; i < 32; ++i) {
        const float x = (i % 2 ? rightPost + 0.25f * float(i / 2) : leftPost - 0.25f * float(i / 2));
        gc->SetSoldier(topSoldier, x, 0, 2, x);
    }
    for (int i = 0; i < 8; ++i) {
        const float x = (i % 2 ? rightPost - 2 - 0.5f * float(i / 2) : leftPost + 2 + 0.5f * float(i / 2));
        gc->SetArcher(topArcher, x, 0, 2, x);
    }
    if (gc->catapultFact)
        for (int i = 0; i < 3; ++i) gc->catapultFact->TrainBalista();
    // Two villagers a house, at their doors (the houses' own births stop at the village's room).
    for (game::HouseController* h : gc->houses)
        for (int k = 0; h && k < 2; ++k) h->CreateVillager(h->Object().Position().x + 0.5f * float(k));

    // The hero (and so the camera) stands at the left fight.
    if (gc->player) {
        engine::GameObject& hero = gc->player->Object();
        hero.SetPosition(engine::Vec2{leftPost - 1, hero.Position().y});
    }

    game::WaveController& waves = *gc->waveC;
    waves.waveId = BUSIEST_WAVE - 1;
    waves.waveT->SkipCountdown();
    // Every raider of both sides is in the village after at most 23 x 0.95 s.
    for (int i = 0; i < int(25 / frame); ++i) {
        HoldTheFight(engine);
        engine.RunFrame(frame);
    }
    HoldTheFight(engine);
    return engine.CurrentScene().Name() == "Level";
}

}  // namespace bench
