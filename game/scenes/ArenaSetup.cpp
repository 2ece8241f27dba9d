/*
 * Builds the arena, the hero's dog and the throwing kids into a scene and leaves them wired for
 * their controllers to run. BuildArenaSide runs the three builders in turn; each creates objects,
 * adds components and hands pointers to them to a controller, and the arena is also registered in
 * the GAMEController. The dog reads gc.player and the kids gc.emperor, so both must be set before
 * the call. Animation code here also writes events into the shared clips of MutableClips, by which
 * a playing frame calls a controller's method by name, such as MakeDamage. Gladiators are not
 * placed here: the arena only receives their templates.
 */
#include "game/scenes/ArenaSetup.hpp"

#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/allies/DogController.hpp"
#include "game/allies/GladiatorController.hpp"
#include "game/allies/KidArcher.hpp"
#include "game/buildings/ArenaController.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/buildings/EmperorController.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/level/GAMEController.hpp"
#include "game/scenes/ArmySetup.hpp"
#include "game/scenes/Assets.hpp"
#include "game/scenes/LevelLayout.hpp"
#include "game/scenes/LevelPrefabs.hpp"

namespace game {

using namespace layout;

namespace {

// Between the outer and the inner wall on the western side, on the road the enemies take: the
// gladiators step out of its gate straight into the fight.
constexpr float ARENA_X = 11.34f;
constexpr float ARENA_WIDTH = 6.25f;
// Only the gate uses this height: it becomes the y of gatePos, in world coordinates.
constexpr float UNIT_Y = 0.78f;

// A gladiator is a seasoned fighter, about a level-3 foot soldier, quicker on its feet: it has a long
// march to the village's ends. Each look fights its own way.
struct GladiatorKind {
    // Prefix of the look's clips and pictures; it must end in a slash because names are appended
    // directly, as in "gladiator/1/" + "idle/0".
    const char* art;
    float health, defense, damage, speed, range, hitRate;
};
// The row order is also the order of GladiatorTemplates(), so row 0 is the look "gladiator/1/",
// which the arena's first waiting figure shows too.
constexpr GladiatorKind GLADIATORS[3] = {
    {"gladiator/1/", 80, 6, 10, 2.0f, 0.75f, 0.15f},   // heavy shield and short sword
    {"gladiator/2/", 65, 3, 12, 2.2f, 0.95f, 0.15f},   // trident and net: the longest reach
    {"gladiator/3/", 70, 4, 11, 2.1f, 0.75f, 0.1f},    // curved blade, small shield, quick
};

// Names without a sound are dropped, so the list holds no null but may be shorter than the names
// given, or empty.
std::vector<const engine::AudioClip*> Clips(std::initializer_list<const char*> names) {
    std::vector<const engine::AudioClip*> out;
    for (const char* n : names)
        if (const auto* c = Sound(n)) out.push_back(c);
    return out;
}

// Makes `call` the clip's only event, on its key frame or, when that is negative, on the middle
// one: a clip of 6 frames without a key frame fires on frame 3. Clearing first keeps a second
// setup of the same clip from firing the call twice. An unknown clip is skipped.
void OnKeyFrame(const std::string& clip, const char* call) {
    if (auto* c = MutableClips().FindMutable(clip)) {
        c->ClearEvents();
        c->AddEvent(c->keyFrame >= 0 ? c->keyFrame : c->FrameCount() / 2, call);
    }
}

// Builds the state machine for one look, after putting the events into its clips. The parameter
// names are easily confused: "hrt" plays the passing Hurt state, while "hurt" leads to Death,
// which has no transition of its own leading out.
std::shared_ptr<engine::AnimatorController> GladiatorAnimations(const std::string& base) {
    OnKeyFrame(base + "attack", "MakeDamage");
    if (auto* death = MutableClips().FindMutable(base + "death")) {
        death->ClearEvents();
        death->AddEvent(0, "DieSound");
    }
    auto c = std::make_shared<engine::AnimatorController>();
    for (const char* p : {"walking", "attacking", "hrt", "hurt"}) c->AddBool(p);
    c->AddState("Idle", Clip(base + "idle"));
    c->AddState("Walk", Clip(base + "walk"));
    // Looping repeats the MakeDamage event, one blow per round of the clip, for as long as
    // "attacking" holds the state.
    c->AddState("Attack", Clip(base + "attack")).loop = true;
    c->AddState("Hurt", Clip(base + "hurt")).loop = false;
    c->AddState("Death", Clip(base + "death")).loop = false;
    const std::string any(engine::ANY_STATE);
    c->AddTransition(any, "Death").When("hurt");
    c->AddTransition(any, "Attack").When("attacking");
    c->AddTransition(any, "Hurt").When("hrt");
    // Both conditions must hold: "hrt" is cleared and the clip has played through once, so a flag
    // cleared early does not cut the flinch short.
    c->AddTransition("Hurt", "Idle").When("hrt", false).AfterExitTime(1);
    c->AddTransition("Idle", "Walk").When("walking");
    c->AddTransition("Walk", "Idle").When("walking", false);
    c->AddTransition("Attack", "Idle").When("attacking", false);
    return c;
}

// The controller is made once per look, outside the recipe, and captured by it, so gladiators of
// one look share the same state graph while each gets its own Animator.
std::shared_ptr<engine::Template> MakeGladiator(const GladiatorKind& kind) {
    auto controller = GladiatorAnimations(kind.art);
    return engine::MakeRecipe<GladiatorKind>(
        std::string("Gladiator ") + kind.art, kind, [controller](engine::GameObject& o, const GladiatorKind& k) {
            o.Add<engine::Rigidbody>().SetKinematic(true);
            o.Add<engine::CircleCollider>().offset = {0, 0.6f};
            auto& sr = o.Add<engine::SpriteRenderer>();
            sr.order = ORDER_UNIT;
            sr.sprite = Sprite(std::string(k.art) + "idle/0");
            o.Add<engine::Animator>().SetController(controller);
            o.Add<engine::AudioSource>();
            auto& boxObj = o.GetScene().CreateObject("BoxSoldier", &o);
            boxObj.SetTag("BoxSoldier");
            auto& box = boxObj.Add<engine::BoxCollider>();
            box.size = {0.5f, 1.2f};
            // Half the box's height, so it spans from 0 to 1.2 above the unit's foot point.
            box.offset = {0, 0.6f};
            auto& g = o.Add<GladiatorController>();
            g.typeId = 7;
            g.level = 1;
            // Base, current and maximum health must start out equal; otherwise the gladiator would
            // appear already wounded or with a wrong base value.
            g.baseHealth = g.health = g.maxHealth = k.health;
            g.baseDefense = g.defense = k.defense;
            g.baseDamage = g.damage = k.damage;
            g.speed = g.rSpeed = k.speed;
            g.range = k.range;
            g.hitRate = k.hitRate;
            g.box = &o;
            g.dieSounds = Clips({"enemy_death"});
            g.victorySounds = Clips({"crowd_cheer"});
            g.fightSounds = Clips({"hit_stone", "hit_wood", "hit_stone/2"});
            g.hurtSounds = Clips({"hit_wood", "hit_wood/2", "hit_stone"});
            g.appearSound = Sound("battle_cry");
        });
}

engine::SpriteRenderer& AddSprite(engine::GameObject& o, const engine::SpriteFrame* frame, int order) {
    auto& sr = o.Add<engine::SpriteRenderer>();
    sr.sprite = frame;
    sr.order = order;
    return sr;
}

// The puffs hang under one parent, so the whole smoke can be reached through the single pointer
// kept in arena.smoke.
engine::GameObject& BuildSmoke(engine::Scene& scene, engine::GameObject& arena) {
    auto& smoke = scene.CreateObject("Smoke", &arena);
    smoke.SetLocalPosition({0, 0, -0.2f});
    // Puffs only, no particles: the site must not draw on the level's dice (every particle system
    // takes a number from them when it is made).
    const float puffX[4] = {-2.3f, -0.6f, 1.1f, 2.4f};
    for (int i = 0; i < 4; ++i) {
        auto& puff = scene.CreateObject("Puff" + std::to_string(i), &smoke);
        // The remainder staggers the heights: puffs 0 and 2 sit at 0.4, puffs 1 and 3 at 0.9.
        puff.SetLocalPosition({puffX[i], 0.4f + 0.5f * float(i % 2), 0});
        AddLoopingAnimation(puff, "fx/smoke", ORDER_FX - 1);
    }
    return smoke;
}

void BuildArena(engine::Scene& scene, GAMEController& gc) {
    BuildingParts parts = BuildBuildingParts(scene, "Arena", ARENA_X, ARENA_WIDTH, 4.5f, 3, "xlarge");
    auto& arena = parts.object->Add<ArenaController>();
    WireBuilding(arena, parts, gc, ScaffoldTemplate());
    for (int s = 0; s <= 4; ++s) arena.buildSprites.push_back(Sprite("arena/" + std::to_string(s)));
    // These pictures are numbered from 1 but stored from 0: "arena/open/1" is arenaSprites[0].
    // buildSprites above starts at "arena/0", so there number and index agree.
    for (int l = 1; l <= 3; ++l) arena.arenaSprites.push_back(Sprite("arena/open/" + std::to_string(l)));
    parts.sprite->sprite = arena.buildSprites[0];
    arena.smoke = &BuildSmoke(scene, *parts.object);

    auto& rock = scene.CreateObject("ArenaRock", parts.object);
    // Local to the building: 6.25 / 2 - 0.2 puts the rock 2.925 to the right of its origin.
    rock.SetLocalPosition({ARENA_WIDTH / 2 - 0.2f, -0.05f, -0.3f});
    arena.arenaRockSR = &AddSprite(rock, Sprite("arena/rock"), ORDER_BUILDING + 1);
    arena.arenaRock = &rock;

    // The crowd's cheer over the stands while gladiators come out.
    auto& cheer = scene.CreateObject("Cheer", parts.object);
    cheer.SetLocalPosition({0, 0, -0.1f});
    // No picture is given here; the frames come from the crowd clips through the Animator below.
    AddSprite(cheer, nullptr, ORDER_BUILDING);
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool("createGladiator");
    c->AddState("Quiet", Clip("arena/crowd/idle"));
    c->AddState("Cheer", Clip("arena/crowd/cheer"));
    c->AddTransition("Quiet", "Cheer").When("createGladiator");
    c->AddTransition("Cheer", "Quiet").When("createGladiator", false);
    auto& anim = cheer.Add<engine::Animator>();
    anim.SetController(c);
    anim.keepStateOnDisable = true;
    arena.anim = &anim;
    arena.stands = &cheer;

    // The fighters of this wave, waiting at the foot of the stands.
    const float farX[3] = {-1.0f, -1.6f, -0.4f};
    for (int i = 0; i < 3; ++i) {
        auto& far = scene.CreateObject("GladiatorFar" + std::to_string(i + 1), parts.object);
        far.SetLocalPosition({farX[i], 0.05f, -0.15f});
        // A negative x scale mirrors the second figure, so it faces the other way from its
        // neighbours; all three stand at 0.6 of full size.
        far.SetLocalScale({i == 1 ? -0.6f : 0.6f, 0.6f});
        AddLoopingAnimation(far, ("gladiator/" + std::to_string(i + 1) + "/idle").c_str(), ORDER_BUILDING + 1);
        if (auto* sr = far.TryGet<engine::SpriteRenderer>()) sr->color = {0.8f, 0.8f, 0.85f, 1};
        // Hidden from the start; the pointer kept below is how the arena can show it later. Index
        // i holds look i + 1, matching gladPrefabs.
        far.SetActive(false);
        arena.gladiatorsFar.push_back(&far);
    }

    // Two sources sit on the same object, so the battle cry and the crowd have a clip each; they
    // are told apart by the pointers aud1 and crowd, not by a lookup of the component type.
    auto& gate = parts.object->Add<engine::AudioSource>();
    gate.clip = Sound("battle_cry");
    arena.aud1 = &gate;
    auto& crowd = parts.object->Add<engine::AudioSource>();
    crowd.clip = Sound("crowd_cheer");
    arena.crowd = &crowd;
    arena.gladPrefabs = GladiatorTemplates();
    arena.gatePos = {ARENA_X, UNIT_Y, 0};
    gc.arena = &arena;
}

// The guards keep the any-state moves apart: "die" shuts out Bite and Run, and "attack" shuts out
// Run. With "run" and "attack" both set, only Bite qualifies. Clearing "die" does not lead
// straight back to Idle: the dog goes through Revive, which must play to its end.
std::shared_ptr<engine::AnimatorController> DogAnimations() {
    OnKeyFrame("dog/bite", "MakeDamage");
    auto c = std::make_shared<engine::AnimatorController>();
    for (const char* p : {"walk", "run", "attack", "idle1", "idle2", "die"}) c->AddBool(p);
    c->AddState("Idle", Clip("dog/idle"));
    c->AddState("Sit", Clip("dog/sit"));
    c->AddState("Walk", Clip("dog/walk"));
    c->AddState("Run", Clip("dog/run"));
    c->AddState("Bite", Clip("dog/bite")).loop = true;
    c->AddState("Death", Clip("dog/death")).loop = false;
    c->AddState("Revive", Clip("dog/revive")).loop = false;
    const std::string any(engine::ANY_STATE);
    c->AddTransition(any, "Death").When("die");
    c->AddTransition("Death", "Revive").When("die", false);
    c->AddTransition("Revive", "Idle").AfterExitTime(1);
    c->AddTransition(any, "Bite").When("attack").When("die", false);
    c->AddTransition("Bite", "Idle").When("attack", false);
    c->AddTransition(any, "Run").When("run").When("attack", false).When("die", false);
    c->AddTransition("Run", "Idle").When("run", false);
    c->AddTransition("Idle", "Walk").When("walk");
    c->AddTransition("Sit", "Walk").When("walk");
    c->AddTransition("Walk", "Idle").When("walk", false);
    c->AddTransition("Idle", "Sit").When("idle2");
    c->AddTransition("Sit", "Idle").When("idle2", false);
    return c;
}

void BuildDog(engine::Scene& scene, GAMEController& gc) {
    auto& o = scene.CreateObject("Dog");
    // Without a hero the dog starts from the hero's usual starting place. Either way it stands 1.5
    // to the left: a hero at 50 gives 48.5.
    const float heroX = gc.player ? gc.player->Object().Position().x : HERO_START_X;
    o.SetPosition(engine::Vec3{heroX - 1.5f, DogController::GROUND_Y, 0.5f});
    o.Add<engine::Rigidbody>().SetKinematic(true);
    auto& sr = AddSprite(o, Sprite("dog/idle/0"), ORDER_UNIT + 2);
    o.Add<engine::Animator>().SetController(DogAnimations());
    auto& aud = o.Add<engine::AudioSource>();
    auto& radar = scene.CreateObject("radar", &o);
    radar.Add<engine::CircleCollider>().offset = {0, 0.3f};
    auto& boxObj = scene.CreateObject("BoxDog", &o);
    boxObj.SetTag("BoxDog");
    // A body of its own keeps what this box meets apart from what the radar circle meets, which
    // belongs to the dog's own body.
    boxObj.Add<engine::Rigidbody>().SetKinematic(true);
    auto& box = boxObj.Add<engine::BoxCollider>();
    box.size = {0.8f, 0.6f};
    box.offset = {0, 0.3f};
    auto& dog = o.Add<DogController>();
    dog.gameController = &gc;
    dog.playerPos = gc.player;
    dog.sp = &sr;
    dog.aud1 = &aud;
    dog.radar = &radar;
    dog.boxDog = &boxObj;
    // The order matters, since the entries carry no names. Unlike Clips(), this list does not drop
    // a missing sound, so the later ones keep their places.
    dog.sounds = {Sound("bark"), Sound("bite"), Sound("whimper"), Sound("dog_hurt")};
}

void BuildKidArchers(engine::Scene& scene, GAMEController& gc) {
    EmperorController* emperor = gc.emperor;
    // The kids are objects the emperor already owns in his list; without him there is nobody to
    // equip, and the arena and dog stay as built.
    if (!emperor) return;
    OnKeyFrame("kid/throw", "ShootArrow");
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool("attack");
    c->AddState("Idle", Clip("kid/idle"));
    c->AddState("Throw", Clip("kid/throw")).loop = true;
    c->AddTransition("Idle", "Throw").When("attack");
    c->AddTransition("Throw", "Idle").When("attack", false);
    // The 0 for piercing is the same as the archers' arrow has, so a rock stops at the first enemy
    // it meets.
    const ArrowValues rockValues{"rock", 1.0f, KidArcher::ROCK_SPEED, 0, KidArcher::ROCK_LIFETIME, 0.2f, "hit_stone"};
    auto rock = MakeArrowTemplate(rockValues);
    for (engine::GameObject* kid : emperor->kids) {
        if (!kid) continue;
        if (auto* a = kid->TryGet<engine::Animator>()) a->SetController(c);
        kid->Add<engine::Rigidbody>().SetKinematic(true);
        kid->Add<engine::CircleCollider>().offset = {0, 0.6f};
        auto& aud = kid->Add<engine::AudioSource>();
        aud.clip = Sound("rock_throw");
        auto& launch = scene.CreateObject("RockPoint", kid);
        // Scaled along with the kid: at three-quarter size the rock leaves about 0.26 to the side
        // and 0.79 up.
        launch.SetLocalPosition({0.35f, 1.05f, 0});
        auto& k = kid->Add<KidArcher>();
        k.arrowObj = &launch;
        k.rock = rock;
        k.range = 9;  // the kids stand at three-quarter size: 6.75 units
        k.aud1 = &aud;
    }
}

}  // namespace

// The templates are built on the first call and kept for the rest of the program; later calls
// return a new vector sharing the same templates. The clips must therefore be loaded before the
// first call, because the controllers look them up then and are not rebuilt.
std::vector<std::shared_ptr<engine::Template>> GladiatorTemplates() {
    static const std::vector<std::shared_ptr<engine::Template>> all = [] {
        std::vector<std::shared_ptr<engine::Template>> v;
        for (const GladiatorKind& k : GLADIATORS) v.push_back(MakeGladiator(k));
        return v;
    }();
    return all;
}

void BuildArenaSide(engine::Scene& scene, GAMEController& gc) {
    BuildArena(scene, gc);
    BuildDog(scene, gc);
    BuildKidArchers(scene, gc);
}

}  // namespace game
