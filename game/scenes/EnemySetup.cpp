#include "game/scenes/EnemySetup.hpp"

#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/Particles.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/gfx/Text.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/buildings/EmperorController.hpp"
#include "game/enemies/EnemyBody.hpp"
#include "game/enemies/EnemyController.hpp"
#include "game/level/GAMEController.hpp"
#include "game/scenes/Assets.hpp"
#include "game/scenes/BossSetup.hpp"
#include "game/scenes/LevelLayout.hpp"
#include "game/scenes/LevelPrefabs.hpp"
#include "game/world/ContactLayers.hpp"

namespace game {

using namespace layout;

namespace {

// The six kinds, derived from the wave schedule. The kinds first appear at waves 1 (type 0), 2 (5),
// 4 (1), 8 (2), 23 (3) and 26 (4), and the schedule brings 968, 73, 449, 187, 151 and 77 of them:
// in that order of arrival each kind is a step harder than the one before, so the early waves are
// raiders and skirmishers and the heavy kinds come when the kingdom has walls of stone, trained
// soldiers and upgrades.
//
// The yardsticks: a level-1 soldier has 30 hit points, defence 2 and strikes 5 about three times a
// second; a level-4 one 90, 7 and 14. A level-1 wall has 800 hit points, a level-5 wall 4200. The
// hero throws one spear of 30 a wave. The emperor's 1000 life is what an undefended village loses.
// "Threat" below is hit points times damage a second against a level-1 soldier (after its defence).
//
// Walking speeds bring a wave's first enemies from the spawners, just off-screen beyond the outer
// walls, to an inner wall (about 85 units) in 29 s (skirmishers) to 36 s (raiders), and to an
// outer wall in a few seconds; the slow ogre needs about 55 s, but always comes with quicker kinds.
// `pace` is the speed the walk cycle is drawn for; the cycle plays at speed / pace, so feet do not
// slide. Blows: the attack animation loops at `blows` a second; `hitRate` (from the start of a blow
// to its damage) stays well inside one blow.
//
// Reach and body: an enemy stops at a soldier when its reach circle meets the soldier's box (half
// width 0.25); the soldier engages when its range (0.7 at level 1) meets the enemy's body box. So
// reach + 0.25 must stay below 0.7 + half the body's width, or the kind would strike soldiers
// that cannot strike back.
struct EnemyKind {
    const char* tag;
    float health, damage, blows, speed, range, hitRate, height, width, pace;
};
constexpr EnemyKind KINDS[6] = {
    // 0, goblin raider with a club: the bulk of every wave. One level-1 soldier kills it in under two
    // seconds for a few hit points (threat 2.4 x 22 = 53); left alone at the emperor it takes the
    // kingdom's 1000 in about 3.5 minutes, so a village that does nothing falls in the first wave.
    {"Enemy", 22, 4, 1.2f, 2.5f, 0.55f, 0.15f, 1.1f, 0.5f, 1.3f},
    // 1, brute with an axe (from wave 4, the second most common): twice a raider's hit points and
    // nearly twice its blow; one level-1 soldier beats one brute with a third of its life left
    // (threat 5.5 x 48 = 264): from wave 4 on, a gate wants more soldiers, or better ones.
    {"Enemy", 48, 7, 1.1f, 2.2f, 0.6f, 0.2f, 1.3f, 0.6f, 1.1f},
    // 2, hooded archer (from wave 8): hits hard, a little further out than the others, but is
    // lightly clad (threat 8 x 40 = 320); by wave 8 a village has level-2 soldiers for them.
    {"ArcherEnemy", 40, 10, 1.0f, 2.4f, 0.65f, 0.3f, 1.2f, 0.6f, 1.2f},
    // 3, warrior with spear and shield (from wave 23): a level-1 soldier's match three times over
    // (threat 12 x 110 = 1300); met by level-3 and level-4 soldiers and stone walls. 110 and 14
    // (were 90 and 12): it came when gates hold thirty soldiers and died at the wall like a raider.
    {"Enemy", 110, 14, 1.0f, 2.2f, 0.7f, 0.25f, 1.3f, 0.6f, 1.05f},
    // 4, ogre with a tree-trunk club (from wave 26, rare): the heaviest. Slow in walk and blow, it
    // takes a level-4 soldier down in six seconds and a level-1 wall in under a minute
    // (threat 21 x 280 = 5900); a few of them bring down a level-5 wall that goes unrepaired. 280
    // and 30 (were 220 and 26), for the same reason as the warrior.
    {"Enemy", 280, 30, 0.7f, 1.6f, 0.9f, 0.4f, 2.0f, 1.1f, 0.75f},
    // 5, skirmisher with two knives (from wave 2, rare): the light one. Fewer hit points than a
    // raider but quicker on its feet and with its blades, the first to reach a gate; a soldier kills
    // it in about a second (threat 3.2 x 18 = 58, a raider's and a little more).
    {"Enemy", 18, 4, 1.6f, 3.0f, 0.5f, 0.12f, 1.1f, 0.45f, 1.6f},
};

// The winter level (waves 60 to 100) has its own six templates: the same kinds, hardened by the
// winter (more hit points, heavier blows), because the village that meets them has had sixty waves
// to grow: some 150 soldiers, most of them at level 3 or 4 with the smithies' bonuses (defence 6 to
// 9), eight longbowmen, two ballistas and the towers. With the summer figures every winter wave
// died at the walls and the kingdom's life never moved; twice the hit points and half as much
// again in the blows still did nothing, since a raider's blow of 6 hardly gets through a
// level-4 soldier's defence. At 4.2 times the hit points and 3.5 times the blows (a raider of 92
// and 14) the soldiers at the gates fight every wave and fall in numbers; the easy kingdom (90%
// of the hit points) holds to the end, the normal and the hard ones (103% and 105%) lose some
// games after wave 75; 4.5 times cost the easy kingdom a game now and then, and six times the hit
// points took every kingdom.
// Factors on the summer values above.
struct Hardier {
    float health, damage;
};
constexpr Hardier WINTER[6] = {
    {4.2f, 3.5f}, {4.2f, 3.5f}, {4.2f, 3.5f}, {4.2f, 3.5f}, {4.2f, 3.5f}, {4.2f, 3.5f},
};

std::vector<const engine::AudioClip*> Clips(std::initializer_list<const char*> names) {
    std::vector<const engine::AudioClip*> out;
    for (const char* n : names)
        if (const auto* c = Sound(n)) out.push_back(c);
    return out;
}

std::shared_ptr<engine::AnimatorController> EnemyAnimations(int kind, const EnemyKind& k) {
    const std::string base = "enemy/" + std::to_string(kind) + "/";
    // The blow lands at the attack's hit frame; the coin falls as the body hits the ground.
    if (auto* attack = MutableClips().FindMutable(base + "attack")) {
        attack->ClearEvents();
        attack->AddEvent(attack->keyFrame >= 0 ? attack->keyFrame : attack->FrameCount() / 2, "MakeDamage");
    }
    if (auto* death = MutableClips().FindMutable(base + "death")) {
        death->ClearEvents();
        death->AddEvent(death->keyFrame >= 0 ? death->keyFrame : death->FrameCount() / 2, "DropCoin");
    }
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool("moving", true);
    c->AddBool("hit");
    c->AddBool("hurt");
    c->AddState("Walk", Clip((base + "walk").c_str()), k.speed / k.pace);
    c->AddState("Stand", Clip((base + "walk").c_str()), 0);
    // One blow a pass until the fight ends, `blows` passes a second.
    const engine::AnimationClip* attack = Clip((base + "attack").c_str());
    const double pass = attack ? attack->Length() : 0;
    c->AddState("Attack", attack, pass > 0 ? float(k.blows * pass) : 1).loop = true;
    c->AddState("Death", Clip((base + "death").c_str())).loop = false;
    c->AddTransition(std::string(engine::ANY_STATE), "Death").When("hurt");
    c->AddTransition("Walk", "Attack").When("hit");
    c->AddTransition("Stand", "Attack").When("hit");
    c->AddTransition("Walk", "Stand").When("moving", false);
    c->AddTransition("Stand", "Walk").When("moving").When("hit", false);
    c->AddTransition("Attack", "Walk").When("hit", false).When("moving");
    c->AddTransition("Attack", "Stand").When("hit", false).When("moving", false);
    return c;
}

EnemyKind Season(int kind, bool winter) {
    EnemyKind k = KINDS[kind];
    if (winter) {
        k.health *= WINTER[kind].health;
        k.damage *= WINTER[kind].damage;
    }
    return k;
}

std::shared_ptr<engine::Template> MakeEnemy(int kind, bool winter) {
    struct Values {
        int kind;
        EnemyKind stats;
    };
    const EnemyKind stats = Season(kind, winter);
    auto controller = EnemyAnimations(kind, stats);
    return engine::MakeRecipe<Values>(
        std::string(winter ? "WinterEnemy" : "Enemy") + std::to_string(kind), {kind, stats},
        [controller](engine::GameObject& o, const Values& v) {
            const EnemyKind& k = v.stats;
            // The reach circle, on the enemy itself and untagged: what it meets (soldiers, the dog,
            // walls, the emperor) the enemy fights. It shrinks to 0 between two fights.
            auto& body = o.Add<engine::Rigidbody>();
            body.SetKinematic(true);
            auto& range = o.Add<engine::CircleCollider>();
            range.offset = {0, k.height * 0.45f};
            PutOnLayer(range, ContactLayer::EnemyReach);
            // The body box, tagged with the kind: units and towers find the enemy by it, projectiles,
            // the arrow rain and the floors meet it. Its own kinematic body keeps its contacts apart
            // from the reach circle's (it moves with the enemy as a child does).
            auto& bodyObj = o.GetScene().CreateObject("Body", &o);
            bodyObj.SetTag(k.tag);
            bodyObj.Add<engine::Rigidbody>().SetKinematic(true);
            auto& box = bodyObj.Add<engine::BoxCollider>();
            box.size = {k.width, k.height};
            box.offset = {0, k.height * 0.5f};
            PutOnLayer(box, ContactLayer::EnemyBody);
            bodyObj.Add<EnemyBody>();
            auto& sr = o.Add<engine::SpriteRenderer>();
            sr.order = ORDER_UNIT + 1;
            o.Add<engine::Animator>().SetController(controller);
            o.Add<engine::AudioSource>();
            auto& blood = o.Add<engine::ParticleSystem>();
            blood.Stop();
            blood.emissionRate = 0;
            blood.lifetimeMin = 0.3f;
            blood.lifetimeMax = 0.7f;
            blood.speedMin = 1;
            blood.speedMax = 2.5f;
            blood.direction = 90;
            blood.spread = 120;
            blood.gravity = {0, -9};
            blood.startSizeMin = 0.05f;
            blood.startSizeMax = 0.09f;
            blood.startColor = {0.36f, 0.7f, 0.2f, 1};
            blood.endColor = {0.2f, 0.42f, 0.1f, 0};
            blood.order = ORDER_FX;
            auto& enemy = o.Add<EnemyController>();
            enemy.typeId = v.kind;
            enemy.health = enemy.maxHealth = k.health;
            enemy.damage = k.damage;
            enemy.speed = k.speed;
            enemy.range = k.range;
            enemy.hitRate = k.hitRate;
            enemy.YPos = GROUND_Y;
            enemy.coin = CoinTemplate();
            // Thirteen blow sounds: the last (entry 12) is the blow on the dog.
            enemy.fightSounds = Clips({"hit_wood", "hit_stone", "hit_wood/2", "hit_stone/2", "hit_wood", "hit_stone",
                                       "hit_wood/2", "hit_stone/2", "hit_wood", "hit_stone", "hit_wood/2",
                                       "hit_stone/2", "hit_wood"});
            enemy.victorySounds = Clips({"battle_cry", "battle_cry/2"});
            enemy.dieSounds = Clips({"enemy_death", "enemy_death/2"});
            enemy.hurtSounds = Clips({"hit_wood", "hit_wood/2"});
        });
}

std::shared_ptr<engine::AnimatorController> EmperorAnimations() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool("hurt");
    c->AddState("Idle", Clip("emperor/idle"));
    c->AddState("Hurt", Clip("emperor/hurt"));
    c->AddTransition(std::string(engine::ANY_STATE), "Hurt").When("hurt");
    c->AddTransition("Hurt", "Idle").When("hurt", false).AfterExitTime(1);
    return c;
}

void BuildEmperor(engine::Scene& scene, GAMEController& gc) {
    auto& throne = scene.CreateObject("Throne");
    throne.SetPosition(engine::Vec3{MIDDLE_X, GROUND_Y, 2});
    auto& canopy = throne.Add<engine::SpriteRenderer>();
    canopy.sprite = Sprite("building/throne");
    canopy.order = ORDER_BUILDING - 1;

    auto& o = scene.CreateObject("Emperor");
    o.SetTag("Emperor");
    o.SetPosition(engine::Vec3{MIDDLE_X, GROUND_Y, 1});
    auto& box = o.Add<engine::BoxCollider>();
    box.size = {1.4f, 2.0f};
    box.offset = {0, 1.0f};
    auto& sr = o.Add<engine::SpriteRenderer>();
    sr.order = ORDER_BUILDING + 1;
    o.Add<engine::Animator>().SetController(EmperorAnimations());
    auto& aud = o.Add<engine::AudioSource>();

    auto& sign = BuildSign(scene, o, 4.0f);

    auto& emperor = o.Add<EmperorController>();
    emperor.gameController = &gc;
    emperor.bSign = &sign;
    emperor.aud1 = &aud;
    emperor.spriteRenderer = &sr;
    emperor.sounds = Clips({"hit_wood", "hit_stone"});
    emperor.Kidsounds = Clips({"built"});
    gc.emperor = &emperor;  // the level controller finds it again at creation; the kid archers are wired before
    // The kid archers stand on the dais steps, hidden until bought.
    const float kidX[3] = {-0.9f, 0.9f, -1.5f};
    for (int i = 0; i < 3; ++i) {
        auto& kid = scene.CreateObject("Kid" + std::to_string(i + 1), &o);
        kid.SetLocalPosition({kidX[i], 0, -0.1f});
        kid.SetLocalScale({i == 1 ? -0.75f : 0.75f, 0.75f});
        AddLoopingAnimation(kid, "villager/2/idle", ORDER_BUILDING + 2);
        kid.SetActive(false);
        emperor.kids.push_back(&kid);
    }
}

struct FloorSpec { const char* tag; float x, width; engine::Color color, glow; };

void BuildFloor(engine::Scene& scene, const FloorSpec& f) {
    auto& o = scene.CreateObject(f.tag);
    o.SetTag(f.tag);
    o.SetPosition(engine::Vec3{f.x, GROUND_Y, 3});
    auto& box = o.Add<engine::BoxCollider>();
    box.size = {f.width, 1.0f};
    box.offset = {0, 0.5f};
    // What shows the area: a glow on the ground and motes rising from it.
    auto& motes = o.Add<engine::ParticleSystem>();
    motes.emissionRate = f.width * 6;
    motes.emitArea = {f.width / 2, 0.05f};
    motes.lifetimeMin = 0.6f;
    motes.lifetimeMax = 1.4f;
    motes.speedMin = 0.2f;
    motes.speedMax = 0.7f;
    motes.direction = 90;
    motes.spread = 30;
    motes.startSizeMin = 0.05f;
    motes.startSizeMax = 0.1f;
    motes.startColor = f.glow;
    motes.endColor = {f.glow.r, f.glow.g, f.glow.b, 0};
    motes.order = ORDER_GROUND + 1;
    auto& pool = scene.CreateObject("Ground", &o);
    auto& shade = pool.Add<engine::ParticleSystem>();
    shade.emissionRate = f.width * 10;
    shade.emitArea = {f.width / 2, 0.04f};
    shade.lifetimeMin = shade.lifetimeMax = 0.8f;
    shade.speedMin = shade.speedMax = 0;
    shade.startSizeMin = 0.12f;
    shade.startSizeMax = 0.2f;
    shade.startColor = f.color;
    shade.endColor = {f.color.r, f.color.g, f.color.b, 0};
    shade.order = ORDER_GROUND + 1;
}

}  // namespace

const std::vector<std::shared_ptr<engine::Template>>& EnemyTemplates(bool winter) {
    static const auto make = [](bool w) {
        std::vector<std::shared_ptr<engine::Template>> v;
        for (int k = 0; k < 6; ++k) v.push_back(MakeEnemy(k, w));
        return v;
    };
    static const std::vector<std::shared_ptr<engine::Template>> summer = make(false), snowy = make(true);
    return winter ? snowy : summer;
}

const std::vector<std::shared_ptr<engine::Template>>& BossTemplates(bool winter) {
    static const auto summer = SeasonBossTemplates(false), snowy = SeasonBossTemplates(true);
    return winter ? snowy : summer;
}

void BuildEnemySide(engine::Scene& scene, GAMEController& gc) {
    BuildEmperor(scene, gc);
    // Floors in the fields between the outer and the inner walls, where the enemies walk before they
    // reach an inner gate: ice slows them on the last stretch to the left inner gate (and keeps them
    // slow until they are hit), fire burns them before the right one, poison in both fields. None
    // lies at a spawner or an outer wall, so the walk to the gates keeps its length in seconds.
    const FloorSpec floors[] = {
        {"IceFloor", 20.5f, 3.0f, {0.6f, 0.85f, 1, 0.5f}, {0.85f, 0.95f, 1, 0.9f}},
        {"FireFloor", 117.0f, 3.0f, {0.9f, 0.35f, 0.1f, 0.5f}, {1, 0.75f, 0.2f, 0.9f}},
        {"PoisonFloor", 12.0f, 2.5f, {0.35f, 0.6f, 0.2f, 0.5f}, {0.6f, 0.95f, 0.3f, 0.8f}},
        {"PoisonFloor", 140.0f, 2.5f, {0.35f, 0.6f, 0.2f, 0.5f}, {0.6f, 0.95f, 0.3f, 0.8f}},
    };
    for (const FloorSpec& f : floors) BuildFloor(scene, f);
}

}  // namespace game
