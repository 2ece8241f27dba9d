#include "game/scenes/VillageSetup.hpp"

#include <iterator>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/allies/FarmerController.hpp"
#include "game/allies/HealerController.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/buildings/HealerHouseController.hpp"
#include "game/buildings/HouseController.hpp"
#include "game/buildings/MillController.hpp"
#include "game/buildings/StoneMineController.hpp"
#include "game/buildings/WoodcutterController.hpp"
#include "game/level/GAMEController.hpp"
#include "game/scenes/Assets.hpp"
#include "game/scenes/LevelLayout.hpp"
#include "game/scenes/LevelPrefabs.hpp"

namespace game {

using namespace layout;

namespace {

// Houses 1 to 3 between the left inner wall and the training yards, 4 to 6 between the healer tent
// and the right inner wall, on either side of the armory (89.6). Wandering villagers stay within
// 7 units of their house.
constexpr float HOUSE_X[6] = {37.5f, 42.0f, 46.0f, 83.0f, 86.3f, 93.6f};
constexpr float HEALER_TENT_X = 78.5f;
// The income buildings work the land between the inner and the outer walls: the woodcutter towards
// the western woods, the mill in the eastern fields and the stone mine beyond it. Cheap, and paid
// back within a few waves, but the hero must go out to build them.
constexpr float WOODCUTTER_X = 20.0f;
constexpr float MILL_X = 111.5f;
constexpr float STONE_MINE_X = 118.0f;
constexpr float PIXELS = 1.0f / 32;  // one pixel of the art in world units
constexpr float MILL_HUB[4] = {0, 54 * PIXELS, 78 * PIXELS, 102 * PIXELS};  // the sails' hub, by level
constexpr float VILLAGER_SPEED[3] = {1.0f, 1.1f, 0.9f};  // the farmer, the woman, the lad

engine::SpriteRenderer& AddSprite(engine::GameObject& o, const engine::SpriteFrame* frame, int order) {
    auto& sr = o.Add<engine::SpriteRenderer>();
    sr.sprite = frame;
    sr.order = order;
    return sr;
}

std::shared_ptr<engine::AnimatorController> VillagerAnimations(int look) {
    const std::string base = "villager/" + std::to_string(look) + "/";
    // Each stroke of the hammer mends the wall a little.
    if (auto* repair = MutableClips().FindMutable(base + "repair")) {
        repair->ClearEvents();
        repair->AddEvent(repair->keyFrame >= 0 ? repair->keyFrame : repair->FrameCount() / 2, "Repair");
    }
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool("repair");
    c->AddState("Walk", Clip(base + "walk"));
    c->AddState("Repair", Clip(base + "repair")).loop = true;
    c->AddTransition("Walk", "Repair").When("repair");
    c->AddTransition("Repair", "Walk").When("repair", false);
    return c;
}

std::shared_ptr<engine::AnimatorController> HealerAnimations() {
    if (auto* heal = MutableClips().FindMutable("healer/heal")) {
        heal->ClearEvents();
        heal->AddEvent(heal->keyFrame >= 0 ? heal->keyFrame : heal->FrameCount() / 2, "PlayHealSound");
    }
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool("walking");
    c->AddBool("healing");
    c->AddState("Idle", Clip("healer/idle"));
    c->AddState("Walk", Clip("healer/walk"));
    // Half speed: one flare of the staff a second, with the ticks of the default heal rate.
    c->AddState("Heal", Clip("healer/heal"), 0.5f).loop = true;
    c->AddTransition(std::string(engine::ANY_STATE), "Heal").When("healing");
    c->AddTransition("Idle", "Walk").When("walking").When("healing", false);
    c->AddTransition("Heal", "Walk").When("walking").When("healing", false);
    c->AddTransition("Walk", "Idle").When("walking", false).When("healing", false);
    c->AddTransition("Heal", "Idle").When("walking", false).When("healing", false);
    return c;
}

std::shared_ptr<engine::Template> VillagerTemplate(int look) {
    struct Values {
        int look;
        float speed;
    };
    auto controller = VillagerAnimations(look);
    return engine::MakeRecipe<Values>(
        "Villager" + std::to_string(look), {look, VILLAGER_SPEED[look]},
        [controller](engine::GameObject& o, const Values& v) {
            o.Add<engine::Rigidbody>().SetKinematic(true);
            AddSprite(o, Sprite("villager/" + std::to_string(v.look) + "/walk/0"), ORDER_UNIT - 2);
            o.Add<engine::Animator>().SetController(controller);
            o.Add<FarmerController>().speed = v.speed;
        });
}

std::shared_ptr<engine::Template> HealerTemplate() {
    struct Values {
        float heal = 0.68f, healRate = 1, speed = 1;
    };
    auto controller = HealerAnimations();
    return engine::MakeRecipe<Values>("Healer", {}, [controller](engine::GameObject& o, const Values& v) {
        AddSprite(o, Sprite("healer/idle/0"), ORDER_UNIT - 1);
        o.Add<engine::Animator>().SetController(controller);
        o.Add<engine::AudioSource>();
        auto& healer = o.Add<HealerController>();
        healer.heal = v.heal;
        healer.healRate = v.healRate;
        healer.speed = v.speed;
        healer.sounds = {Sound("cast"), Sound("prize"), Sound("built")};
    });
}

// The slot's parts with a shadow per level: none for the bare plot, then `shadowPerLevel` (1 up).
BuildingParts Parts(engine::Scene& scene, const std::string& name, float x, float width, float signY,
                    const std::vector<const char*>& shadowPerLevel) {
    BuildingParts parts =
        BuildBuildingParts(scene, name, x, width, signY, int(shadowPerLevel.size()), shadowPerLevel.back());
    for (size_t lvl = 1; lvl <= shadowPerLevel.size(); ++lvl)
        if (auto* sr = parts.shadows->shadows[lvl]->TryGet<engine::SpriteRenderer>())
            sr->sprite = Sprite(std::string("shadow/") + shadowPerLevel[lvl - 1]);
    return parts;
}

void BuildIncomeBuildings(engine::Scene& scene, GAMEController& gc, const std::shared_ptr<engine::Template>& scaffold) {
    const engine::AudioClip* done = Sound("income_built");

    const BuildingParts millParts = Parts(scene, "Mill", MILL_X, 2.2f, 5.2f, {"medium", "medium", "large"});
    auto& mill = millParts.object->Add<MillController>();
    WireBuilding(mill, millParts, gc, scaffold);
    mill.sounds.push_back(done);
    mill.millSprites = {Sprite("slot/mill"), Sprite("mill/1"), Sprite("mill/2"), Sprite("mill/3")};
    millParts.sprite->sprite = mill.millSprites[0];
    auto& fan = scene.CreateObject("MillSails", millParts.object);
    fan.SetLocalPosition({0, MILL_HUB[1], -0.1f});
    AddLoopingAnimation(fan, "mill/sails/spin", ORDER_BUILDING + 1);
    fan.SetActive(false);
    mill.fan = &fan;
    mill.fanHeights.assign(std::begin(MILL_HUB), std::end(MILL_HUB));
    gc.mill = &mill;

    const BuildingParts woodParts = Parts(scene, "Woodcutter", WOODCUTTER_X, 2.4f, 3.4f, {"large"});
    auto& wood = woodParts.object->Add<WoodcutterController>();
    WireBuilding(wood, woodParts, gc, scaffold);
    wood.sounds.push_back(done);
    wood.wCutterSprites = {Sprite("slot/woodcutter"), Sprite("woodcutter/1")};
    woodParts.sprite->sprite = wood.wCutterSprites[0];
    gc.woodcutter = &wood;

    const BuildingParts mineParts = Parts(scene, "StoneMine", STONE_MINE_X, 2.4f, 3.4f, {"large"});
    auto& mine = mineParts.object->Add<StoneMineController>();
    WireBuilding(mine, mineParts, gc, scaffold);
    mine.sounds.push_back(done);
    mine.sMineSprites = {Sprite("slot/stonemine"), Sprite("stonemine/1")};
    mineParts.sprite->sprite = mine.sMineSprites[0];
    gc.stoneMine = &mine;
}

}  // namespace

void BuildVillage(engine::Scene& scene, GAMEController& gc) {
    auto scaffold = ScaffoldTemplate();
    const std::vector<std::shared_ptr<engine::Template>> looks = {VillagerTemplate(0), VillagerTemplate(1),
                                                                   VillagerTemplate(2)};
    for (int i = 0; i < 6; ++i) {
        const int num = i + 1;
        const BuildingParts parts = Parts(scene, "House" + std::to_string(num), HOUSE_X[i], 2.4f, 3.9f, {"medium", "large"});
        auto& house = parts.object->Add<HouseController>();
        WireBuilding(house, parts, gc, scaffold);
        house.houseNum = num;
        house.villagers = looks;
        // The two-storey house of the second level alternates with the cottage along the street.
        house.housesSprites = {Sprite("slot/house"), Sprite("house/1"), Sprite(num % 2 ? "house/3" : "house/2")};
        parts.sprite->sprite = house.housesSprites[0];
        gc.houses.push_back(&house);
    }

    const BuildingParts tentParts = Parts(scene, "HealerTent", HEALER_TENT_X, 2.6f, 3.2f, {"medium", "large", "large"});
    auto& tent = tentParts.object->Add<HealerHouseController>();
    WireBuilding(tent, tentParts, gc, scaffold);
    tent.healer = HealerTemplate();
    tent.tentSprites = {Sprite("slot/healertent"), Sprite("healertent/1"), Sprite("healertent/2"),
                        Sprite("healertent/2")};
    tentParts.sprite->sprite = tent.tentSprites[0];
    gc.healerHouse = &tent;

    BuildIncomeBuildings(scene, gc, scaffold);
}

}  // namespace game
