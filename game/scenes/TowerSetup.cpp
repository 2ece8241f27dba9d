/*
 * Assembles the archer towers from shared building parts plus storeys, a gun and a controller.
 * BuildTowers makes one scaffold template, runs BuildTower once per entry of TOWER_X and appends
 * the resulting controllers to the level controller. A tower starts as a bare plot, with its
 * storeys hidden and the slot picture showing. The arrow recipe is made once and shared by the
 * guns.
 */
#include "game/scenes/TowerSetup.hpp"

#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/allies/Arrow.hpp"
#include "game/buildings/ArcherTowerController.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/level/GAMEController.hpp"
#include "game/scenes/Assets.hpp"
#include "game/scenes/LevelLayout.hpp"
#include "game/scenes/LevelPrefabs.hpp"
#include "game/world/ContactLayers.hpp"

namespace game {

using namespace layout;

// The recipe is a function-local static, so it is made on the first call and later calls return
// the same template. The empty braces leave TowerArrowValues at its defaults.
std::shared_ptr<TowerArrowTemplate> MakeTowerArrow() {
    // Flying at 13 units a second, an arrow crosses the widest range in under a second; one that
    // misses is gone below the ground long before its 3 s are up.
    static auto recipe = engine::MakeRecipe<TowerArrowValues>(
        "TowerArrow", {}, [](engine::GameObject& o, const TowerArrowValues& v) {
            o.SetTag("Arrow");
            o.Add<engine::Rigidbody>().SetKinematic(true);
            auto& box = o.Add<engine::BoxCollider>();
            box.size = {0.5f, 0.12f};
            PutOnLayer(box, ContactLayer::Projectile);
            auto& sr = o.Add<engine::SpriteRenderer>();
            sr.sprite = Sprite("weapon/arrow");
            sr.flipX = true;  // drawn tip right; the gun turns it from pointing left
            sr.order = ORDER_PROJECTILE;
            o.Add<engine::AudioSource>().clip = Sound("hit_wood");
            auto& arrow = o.Add<Arrow>();
            arrow.damage = v.damage;
            arrow.pierceEnemies = v.pierce;
        });
    return recipe;
}

namespace {

ArcherTowerController& BuildTower(engine::Scene& scene, int index, float x, GAMEController& gc,
                                  const std::shared_ptr<engine::Template>& scaffold) {
    const BuildingParts parts =
        BuildBuildingParts(scene, "Tower" + std::to_string(index + 1), x, 1.6f, 5.0f, 5, "medium");
    // This array counts from 0 but the building's shadows count from the bare plot, hence `lvl -
    // 1`: level 3 reads shadow[2], "medium".
    const char* shadow[5] = {"small", "small", "medium", "medium", "medium"};
    for (int lvl = 1; lvl <= 5; ++lvl)
        if (auto* sr = parts.shadows->shadows[size_t(lvl)]->TryGet<engine::SpriteRenderer>())
            sr->sprite = Sprite(std::string("shadow/") + shadow[lvl - 1]);

    // The storeys that crown levels 3, 4 and 5, drawn over the tower's own picture.
    std::vector<engine::GameObject*> floors;
    // Storey i belongs to level i + 3.
    for (int i = 0; i < 3; ++i) {
        auto& floor = scene.CreateObject("Storey" + std::to_string(i), parts.object);
        floor.Add<TowerFloor>();
        auto& sr = floor.Add<engine::SpriteRenderer>();
        sr.sprite = Sprite("tower/storey/" + std::to_string(i));
        sr.order = ORDER_BUILDING;
        floor.SetActive(false);
        floors.push_back(&floor);
    }

    auto& gunObj = scene.CreateObject("Gun", parts.object);
    gunObj.Add<engine::CircleCollider>().radius = 8;
    auto& gun = gunObj.Add<Gun>();
    gun.arrows = {MakeTowerArrow()};

    auto& tower = parts.object->Add<ArcherTowerController>();
    WireBuilding(tower, parts, gc, scaffold);
    // Assigned after WireBuilding, so this list replaces whatever sounds the wiring may have left.
    tower.sounds = {Sound("tower_shot"), Sound("build"), Sound("built")};
    tower.towerFloors = floors;
    tower.gun = &gun;
    // Gun and tower point at each other without owning; both sit under the same building object.
    gun.tower = &tower;
    // The index is the level: 0 is the empty plot, 1 to 5 the tower bodies, six pictures in all.
    tower.towerSprites = {Sprite("slot/tower")};
    for (int lvl = 1; lvl <= 5; ++lvl)
        tower.towerSprites.push_back(Sprite("tower/" + std::to_string(lvl) + "/body"));
    parts.sprite->sprite = tower.towerSprites[0];
    return tower;
}

}  // namespace

void BuildTowers(engine::Scene& scene, GAMEController& gc) {
    auto scaffold = ScaffoldTemplate();
    for (int i = 0; i < 4; ++i) gc.towers.push_back(&BuildTower(scene, i, TOWER_X[i], gc, scaffold));
}

}  // namespace game
