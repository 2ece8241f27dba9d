#include "game/scenes/BossSetup.hpp"

#include <array>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/Particles.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/enemies/EnemyBody.hpp"
#include "game/enemies/bosses/BossController.hpp"
#include "game/enemies/bosses/BossSpecials.hpp"
#include "game/scenes/Assets.hpp"
#include "game/scenes/EnemySetup.hpp"
#include "game/scenes/LevelLayout.hpp"
#include "game/scenes/LevelPrefabs.hpp"

namespace game {

using namespace layout;

namespace {

constexpr float PPU = float(art::PIXELS_PER_UNIT);
// The archer and the warlock walk at the height they are spawned at; their pictures and boxes are
// drawn that much lower, so that they stand on the ground like everyone else.
constexpr float SPAWN_Y = 1.8f;
constexpr float RAISED = SPAWN_Y - GROUND_Y;

// The bosses, with the reasons for their figures.
//
// Yardsticks (see EnemySetup.cpp and ArmySetup.cpp): a level-2 soldier has 45 hit points, defence 3
// and deals about 19 a second, a level-4 one 90, 7 and 37; a level-2 wall has 1200 hit points, a
// level-4 wall 3000, a level-5 wall 4200; an archer deals 5 to 8 a second, a tower 2 to 6, the
// hero's spear 30 a wave. The emperor's 1000 life is the kingdom's.
//
// What a boss must be: a village built as one would expect by its wave (its walls two levels up,
// four to eight soldiers of the wave's level, two to four archers, the towers at the gate) beats it,
// losing soldiers and much of a wall; a boss that reaches the emperor strikes 30 to 80 a blow, so it
// takes the kingdom in well under a minute if nobody stops it. The blow damage is the boss table's
// (fixed); what is set here is how much it takes, how fast it walks and strikes, and how far it
// reaches. A boss's blow rate times its normal damage is its damage a second against a wall.
struct BossStats {
    BossKind kind;
    float health;
    float speed;   // units a second
    float range;   // reach circle radius (range1 for the ranged bosses)
    float height, width;  // the body box
    float blows;   // attacks a second (the fight animation's rate)
    float pace;    // the speed the walk cycle is drawn for
    float damage;  // the template damage (read only by the tree and the difficulty rule)
    float hitRate; // the tree's and the necromancer's (the others' comes from the boss table)
};

constexpr std::array<BossStats, BOSS_KINDS> STATS{{
    // Wave 10, the first boss: a giant in mail with a great sword, against a village of ten waves
    // (level-1 walls, two towers, two or three archers, a soldier or two: about 10 damage a second
    // at a gate, measured in the scripted ten-wave game). 330 hit points, fifteen raiders' worth,
    // and a blow of 33 (48 heavy) that kills a level-1 soldier outright. 0.45 blows a second, about
    // 17 damage a second, would take a level-1 wall down in 47 s: the gate's archers and tower
    // bring it down at the wall in about 33 s, the wall nearly gone. It strides in at 2 units a
    // second, so that fight comes soon. At the emperor its blows take 800 of the kingdom's life in
    // a minute.
    {BossKind::Warrior, 330, 2.0f, 1.0f, 2.7f, 1.3f, 0.45f, 1.3f, 33, 0.3f},
    // Wave 20: the bandit chief, quick in walk and blow (0.26 s) but lighter. 800 (was 620: by
    // wave 20 a village has some thirty soldiers and it fell at the wall as quickly as a raider).
    {BossKind::Bandit, 800, 2.0f, 0.95f, 2.5f, 1.2f, 0.7f, 1.5f, 30, 0.26f},
    // Wave 60, the first of winter: the one-eyed giant, slow, hard to bring down. The winter bosses
    // have twice the hit points they first had (here 1500 -> 3000), as the winter's raiders are
    // hardened (EnemySetup.cpp): against a village of sixty waves the old figures fell in seconds.
    {BossKind::Cyclop, 3000, 1.3f, 1.1f, 3.3f, 1.6f, 0.6f, 1.0f, 30, 0.35f},
    // Wave 40: the death knight in black plate, the heaviest blows of summer (40/60). 1250 (was
    // 950, for the same reason as the bandit).
    {BossKind::DeathKnight, 1250, 1.5f, 1.05f, 2.9f, 1.4f, 0.55f, 1.2f, 40, 0.35f},
    // Wave 100, the last: the stone golem (50/80 and the ice, rocks on the whole village). 5200
    // (was 2600).
    {BossKind::Golem, 5200, 1.1f, 1.15f, 3.4f, 1.8f, 0.5f, 0.9f, 50, 0.35f},
    // Wave 80: the minotaur, a fast charger with heavy horns (45/70). 3800 (was 1900).
    {BossKind::Minotaur, 3800, 1.9f, 1.1f, 3.2f, 1.6f, 0.6f, 1.4f, 45, 0.35f},
    // Wave 90: the walking tree, its blows its template's 55, heals itself and those around it
    // every 7 s, and the heal (below) is what makes it a siege. 4000 (was 2000).
    {BossKind::Tree, 4000, 1.0f, 1.15f, 3.5f, 1.8f, 0.5f, 0.8f, 55, 0.4f},
    // Wave 30: the hunter with a long bow, shooting from 3.5 units (arrows of 27): it outranges the
    // soldiers, who cannot reach it; the archers behind the walls (6.5 and 7) and the towers (8 to
    // 9.5) can, so it is the wave that asks for them. 700 (was 560, as the bandit).
    {BossKind::Archer, 700, 1.6f, 3.5f, 2.6f, 1.2f, 0.65f, 1.3f, 27, 0.35f},
    // Wave 50: the warlock, strikes of 45 from 4.5 units (again for archers and towers), rises once
    // with WARLOCK_RISE_LIFE. 1100 (was 850, as the bandit).
    {BossKind::Warlock, 1100, 1.4f, 4.5f, 2.8f, 1.2f, 0.6f, 1.1f, 45, 0.35f},
    // Wave 70: the necromancer, no blows of its own; every 12.4 s (then 0.83 s longer each time) a
    // brute or an ogre of the winter out of the ground, and it is the summons that hurt, so it must
    // be reached quickly. 2600 (was 1300).
    {BossKind::Necromancer, 2600, 1.3f, 1.0f, 2.9f, 1.2f, 0.5f, 1.1f, 0, 0.4f},
}};

constexpr float WARLOCK_RISE_LIFE = 425;
constexpr float TREE_HEAL = 70;  // hit points per heal, every 7 s: 10 a second, to itself and each beside it
constexpr float TREE_HEAL_RADIUS = 6.5f;
constexpr int GOLEM_ROCKS = 3;
constexpr float ROCK_DAMAGE = 35, ICE_DAMAGE = 40, BOSS_ARROW_DAMAGE = 27, VOLLEY_DAMAGE = 18, BLAST_DAMAGE = 60;

const char* const ART[BOSS_KINDS] = {"warrior", "bandit",   "cyclop", "deathknight", "golem",
                                     "minotaur", "tree", "archer", "warlock", "necromancer"};

std::vector<const engine::AudioClip*> Clips(std::initializer_list<const char*> names) {
    std::vector<const engine::AudioClip*> out;
    for (const char* n : names)
        if (const auto* c = Sound(n)) out.push_back(c);
    return out;
}

bool Ranged(BossKind k) { return k == BossKind::Archer || k == BossKind::Warlock; }

// A clip made here from frames of the art: the short stance before each attack (which chooses it)
// and the warlock's rising (its death backwards).
const engine::AnimationClip* MadeClip(const std::string& name, const engine::AnimationClip* from, bool reversed,
                                      int frames, float fps) {
    if (engine::AnimationClip* known = MutableClips().FindMutable(name)) return known;
    if (!from || from->frames.empty()) return nullptr;
    engine::AnimationClip c;
    c.name = name;
    c.fps = fps;
    c.loop = false;
    if (reversed)
        for (auto it = from->frames.rbegin(); it != from->frames.rend(); ++it) c.frames.push_back(*it);
    else
        for (int i = 0; i < frames && i < from->FrameCount(); ++i) c.frames.push_back(from->frames[size_t(i)]);
    return &MutableClips().Add(std::move(c));
}

engine::AnimationClip* Events(const std::string& name) {
    engine::AnimationClip* c = MutableClips().FindMutable(name);
    if (c) c->ClearEvents();
    return c;
}

int KeyOf(const engine::AnimationClip& c) { return c.keyFrame >= 0 ? c.keyFrame : c.FrameCount() / 2; }

float RateFor(const engine::AnimationClip* clip, float perSecond) {
    const double len = clip ? clip->Length() : 0;
    return len > 0 ? float(perSecond * len) : 1;
}

// The fight: a short stance that chooses the attack (PerformAttack), then the chosen attack once,
// then the stance again while the fight lasts.
void AddFight(engine::AnimatorController& c, const std::string& base, const BossStats& s) {
    const engine::AnimationClip* a1 = Clip(base + "attack1");
    const engine::AnimationClip* a2 = Clip(base + "attack2");
    c.AddState("Ready", MadeClip(base + "ready", a1, false, 1, 8));
    c.AddState("Attack1", a1, RateFor(a1, s.blows)).loop = false;
    c.AddState("Attack2", a2, RateFor(a2, s.blows * 0.8f)).loop = false;
    for (const char* from : {"Walk", "Stand"}) c.AddTransition(from, "Ready").When("hit");
    c.AddTransition("Ready", "Attack1").When("hit").When("attack1").AfterExitTime(1);
    c.AddTransition("Ready", "Attack2").When("hit").When("attack2").AfterExitTime(1);
    for (const char* from : {"Ready", "Attack1", "Attack2"}) {
        c.AddTransition(from, "Walk").When("hit", false).When("moving");
        c.AddTransition(from, "Stand").When("hit", false).When("moving", false);
    }
    c.AddTransition("Attack1", "Ready").When("hit").AfterExitTime(1);
    c.AddTransition("Attack2", "Ready").When("hit").AfterExitTime(1);
}

std::shared_ptr<engine::AnimatorController> BossAnimations(const BossStats& s) {
    const std::string base = std::string("boss/") + ART[int(s.kind)] + "/";
    const bool ranged = Ranged(s.kind);
    // The animation events: blows, shots, flashes, the coin.
    if (auto* death = Events(base + "death")) death->AddEvent(KeyOf(*death), "DropCoin");
    if (auto* a1 = Events(base + "attack1")) {
        if (ranged) a1->AddEvent(0, "ShootArrow", 1);
        else if (s.kind != BossKind::Necromancer) a1->AddEvent(KeyOf(*a1), "MakeDamage");
        if (s.kind == BossKind::Golem || s.kind == BossKind::Minotaur || s.kind == BossKind::Tree)
            a1->AddEvent(KeyOf(*a1), "ShowFireEffect");
    }
    if (auto* a2 = Events(base + "attack2")) {
        if (ranged) a2->AddEvent(0, "ShootArrow", 2);
        else if (s.kind == BossKind::Tree) a2->AddEvent(KeyOf(*a2), "HealMagic");
        else if (s.kind != BossKind::Necromancer) a2->AddEvent(KeyOf(*a2), "MakeDamage");
        if (s.kind == BossKind::Golem || s.kind == BossKind::Minotaur) a2->AddEvent(KeyOf(*a2), "ShowFireEffect");
    }
    if (MadeClip(base + "ready", Clip(base + "attack1"), false, 1, 8))
        if (auto* ready = Events(base + "ready")) ready->AddEvent(0, "PerformAttack");

    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool("moving", true);
    c->AddBool("hit");
    c->AddBool("hurt");
    c->AddBool("attack1");
    c->AddBool("attack2");
    c->AddBool("flinch");
    const engine::AnimationClip* walk = Clip(base + "walk");
    c->AddState("Walk", walk, s.speed / s.pace);
    c->AddState("Stand", walk, 0);
    c->AddState("Death", Clip(base + "death")).loop = false;
    c->AddState("Flinch", Clip(base + "hurt")).loop = false;
    c->AddTransition(std::string(engine::ANY_STATE), "Death").When("hurt");
    c->AddTransition("Walk", "Flinch").When("flinch").When("hit", false);
    c->AddTransition("Flinch", "Walk").AfterExitTime(1);
    c->AddTransition("Walk", "Stand").When("moving", false);
    c->AddTransition("Stand", "Walk").When("moving").When("hit", false);
    if (s.kind == BossKind::Tree) {
        // The tree fights with "attack1" (one blow a pass) and heals with "attack2".
        const engine::AnimationClip* a1 = Clip(base + "attack1");
        c->AddState("Attack1", a1, RateFor(a1, s.blows));
        c->AddState("Heal", Clip(base + "attack2")).loop = false;
        c->AddTransition(std::string(engine::ANY_STATE), "Heal").When("attack2").When("hurt", false);
        for (const char* from : {"Walk", "Stand"}) c->AddTransition(from, "Attack1").When("attack1");
        c->AddTransition("Heal", "Attack1").When("attack2", false).When("attack1");
        c->AddTransition("Heal", "Walk").When("attack2", false).When("moving");
        c->AddTransition("Heal", "Stand").When("attack2", false).When("moving", false);
        c->AddTransition("Attack1", "Walk").When("attack1", false).When("moving");
        c->AddTransition("Attack1", "Stand").When("attack1", false).When("moving", false);
    } else if (s.kind == BossKind::Necromancer) {
        c->AddBool("cast1");
        c->AddBool("cast2");
        c->AddState("Cast1", Clip(base + "attack1"));
        c->AddState("Cast2", Clip(base + "attack2"));
        c->AddTransition(std::string(engine::ANY_STATE), "Cast1").When("cast1").When("hurt", false);
        c->AddTransition(std::string(engine::ANY_STATE), "Cast2").When("cast2").When("hurt", false);
        for (const char* from : {"Cast1", "Cast2"}) {
            c->AddTransition(from, "Walk").When("cast1", false).When("cast2", false).When("moving");
            c->AddTransition(from, "Stand").When("cast1", false).When("cast2", false).When("moving", false);
        }
    } else {
        AddFight(*c, base, s);
    }
    if (s.kind == BossKind::Warlock) {
        // Lying dead, it rises when "hurt" is cleared; the rising gives it its second life.
        const engine::AnimationClip* rise = MadeClip(base + "rise", Clip(base + "death"), true, 0, 5);
        if (auto* r = Events(base + "rise")) r->AddEvent(r->FrameCount() - 1, "GainLife", WARLOCK_RISE_LIFE);
        c->AddState("Rise", rise).loop = false;
        c->AddTransition("Death", "Rise").When("hurt", false);
        c->AddTransition("Rise", "Walk").AfterExitTime(1);
    }
    return c;
}

engine::ParticleSystem& Blood(engine::GameObject& o, engine::Color color) {
    auto& blood = o.Add<engine::ParticleSystem>();
    blood.Stop();
    blood.emissionRate = 0;
    blood.lifetimeMin = 0.4f;
    blood.lifetimeMax = 0.9f;
    blood.speedMin = 1.5f;
    blood.speedMax = 3.5f;
    blood.direction = 90;
    blood.spread = 140;
    blood.gravity = {0, -9};
    blood.startSizeMin = 0.07f;
    blood.startSizeMax = 0.13f;
    blood.startColor = color;
    blood.endColor = {color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 0};
    blood.order = ORDER_FX;
    return blood;
}

// A child that hears its own contacts: its own kinematic body keeps them from the boss.
engine::GameObject& OwnContacts(engine::Scene& scene, const char* name, engine::GameObject& parent) {
    auto& o = scene.CreateObject(name, &parent);
    o.Add<engine::Rigidbody>().SetKinematic(true);
    return o;
}

engine::GameObject& Effect(engine::Scene& scene, const char* name, engine::GameObject& parent, const char* clip,
                           engine::Vec3 at, int order) {
    auto& o = scene.CreateObject(name, &parent);
    o.SetLocalPosition(at);
    AddLoopingAnimation(o, clip, order);
    o.SetActive(false);
    return o;
}

void BuildHealthBar(engine::Scene& scene, engine::GameObject& boss, float height) {
    constexpr float BAR_WIDTH = 1.8f;
    const engine::SpriteFrame* fillSprite = Sprite("hud/bar/fill");
    const float spriteW = fillSprite ? float(fillSprite->w) / PPU : 0.5f;
    auto& bar = scene.CreateObject("BossBar", &boss);
    bar.SetLocalPosition({0, height, 0});
    auto& holder = scene.CreateObject("Holder", &bar);
    holder.SetLocalPosition({-BAR_WIDTH / 2, 0, 0});
    auto& back = scene.CreateObject("Back", &holder);
    back.SetLocalScale({BAR_WIDTH / spriteW, 1.5f});
    auto& backSr = back.Add<engine::SpriteRenderer>();
    backSr.sprite = Sprite("hud/bar/back");
    backSr.order = ORDER_BAR + 20;
    auto& fill = scene.CreateObject("Fill", &holder);
    fill.SetLocalScale({BAR_WIDTH / spriteW, 1.5f});
    auto& fillSr = fill.Add<engine::SpriteRenderer>();
    fillSr.sprite = fillSprite;
    fillSr.order = ORDER_BAR + 21;
    fillSr.color = {0.95f, 0.25f, 0.3f, 1};  // a boss's bar is red, not a wall's green
    auto& hb = bar.Add<BossHealthBar>();
    hb.holder = &holder;
    hb.fill = &fill;
    hb.fullScale = BAR_WIDTH / spriteW;
}

// --- Projectiles and areas ---------------------------------------------------------------------

struct ShotValues {
    const char* sprite;
    float damage;
    bool isRock, gravity;
    float size;
};

void AddShot(engine::GameObject& o, const ShotValues& v) {
    auto& rb = o.Add<engine::Rigidbody>();
    rb.gravityScale = v.gravity ? 1.0f : 0.0f;
    auto& box = o.Add<engine::BoxCollider>();
    box.size = {v.size, v.size * (v.isRock ? 1.0f : 0.35f)};
    auto& sr = o.Add<engine::SpriteRenderer>();
    sr.order = ORDER_PROJECTILE;
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool("hit");
    const std::string base = std::string("boss/fx/") + v.sprite;
    c->AddState("Fly", Clip(base));
    c->AddState("Hit", Clip(base + "/hit")).loop = false;
    c->AddTransition("Fly", "Hit").When("hit");
    o.Add<engine::Animator>().SetController(c);
    o.Add<engine::AudioSource>();
    auto& trail = o.Add<engine::ParticleSystem>();
    trail.emissionRate = v.isRock ? 24.0f : 10.0f;
    trail.lifetimeMin = 0.2f;
    trail.lifetimeMax = 0.45f;
    trail.speedMin = 0.1f;
    trail.speedMax = 0.4f;
    trail.spread = 180;
    trail.startSizeMin = 0.04f;
    trail.startSizeMax = v.isRock ? 0.12f : 0.05f;
    trail.startColor = v.isRock ? engine::Color{0.92f, 0.96f, 1, 0.8f} : engine::Color{0.8f, 0.75f, 0.6f, 0.5f};
    trail.endColor = {1, 1, 1, 0};
    trail.order = ORDER_FX - 1;
    auto& shot = o.Add<BossDamageObject2>();
    shot.damage = v.damage;
    shot.isRock = v.isRock;
    shot.rb = &rb;
    shot.particle = &trail;
    shot.groundY = GROUND_Y + 0.1f;
    shot.sounds = v.isRock ? Clips({"rock_impact", "rock_fall"}) : Clips({"hit_wood"});
}

std::shared_ptr<engine::Template> ShotTemplate(const char* name, ShotValues v) {
    return engine::MakeRecipe<ShotValues>(name, v, [](engine::GameObject& o, const ShotValues& sv) { AddShot(o, sv); });
}

// A damage area a boss shows and hides (the golem's ice, the warlock's blast).
BossDamageObject2& Area(engine::Scene& scene, const char* name, engine::GameObject& boss, const char* clip,
                        engine::Vec2 size, engine::Vec3 at, float damage, bool isIce) {
    auto& o = OwnContacts(scene, name, boss);
    o.SetLocalPosition(at);
    auto& box = o.Add<engine::BoxCollider>();
    box.size = size;
    box.offset = {0, size.y / 2};
    AddLoopingAnimation(o, clip, ORDER_FX);
    o.Add<engine::AudioSource>();
    auto& area = o.Add<BossDamageObject2>();
    area.damage = damage;
    area.isIce = isIce;
    area.notDestoyOnStart = true;
    area.sounds = isIce ? Clips({"ice_crack"}) : Clips({"magic_blast"});
    o.SetActive(false);
    return area;
}

// --- The bosses --------------------------------------------------------------------------------

struct BossValues {
    BossStats stats;
};

BossController& AddController(engine::GameObject& o, BossKind kind) {
    switch (kind) {
        case BossKind::Warrior: return o.Add<BossWarriorController>();
        case BossKind::Bandit: return o.Add<BossBanditController>();
        case BossKind::Cyclop: return o.Add<BossCyclopController>();
        case BossKind::DeathKnight: return o.Add<BossDeathKnightController>();
        case BossKind::Golem: return o.Add<BossGolemController>();
        case BossKind::Minotaur: return o.Add<BossMinotaurController>();
        case BossKind::Tree: return o.Add<BossTreeController>();
        case BossKind::Archer: return o.Add<BossArcherController>();
        case BossKind::Warlock: return o.Add<BossWarlockController>();
        case BossKind::Necromancer: return o.Add<BossNecromancerController>();
    }
    return o.Add<BossWarriorController>();
}

void BuildBoss(engine::GameObject& o, const BossStats& s, const std::shared_ptr<engine::AnimatorController>& anims) {
    engine::Scene& scene = o.GetScene();
    const bool ranged = Ranged(s.kind);
    const float lift = ranged ? -RAISED : 0;  // where the ground is, from the boss's position
    auto& body = o.Add<engine::Rigidbody>();
    body.SetKinematic(true);
    auto& reach = o.Add<engine::CircleCollider>();
    reach.offset = {0, lift + s.height * 0.4f};
    auto& bodyObj = scene.CreateObject("Body", &o);
    bodyObj.SetTag("Enemy");
    bodyObj.Add<engine::Rigidbody>().SetKinematic(true);
    auto& box = bodyObj.Add<engine::BoxCollider>();
    box.size = {s.width, s.height};
    box.offset = {0, lift + s.height * 0.5f};
    bodyObj.Add<EnemyBody>();
    auto& sr = o.Add<engine::SpriteRenderer>();
    sr.order = ORDER_UNIT + 2;
    o.Add<engine::Animator>().SetController(anims);
    auto& aud = o.Add<engine::AudioSource>();
    const bool green = s.kind == BossKind::Tree;
    const bool stone = s.kind == BossKind::Golem;
    Blood(o, green ? engine::Color{0.45f, 0.75f, 0.25f, 1}
                   : stone ? engine::Color{0.7f, 0.78f, 0.85f, 1} : engine::Color{0.62f, 0.08f, 0.12f, 1});
    // Over the head (the tree's crown stands higher than its body box).
    BuildHealthBar(scene, o, lift + s.height + (s.kind == BossKind::Tree ? 1.5f : 0.45f));

    BossController& b = AddController(o, s.kind);
    b.typeId = 100 + int(s.kind);
    b.health = b.maxHealth = s.health;
    b.damage = s.damage;
    b.speed = s.speed;
    b.range = s.range;
    b.range1 = s.range;
    b.hitRate = s.hitRate;
    b.YPos = GROUND_Y;
    b.coin = CoinTemplate();
    b.fightSounds = Clips({"boss_smash", "hit_stone", "boss_smash/2", "hit_wood"});
    b.victorySounds = Clips({"boss_roar", "boss_roar/2"});
    b.dieSounds = Clips({"boss_death"});
    // The last hurt clip is never chosen (all but the last), as with every boss.
    b.hurtSounds = Clips({"boss_grunt", "boss_grunt/2", "hit_wood"});
    b.arrivalSound = Sound("boss_arrival");
    (void)aud;

    switch (s.kind) {
        case BossKind::Golem: {
            auto& g = static_cast<BossGolemController&>(b);
            auto& ice = Area(scene, "Ice", o, "boss/fx/ice", {4.0f, 1.2f}, {1.6f, 0, -0.1f}, ICE_DAMAGE, true);
            g.ice = ice.Object().HandleOf(ice);
            auto& flash = Effect(scene, "SnowFlash", o, "boss/fx/snowflash", {1.3f, 1.4f, -0.2f}, ORDER_FX);
            g.snowEffect1 = flash.GetHandle();
            // The rock fall hangs high over the village; each rock is made where it is moved to.
            auto& rocksObj = scene.CreateObject("SnowRocks", &o);
            rocksObj.SetLocalPosition({0, 9.5f, 0});
            auto& rocks = rocksObj.Add<SnowRocksController>();
            rocks.count = GOLEM_ROCKS;
            rocks.tArrow = ShotTemplate("SnowRock", {"rock", ROCK_DAMAGE, true, false, 0.7f});
            g.snowRocksCont = rocksObj.HandleOf(rocks);
            break;
        }
        case BossKind::Minotaur: {
            auto& m = static_cast<BossMinotaurController&>(b);
            m.fireEffect = Effect(scene, "FireFlash", o, "boss/fx/fireflash", {1.3f, 1.2f, -0.2f}, ORDER_FX).GetHandle();
            break;
        }
        case BossKind::Tree: {
            auto& t = static_cast<BossTreeController&>(b);
            t.fireEffect = Effect(scene, "FireFlash", o, "boss/fx/fireflash", {1.4f, 1.3f, -0.2f}, ORDER_FX).GetHandle();
            auto& areaObj = OwnContacts(scene, "HealArea", o);
            areaObj.SetLocalPosition({0, 0.6f, 0});
            auto& circle = areaObj.Add<engine::CircleCollider>();
            circle.radius = TREE_HEAL_RADIUS;
            auto& ring = scene.CreateObject("Ring", &areaObj);
            ring.SetLocalPosition({0, -0.55f, 0.1f});
            AddLoopingAnimation(ring, "boss/fx/healarea", ORDER_GROUND + 2);
            auto& area = areaObj.Add<HealAreaController>();
            area.cColl = &circle;
            area.healRadius = TREE_HEAL_RADIUS;
            area.healPoints = TREE_HEAL;
            t.healArea = areaObj.HandleOf(area);
            areaObj.SetActive(false);
            auto& sparkObj = scene.CreateObject("HealSparks", &o);
            sparkObj.SetLocalPosition({0, 1.5f, 0});
            auto& sparks = sparkObj.Add<engine::ParticleSystem>();
            sparks.Stop();
            sparks.emissionRate = 0;
            sparks.emitArea = {2.5f, 1.5f};
            sparks.lifetimeMin = 0.6f;
            sparks.lifetimeMax = 1.2f;
            sparks.speedMin = 0.5f;
            sparks.speedMax = 1.2f;
            sparks.direction = 90;
            sparks.spread = 40;
            sparks.startSizeMin = 0.06f;
            sparks.startSizeMax = 0.12f;
            sparks.startColor = {0.55f, 1, 0.45f, 1};
            sparks.endColor = {0.9f, 1, 0.6f, 0};
            sparks.order = ORDER_FX;
            t.healParticle = &sparks;
            t.magicSound = Sound("heal_magic");
            break;
        }
        case BossKind::Archer: {
            auto& a = static_cast<BossArcherController&>(b);
            auto& launch = scene.CreateObject("ArrowPoint", &o);
            launch.SetLocalPosition({0.7f, lift + 1.0f, 0});
            a.arrowObj = launch.GetHandle();
            a.arrow = ShotTemplate("BossArrow", {"arrow", BOSS_ARROW_DAMAGE, false, false, 0.9f});
            // The arched shot: the same arrow under gravity (set by CreateArrowAndShoot2's speed).
            auto& volleyObj = scene.CreateObject("Volley", &o);
            volleyObj.SetLocalPosition({0, 8.0f, 0});
            auto& volley = volleyObj.Add<TrippleArrow>();
            volley.tArrow = ShotTemplate("VolleyArrow", {"arrowdown", VOLLEY_DAMAGE, false, false, 0.6f});
            a.trippleArrowObj = volleyObj.HandleOf(volley);
            a.fightSounds = Clips({"bow_shot", "bow_shot/2"});
            break;
        }
        case BossKind::Warlock: {
            auto& w = static_cast<BossWarlockController&>(b);
            w.box = bodyObj.GetHandle();
            w.riseLife = WARLOCK_RISE_LIFE;
            auto& blast = Area(scene, "Blast", o, "boss/fx/blast", {5.0f, 2.2f}, {0, lift, -0.1f}, BLAST_DAMAGE, false);
            w.bossMagicDamage = blast.Object().HandleOf(blast);
            for (int i = 0; i < 3; ++i) {
                auto& m = scene.CreateObject("Magic" + std::to_string(i), &o);
                m.SetLocalPosition({i == 2 ? -1.2f : i == 1 ? 1.2f : 0.0f, lift, -0.2f});
                auto c = std::make_shared<engine::AnimatorController>();
                c->AddInt("MagicNum");
                c->AddState("Idle", nullptr);
                c->AddState("Blast", Clip("boss/fx/magicburst"));
                c->AddState("Strike", Clip("boss/fx/magicstrike"));
                c->AddTransition(std::string(engine::ANY_STATE), "Blast").WhenInt("MagicNum", engine::ConditionMode::Equals, 1);
                c->AddTransition(std::string(engine::ANY_STATE), "Strike").WhenInt("MagicNum", engine::ConditionMode::Equals, 3);
                c->AddTransition("Blast", "Idle").WhenInt("MagicNum", engine::ConditionMode::Equals, 0);
                c->AddTransition("Strike", "Idle").WhenInt("MagicNum", engine::ConditionMode::Equals, 0);
                auto& msr = m.Add<engine::SpriteRenderer>();
                msr.order = ORDER_FX;
                m.Add<engine::Animator>().SetController(c);
                m.Add<engine::AudioSource>();
                auto& magic = m.Add<WarlockMagics>();
                magic.magicSounds = Clips({"magic_blast", "magic_strike"});
                w.magics.push_back(m.HandleOf(magic));
            }
            w.fightSounds = Clips({"cast", "cast/2"});
            break;
        }
        case BossKind::Necromancer: {
            auto& n = static_cast<BossNecromancerController&>(b);
            n.summonMagic = Effect(scene, "Summon", o, "boss/fx/summon", {1.2f, 0, -0.1f}, ORDER_FX).GetHandle();
            // A brute and an ogre come out of the ground; it comes only in winter, so they are the
            // winter kinds.
            n.summonEnemies = {EnemyTemplates(true)[1], EnemyTemplates(true)[4]};
            n.victorySounds = Clips({"summon"});
            break;
        }
        default:
            break;
    }
    o.Add<FireFloorEnemy>();
}

std::shared_ptr<engine::Template> MakeBoss(BossKind kind) {
    const BossStats& s = STATS[size_t(kind)];
    auto anims = BossAnimations(s);
    return engine::MakeRecipe<BossValues>(std::string("Boss_") + ART[int(kind)], {s},
                                          [anims](engine::GameObject& o, const BossValues& v) { BuildBoss(o, v.stats, anims); });
}

// Boss id by season; see SeasonBoss.
constexpr BossKind SUMMER[6] = {BossKind::Warrior, BossKind::Bandit, BossKind::Archer,
                                BossKind::DeathKnight, BossKind::Warlock, BossKind::Necromancer};
constexpr BossKind WINTER[6] = {BossKind::Necromancer, BossKind::Minotaur, BossKind::Tree,
                                BossKind::Golem, BossKind::Warrior, BossKind::Cyclop};

}  // namespace

const char* BossArtName(BossKind kind) { return ART[int(kind)]; }

BossKind SeasonBoss(bool winter, int bossId) {
    const int id = bossId < 0 || bossId > 5 ? 0 : bossId;
    return winter ? WINTER[id] : SUMMER[id];
}

const std::shared_ptr<engine::Template>& BossTemplate(BossKind kind) {
    static const std::array<std::shared_ptr<engine::Template>, BOSS_KINDS> all = [] {
        std::array<std::shared_ptr<engine::Template>, BOSS_KINDS> a;
        for (int k = 0; k < BOSS_KINDS; ++k) a[size_t(k)] = MakeBoss(BossKind(k));
        return a;
    }();
    return all[size_t(kind)];
}

std::vector<std::shared_ptr<engine::Template>> SeasonBossTemplates(bool winter) {
    std::vector<std::shared_ptr<engine::Template>> out;
    for (int id = 0; id < 6; ++id) out.push_back(BossTemplate(SeasonBoss(winter, id)));
    return out;
}

}  // namespace game
