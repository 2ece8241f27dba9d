#include "game/scenes/ArmySetup.hpp"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/gfx/Text.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/allies/ArcherController.hpp"
#include "game/allies/Arrow.hpp"
#include "game/allies/InfantryController.hpp"
#include "game/buildings/ArcheryController.hpp"
#include "game/buildings/BalistaFactController.hpp"
#include "game/buildings/BarracksController.hpp"
#include "game/level/GAMEController.hpp"
#include "game/scenes/Assets.hpp"
#include "game/scenes/LevelLayout.hpp"
#include "game/scenes/LevelPrefabs.hpp"
#include "game/world/ContactLayers.hpp"

namespace game {

using namespace layout;

namespace {

// Each level is worth its price: a level-2 soldier outlasts two goblins, a level-4 knight a brute
// and a half; the summoned warrior holds a gate alone for a while.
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

// The projectiles. An arrow stops in the first enemy it meets; a bolt goes through three. Both fly
// level at the height they leave the bow, fast enough that a raider (2.5 units a second) walks less
// than a body's width while an arrow crosses an archer's whole range.
const ArrowValues ARROW{"arrow", 0, 12, 0, 7, 0.6f, "hit_wood"};
const ArrowValues BOLT{"bolt", 0, 14, 1003, 7, 0.9f, "hit_stone"};

// Archers and the ballista. The yardsticks: a raider has 22 hit points and walks 2.5 units a second;
// a level-1 soldier kills it in under two seconds. An archer looses one arrow a second (its shooting
// animation is a second long): a level-1 archer needs five arrows for a raider, so one archer
// thins a wave and two with a soldier in front of the wall hold it; a raider that crosses its
// 6.5 units of range unhindered takes two or three arrows on the way. It costs 3 gold and a
// villager against a soldier's 2, and stands back where raiders seldom reach it: few hit points,
// no armour to speak of. The level-2 longbowman (3 gold more) hits nearly twice as hard from a little
// further. The ballista (6 gold, two at most) is a slow siege engine: a bolt of 18 every 1.2 s
// through up to three enemies in a row, from 9 units out, from posts well inside the outer walls.
struct ArcherKind {
    const char* art;
    int level;
    float health, defense, damage, speed, range;
    const ArrowValues* arrow;
    engine::Vec2 launch;  // the launch point, from the unit's position (facing right)
};
const ArcherKind ARCHERS[3] = {
    {"archer/1/", 1, 25, 1, 5, 1.3f, 6.5f, &ARROW, {0.35f, 0.8f}},
    {"archer/2/", 2, 35, 2, 8, 1.3f, 7.0f, &ARROW, {0.4f, 0.82f}},
    // Made at the factory 1.72 above its foot line (see BalistaFactController); the machine hangs
    // below that point, its bolt groove at about 0.77 above the ground.
    {"ballista/", 3, 60, 4, 18, 1.2f, 9.0f, &BOLT, {1.25f, -0.2f}},
};
constexpr float BALLISTA_RAISE = 0.94f;  // how far above its foot line a ballista's position lies

std::vector<const engine::AudioClip*> Clips(std::initializer_list<const char*> names) {
    std::vector<const engine::AudioClip*> out;
    for (const char* n : names)
        if (const auto* c = Sound(n)) out.push_back(c);
    return out;
}

}  // namespace

std::shared_ptr<ArrowTemplate> MakeArrowTemplate(const ArrowValues& values) {
    return engine::MakeRecipe<ArrowValues>(
        std::string("Projectile ") + values.name, values, [](engine::GameObject& o, const ArrowValues& v) {
            o.SetTag("Arrow");
            auto& body = o.Add<engine::Rigidbody>();
            body.SetKinematic(true);
            auto& box = o.Add<engine::BoxCollider>();
            box.size = {v.length, 0.12f};
            PutOnLayer(box, ContactLayer::Projectile);
            auto& sr = o.Add<engine::SpriteRenderer>();
            sr.sprite = Sprite(std::string("weapon/") + v.name);
            sr.order = ORDER_PROJECTILE;
            sr.flipX = true;  // drawn pointing right: unmirrored it flies left, mirrored right
            o.Add<engine::AudioSource>().clip = Sound(v.hitSound);
            auto& arrow = o.Add<Arrow>();
            arrow.damage = v.damage;
            arrow.pierceEnemies = v.pierceEnemies;
            arrow.lifetime = v.lifetime;
            arrow.hasHitAnimation = false;
        });
}

namespace {

// The state machine every unit shares; `shootEvents` wire the fight clip's frames to the unit.
std::shared_ptr<engine::AnimatorController> UnitAnimations(const std::string& base, const char* attackClip,
                                                           bool ballista, int level) {
    auto c = std::make_shared<engine::AnimatorController>();
    for (const char* p : {"walking", "attacking", "hrt", "hurt", "upgrade"}) c->AddBool(p);
    c->AddState("Idle", Clip((base + "idle").c_str()));
    c->AddState("Walk", Clip((base + (ballista ? "roll" : "walk")).c_str()));
    c->AddState("Attack", Clip((base + attackClip).c_str())).loop = true;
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
    if (auto* death = MutableClips().FindMutable(base + "death")) {
        death->ClearEvents();
        death->AddEvent(0, "DieSound");
        if (level == 5) death->AddEvent(death->FrameCount() - 1, "SetVikingCnt");
    }
    return c;
}

std::shared_ptr<engine::AnimatorController> InfantryAnimations(const UnitKind& k) {
    const std::string base = k.art;
    if (auto* attack = MutableClips().FindMutable(base + k.attack)) {
        attack->ClearEvents();
        attack->AddEvent(attack->keyFrame >= 0 ? attack->keyFrame : attack->FrameCount() / 2, "MakeDamage");
    }
    return UnitAnimations(base, k.attack, false, k.level);
}

// The full draw comes a frame before the release (the clip's key frame): ShootArrow at the draw,
// and the arrow leaves 0.29 s later, while the release frame shows. The ballista's crew cranks the
// arms back on the frame after the loose, with the reload's ratchet.
std::shared_ptr<engine::AnimatorController> ArcherAnimations(const ArcherKind& k) {
    const std::string base = k.art;
    const bool ballista = k.level == 3;
    if (auto* shoot = MutableClips().FindMutable(base + "shoot")) {
        shoot->ClearEvents();
        const int release = shoot->keyFrame >= 0 ? shoot->keyFrame : shoot->FrameCount() / 2;
        shoot->AddEvent(std::max(0, release - 1), "ShootArrow");
        if (ballista) shoot->AddEvent(std::min(shoot->FrameCount() - 1, release + 1), "PlayBalistaReload");
    }
    return UnitAnimations(base, "shoot", ballista, k.level);
}

// The parts every unit has: body, range circle, picture, animation, voice, the "BoxSoldier" box
// that enemies and the hero meet, and the upgrade marker over its head. Positions are from the
// unit's position, whose foot line lies `raise` below it.
engine::GameObject& AddUnitParts(engine::GameObject& o, const std::shared_ptr<engine::AnimatorController>& controller,
                                 float raise, engine::Vec2 boxSize, bool ownBoxBody) {
    auto& body = o.Add<engine::Rigidbody>();
    body.SetKinematic(true);
    auto& range = o.Add<engine::CircleCollider>();
    range.offset = {0, 0.6f - raise};
    PutOnLayer(range, ContactLayer::UnitRange);
    auto& sr = o.Add<engine::SpriteRenderer>();
    sr.order = ORDER_UNIT;
    o.Add<engine::Animator>().SetController(controller);
    o.Add<engine::AudioSource>();
    auto& boxObj = o.GetScene().CreateObject("BoxSoldier", &o);
    boxObj.SetTag("BoxSoldier");
    // With a body of its own, what the box meets stays apart from what the range meets: an archer
    // hears its targets enter and leave its range only.
    if (ownBoxBody) boxObj.Add<engine::Rigidbody>().SetKinematic(true);
    auto& box = boxObj.Add<engine::BoxCollider>();
    box.size = boxSize;
    box.offset = {0, boxSize.y / 2 - raise};
    PutOnLayer(box, ContactLayer::UnitBox);
    auto& marker = o.GetScene().CreateObject("UpgradeArrow", &o);
    marker.SetLocalPosition({0, 1.75f - raise, 0});
    auto& arrow = marker.Add<engine::WorldText>();
    arrow.text.assign(1, '^');  // one character: assigning the literal trips a false warning of g++ 12
    arrow.size = 0.45f;
    arrow.bold = true;
    arrow.color = {1, 0.85f, 0.25f, 1};
    marker.SetActive(false);
    return marker;
}

std::shared_ptr<engine::Template> MakeUnit(const UnitKind& kind) {
    auto controller = InfantryAnimations(kind);
    return engine::MakeRecipe<UnitKind>(
        std::string("Unit ") + kind.art, kind, [controller](engine::GameObject& o, const UnitKind& k) {
            engine::GameObject& marker = AddUnitParts(o, controller, 0, {0.5f, 1.2f}, false);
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

// A wheel of the ballista: its own picture, turned by the machine as it rolls.
engine::GameObject& AddWheel(engine::GameObject& o, const char* name, engine::Vec2 at, int order, float shade) {
    auto& wheel = o.GetScene().CreateObject(name, &o);
    wheel.SetLocalPosition({at.x, at.y, 0});
    auto& sr = wheel.Add<engine::SpriteRenderer>();
    sr.sprite = Sprite("ballista/wheel");
    sr.order = order;
    sr.color = {shade, shade, shade, 1};
    return wheel;
}

std::shared_ptr<engine::Template> MakeArcher(const ArcherKind& kind) {
    auto controller = ArcherAnimations(kind);
    auto arrow = MakeArrowTemplate(*kind.arrow);
    return engine::MakeRecipe<ArcherKind>(
        std::string("Unit ") + kind.art, kind, [controller, arrow](engine::GameObject& o, const ArcherKind& k) {
            const bool ballista = k.level == 3;
            const float raise = ballista ? BALLISTA_RAISE : 0;
            engine::GameObject& marker =
                AddUnitParts(o, controller, raise, ballista ? engine::Vec2{2.2f, 1.3f} : engine::Vec2{0.5f, 1.2f}, true);
            auto& launch = o.GetScene().CreateObject("ArrowPoint", &o);
            launch.SetLocalPosition({k.launch.x, k.launch.y, 0});
            auto& unit = o.Add<ArcherController>();
            unit.typeId = 2;
            unit.level = k.level;
            unit.baseHealth = unit.health = unit.maxHealth = k.health;
            unit.baseDefense = unit.defense = k.defense;
            unit.baseDamage = unit.damage = k.damage;
            unit.speed = unit.rSpeed = k.speed;
            unit.range = k.range;
            unit.arrowObj = &launch;
            unit.arrow = arrow;
            unit.arrowSpeed = int(k.arrow->speed);
            unit.upgradeArrow = ballista ? nullptr : &marker;
            unit.callSounds = Clips({"battle_cry", "battle_cry/2"});
            unit.hurtSounds = Clips({"hit_wood", "hit_wood/2", "hit_stone"});
            if (ballista) {
                marker.SetActive(false);
                unit.shootArrow = Sound("ballista_shot");
                unit.dieSounds = Clips({"wall_collapse", "ballista_reload"});
                // The near wheel in front of the machine, the far one behind it, in its shade.
                unit.wheel1 = &AddWheel(o, "Wheel1", {0.19f, 0.34f - raise}, ORDER_UNIT + 1, 1.0f);
                unit.wheel2 = &AddWheel(o, "Wheel2", {0.38f, 0.36f - raise}, ORDER_UNIT - 1, 0.6f);
                auto& rolling = o.Add<engine::AudioSource>();
                rolling.clip = Sound("ballista_roll");
                rolling.loop = true;
                rolling.volume = 0.6f;
                unit.aud2 = &rolling;
            } else {
                unit.shootArrow = Sound("bow_shot");
                unit.dieSounds = Clips({"enemy_death"});
            }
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
    for (const ArcherKind& k : ARCHERS) gc.archerTypes.push_back(MakeArcher(k));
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
