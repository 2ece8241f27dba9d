/*
 * Assembles the playable village in one pass by calling the setup builders in a fixed order. The
 * GAMEController made near the start is the hub: most builders take it by reference, and the walls
 * and the hero are stored in it as plain pointers. The order carries the dependencies, since the
 * weather and the powers are handed the hero through gc.player, which is assigned only after
 * BuildHero.
 */
#include "game/scenes/LevelScene.hpp"

#include "engine/audio/AudioSource.hpp"
#include "game/bonus/BonusMenuSetup.hpp"
#include "game/buildings/WallController.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/level/GAMEController.hpp"
#include "game/scenes/ArenaSetup.hpp"
#include "game/scenes/ArmySetup.hpp"
#include "game/scenes/Assets.hpp"
#include "game/scenes/LevelHud.hpp"
#include "game/scenes/LevelPrefabs.hpp"
#include "game/scenes/PowerSetup.hpp"
#include "game/scenes/ScenerySetup.hpp"
#include "game/scenes/EnemySetup.hpp"
#include "game/scenes/TowerSetup.hpp"
#include "game/scenes/VillageSetup.hpp"
#include "game/scenes/WaveSetup.hpp"
#include "game/scenes/WeatherSetup.hpp"
#include "game/wheel/WheelSetup.hpp"

namespace game {

using namespace layout;

void BuildLevel(engine::Scene& scene, bool winter) {
    const WinterSprites dress(winter);  // the same village; in winter its buildings wear snow
    // The camera first: the layers that follow it read its position after it has moved.
    engine::GameObject& camera = BuildCamera(scene);
    BuildScenery(scene, camera, winter);

    auto& controllerObj = scene.CreateObject("GAMEController");
    auto& gc = controllerObj.Add<GAMEController>();
    auto& sounds = controllerObj.Add<engine::AudioSource>();
    gc.globalSounds = &sounds;
    gc.globalSoundsArr = {Sound("coin"), Sound("rain"), Sound("thunder"), Sound("build"), Sound("refuse"),
                          Sound("speed_toggle")};

    BuildWaveSystem(scene, gc, winter);
    BuildEnemySide(scene, gc);
    BuildVillage(scene, gc);
    BuildArmy(scene, gc);
    BuildTowers(scene, gc);
    BuildSmithies(scene, gc);

    // One template serves the four wall slots; the shared pointer is passed by value, so a call
    // holds its own share of it.
    auto scaffold = ScaffoldTemplate();
    for (int i = 0; i < 4; ++i) gc.walls.push_back(&BuildWallSlot(scene, i, WALL_SLOTS[i], gc, scaffold));

    auto& hero = BuildHero(scene, HERO_START_X);
    // The link runs both ways, and it has to be set before BuildWeather and BuildPowers, because
    // both calls dereference gc.player.
    gc.player = &hero.Get<PlayerControl>();
    gc.player->gamecontroller = &gc;
    BuildWeather(scene, camera, gc, *gc.player, winter);

    auto& finish = scene.CreateObject("finish_level");
    finish.SetPosition(engine::Vec3{FINISH_LEVEL_X, GROUND_Y, 0});

    BuildHud(scene, gc);
    BuildBonusMenu(scene, gc);
    BuildWheel(scene, gc);
    BuildPowers(scene, gc, *gc.player, camera);
    // Last: the arena, the dog and the kid archers need the hero and the emperor.
    BuildArenaSide(scene, gc);
}

}  // namespace game
