#include "game/scenes/ArmySetup.hpp"

#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/gfx/Text.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/allies/InfantryController.hpp"
#include "game/buildings/ArcheryController.hpp"
#include "game/buildings/BalistaFactController.hpp"
#include "game/buildings/BarracksController.hpp"
#include "game/level/GAMEController.hpp"
#include "game/scenes/Assets.hpp"
#include "game/scenes/LevelLayout.hpp"
#include "game/scenes/LevelPrefabs.hpp"

namespace game {

using namespace layout;

namespace {

// Each level is worth its price: a level-2 soldier outlasts two goblins, a level-4 knight a brute
// and a half; the summoned warrior holds a gate alone for a while. Archers stand in the line with
// their short blades until their bows come; the ballista is slow and heavy.
struct UnitKind {
    const char* art;     // the animations' prefix
    const char* attack;  // the fight animation's name
    int typeId, level;
    float health, defense, damage, speed, range, hitRate;
};
constexpr UnitKind INFANTRY[5] = {
    {"infantry/1/", "attack", 1, 1, 30, 2, 5, 1.3f, 0.7f, 0.12f},
    {"infantry/2/", "attack", 1, 2, 45, 3, 7, 1.3f, 0.7f, 0.12f},
    {"infantry/3/", "attack", 1, 3, 65, 5, 10, 1.35f, 0.75f, 0.12f},
    {"infantry/4/", "attack", 1, 4, 90, 7, 14, 1.35f, 0.75f, 0.12f},
    {"infantry/5/", "attack", 1, 5, 150, 8, 22, 1.5f, 0.85f, 0.12f},
};
constexpr UnitKind ARCHERS[3] = {
    {"archer/1/", "shoot", 2, 1, 25, 1, 4, 1.3f, 0.7f, 0.1f},
    {"archer/2/", "shoot", 2, 2, 35, 2, 6, 1.3f, 0.75f, 0.1f},
    {"ballista/", "shoot", 2, 3, 60, 4, 15, 0.8f, 0.9f, 0.2f},
};

std::vector<const engine::AudioClip*> Clips(std::initializer_list<const char*> names) {
    std::vector<const engine::AudioClip*> out;
    for (const char* n : names)
        if (const auto* c = Sound(n)) out.push_back(c);
    return out;
}

std::shared_ptr<engine::AnimatorController> UnitAnimations(const UnitKind& k) {
    const std::string base = k.art;
    const bool ballista = base == "ballista/";
    if (auto* attack = MutableClips().FindMutable(base + k.attack)) {
        attack->ClearEvents();
        attack->AddEvent(attack->keyFrame >= 0 ? attack->keyFrame : attack->FrameCount() / 2, "MakeDamage");
    }
    if (auto* death = MutableClips().FindMutable(base + "death")) {
        death->ClearEvents();
        death->AddEvent(0, "DieSound");
        if (k.level == 5) death->AddEvent(death->FrameCount() - 1, "SetVikingCnt");
    }
    auto c = std::make_shared<engine::AnimatorController>();
    for (const char* p : {"walking", "attacking", "hrt", "hurt", "upgrade"}) c->AddBool(p);
    c->AddState("Idle", Clip((base + "idle").c_str()));
    c->AddState("Walk", Clip((base + (ballista ? "roll" : "walk")).c_str()));
    c->AddState("Attack", Clip((base + k.attack).c_str())).loop = true;
    c->AddState("Hurt", Clip((base + (ballista ? "idle" : "hurt")).c_str())).loop = false;
    c->AddState("Death", Clip((base + "death").c_str())).loop = false;
    const std::string any(engine::ANY_STATE);
    c->AddTransition(any, "Death").When("hurt");
    c->AddTransition(any, "Death").When("upgrade");
    c->AddTransition(any, "Attack").When("attacking");
    c->AddTransition(any, "Hurt").When("hrt");
    c->AddTransition("Hurt", "Idle").When("hrt", false).AfterExitTime(1);
    c->AddTransition("Idle", "Walk").When("walking");
    c->AddTransition("Walk", "Idle").When("walking", false);
    c->AddTransition("Attack", "Idle").When("attacking", false);
    return c;
}

std::shared_ptr<engine::Template> MakeUnit(const UnitKind& kind) {
    auto controller = UnitAnimations(kind);
    return engine::MakeRecipe<UnitKind>(
        std::string("Unit ") + kind.art, kind, [controller](engine::GameObject& o, const UnitKind& k) {
            auto& body = o.Add<engine::Rigidbody>();
            body.SetKinematic(true);
            o.Add<engine::CircleCollider>().offset = {0, 0.6f};
            auto& sr = o.Add<engine::SpriteRenderer>();
            sr.order = ORDER_UNIT;
            o.Add<engine::Animator>().SetController(controller);
            o.Add<engine::AudioSource>();
            auto& boxObj = o.GetScene().CreateObject("BoxSoldier", &o);
            boxObj.SetTag("BoxSoldier");
            auto& box = boxObj.Add<engine::BoxCollider>();
            box.size = {0.5f, 1.2f};
            box.offset = {0, 0.6f};
            auto& marker = o.GetScene().CreateObject("UpgradeArrow", &o);
            marker.SetLocalPosition({0, 1.75f, 0});
            auto& arrow = marker.Add<engine::WorldText>();
            arrow.text.assign(1, '^');  // one character: assigning the literal trips a false warning of g++ 12
            arrow.size = 0.45f;
            arrow.bold = true;
            arrow.color = {1, 0.85f, 0.25f, 1};
            marker.SetActive(false);
            auto& unit = o.Add<InfantryController>();
            unit.typeId = k.typeId;
            unit.level = k.level;
            unit.baseHealth = unit.health = unit.maxHealth = k.health;
            unit.baseDefense = unit.defense = k.defense;
            unit.baseDamage = unit.damage = k.damage;
            unit.speed = unit.rSpeed = k.speed;
            unit.range = k.range;
            unit.hitRate = k.hitRate;
            unit.upgradeArrow = &marker;
            unit.callSounds = Clips({"battle_cry", "battle_cry/2"});
            unit.dieSounds = Clips({"enemy_death"});
            unit.victorySounds = Clips({"battle_cry/2"});
            unit.fightSounds = Clips({"hit_wood", "hit_stone", "hit_wood/2"});
            unit.hurtSounds = Clips({"hit_wood", "hit_wood/2", "hit_stone"});
            unit.appearSound = Sound("cast");
        });
}

void PlaceTrainingBuilding(engine::Scene& scene, GAMEController& gc, TrainingBuilding& b, const BuildingParts& parts,
                           const std::shared_ptr<engine::Template>& scaffold) {
    WireBuilding(b, parts, gc, scaffold);
    b.aud1 = parts.audio;
    (void)scene;
}

}  // namespace

void BuildArmy(engine::Scene& scene, GAMEController& gc) {
    for (const UnitKind& k : INFANTRY) gc.soldierTypes.push_back(MakeUnit(k));
    for (const UnitKind& k : ARCHERS) gc.archerTypes.push_back(MakeUnit(k));
    auto scaffold = ScaffoldTemplate();

    // On the left of the emperor, between the houses and the throne: where the villagers are.
    BuildingParts barracksParts = BuildBuildingParts(scene, "Barracks", 53.0f, 3.0f, 4.0f, 3, "large");
    auto& barracks = barracksParts.object->Add<BarracksController>();
    PlaceTrainingBuilding(scene, gc, barracks, barracksParts, scaffold);
    barracks.soldiersPrefab = gc.soldierTypes[0];
    barracks.barracksSprites = {Sprite("slot/barracks"), Sprite("barracks/1"), Sprite("barracks/2"), Sprite("barracks/3")};
    barracksParts.sprite->sprite = barracks.barracksSprites[0];
    gc.barracks = &barracks;

    BuildingParts archeryParts = BuildBuildingParts(scene, "ArcheryRange", 59.0f, 3.0f, 3.6f, 3, "large");
    auto& archery = archeryParts.object->Add<ArcheryController>();
    PlaceTrainingBuilding(scene, gc, archery, archeryParts, scaffold);
    archery.archer = gc.archerTypes[0];
    archery.archerySprites = {Sprite("slot/archery"), Sprite("archery/1"), Sprite("archery/2"), Sprite("archery/3")};
    archeryParts.sprite->sprite = archery.archerySprites[0];
    gc.archery = &archery;

    BuildingParts factoryParts = BuildBuildingParts(scene, "BalistaFactory", 63.5f, 3.2f, 3.8f, 1, "large");
    auto& factory = factoryParts.object->Add<BalistaFactController>();
    PlaceTrainingBuilding(scene, gc, factory, factoryParts, scaffold);
    factory.balista = gc.archerTypes[2];
    factory.cFactsSprites = {Sprite("slot/balistafact"), Sprite("balistafact/1")};
    factoryParts.sprite->sprite = factory.cFactsSprites[0];
    gc.catapultFact = &factory;
}

}  // namespace game
