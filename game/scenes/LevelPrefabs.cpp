/*
 * Assembles the level's larger objects from engine components: the camera, the hero, the parts of
 * a building and a whole wall slot, and supplies the templates for spears, coins and scaffolds.
 * The Build functions create objects in the scene at once and return references or pointers that
 * the scene owns. The template functions keep one shared recipe each, made at the first call. For
 * a building, BuildBuildingParts makes the pieces and WireBuilding then hands them to its
 * controller, while BuildWallSlot does both for a wall. Many parts start without a sprite or
 * switched off and wait for their controller.
 */
#include "game/scenes/LevelPrefabs.hpp"

#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/Camera.hpp"
#include "engine/gfx/Particles.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/gfx/Text.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/allies/Arrow.hpp"
#include "game/art/ArtLibrary.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/buildings/ObjectHealth.hpp"
#include "game/buildings/WallController.hpp"
#include "game/hero/CameraFollow.hpp"
#include "game/hero/CoinController.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/hero/Spear.hpp"
#include "game/level/GAMEController.hpp"
#include "game/scenes/Assets.hpp"
#include "game/world/ContactLayers.hpp"

namespace game {

using namespace layout;

namespace {
// A float, so that dividing a frame's pixel width by it keeps the fraction of a unit.
constexpr float PPU = float(art::PIXELS_PER_UNIT);

// A missing frame counts as 0 wide; BuildWallSlot tests for that before it divides by the width.
float WidthOf(const engine::SpriteFrame* f) { return f ? float(f->w) / PPU : 0; }

// The frame may be null, for a renderer that gets its picture later or, like the shadow of level
// 0, stays empty.
engine::SpriteRenderer& AddSprite(engine::GameObject& o, const engine::SpriteFrame* frame, int order) {
    auto& sr = o.Add<engine::SpriteRenderer>();
    sr.sprite = frame;
    sr.order = order;
    return sr;
}

// One state and no transitions, so the object stays in this clip from the start.
std::shared_ptr<engine::AnimatorController> LoopController(const char* clip) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Play", Clip(clip));
    return c;
}

// Built at the first call and then shared, so the cast clip's events are also set up just once.
std::shared_ptr<engine::AnimatorController> HeroAnimations() {
    static std::shared_ptr<engine::AnimatorController> controller = [] {
        // The casting pose stops the hero's push at its start and gives it back at its end.
        if (auto* cast = MutableClips().FindMutable("hero/cast")) {
            // Cleared first, so that the two events below are the clip's only ones whatever it
            // carried before.
            cast->ClearEvents();
            cast->AddEvent(0, "SetMaxSpeedZero2");
            cast->AddEvent(cast->FrameCount() - 1, "SetMaxSpeed2");
        }
        auto c = std::make_shared<engine::AnimatorController>();
        for (const char* p : {"moving", "attack", "callInfantry", "callArcher", "callMagic"}) c->AddBool(p);
        c->AddState("Idle", Clip("hero/idle"));
        c->AddState("Walk", Clip("hero/walk"));
        c->AddState("Throw", Clip("hero/throw"));
        c->AddState("Cast", Clip("hero/cast"));
        c->AddState("Call", Clip("hero/call"));
        // Walking is entered from Idle alone: a hero who is still moving when a throw ends passes
        // through Idle before he walks again.
        c->AddTransition("Idle", "Walk").When("moving");
        c->AddTransition("Walk", "Idle").When("moving", false);
        c->AddTransition(std::string(engine::ANY_STATE), "Cast").When("callMagic");
        c->AddTransition(std::string(engine::ANY_STATE), "Throw").When("attack");
        c->AddTransition(std::string(engine::ANY_STATE), "Call").When("callInfantry");
        c->AddTransition(std::string(engine::ANY_STATE), "Call").When("callArcher");
        // Leaving an action takes both its bool switched off and its clip played to the end. A
        // bool that is never cleared would hold the hero in the pose.
        c->AddTransition("Throw", "Idle").When("attack", false).AfterExitTime(1);
        c->AddTransition("Cast", "Idle").When("callMagic", false).AfterExitTime(1);
        // Both calls share one state, so both bools must be off before it ends.
        c->AddTransition("Call", "Idle").When("callInfantry", false).When("callArcher", false).AfterExitTime(1);
        return c;
    }();
    return controller;
}
}  // namespace

// The renderer starts empty and the animator's clip supplies its frames. It adds a renderer and an
// animator of its own, so callers give it an object that has neither.
void AddLoopingAnimation(engine::GameObject& object, const char* clip, int order) {
    AddSprite(object, nullptr, order);
    object.Add<engine::Animator>().SetController(LoopController(clip));
}

engine::GameObject& BuildCamera(engine::Scene& scene) {
    auto& cam = scene.CreateObject("Main Camera");
    cam.SetPosition(engine::Vec3{HERO_START_X, CAMERA_Y, -10});
    auto& camera = cam.Add<engine::Camera>();
    camera.background = {0.36f, 0.56f, 0.86f, 1};
    auto& follow = cam.Add<CameraFollow>();
    follow.minXAndY = {CAMERA_MIN_X, CAMERA_Y};
    cam.Add<CameraAspect>();
    // Flying coins end in this band above the view, where the gold counter is.
    auto& gain = scene.CreateObject("CoinGain", &cam);
    gain.SetTag("CoinGainObject");
    // A child of the camera, so the band travels with the view. A view 15 units wide at 16:9 is
    // about 8.4 high and ends 4.2 above its middle; the band runs from 4.8 to 6.0. It is 40 wide,
    // far past both sides of the view.
    gain.SetLocalPosition({-2, 5.4f, 0});
    auto& box = gain.Add<engine::BoxCollider>();
    box.size = {40, 1.2f};
    return cam;
}

engine::GameObject& BuildHero(engine::Scene& scene, float x) {
    auto& hero = scene.CreateObject("Hero");
    hero.SetTag("Player");
    hero.SetPosition(engine::Vec3{x, GROUND_Y, 0});
    auto& body = hero.Add<engine::Rigidbody>();
    // Nothing pulls him down, so he keeps the height of GROUND_Y set above and needs no floor,
    // unlike the coin.
    body.gravityScale = 0;
    // With a push of 100 (twice a step below top speed): full speed in five steps, about 3.4 units a
    // second when walking, and a stop within half a unit of letting go.
    body.mass = 5;
    body.linearDrag = 8;
    auto& box = hero.Add<engine::BoxCollider>();
    box.size = {0.6f, 1.4f};
    // Half the box's height, which puts its lower edge at his feet, the object's own position.
    box.offset = {0, 0.7f};
    AddSprite(hero, Sprite("hero/idle/0"), ORDER_HERO);
    hero.Add<engine::Animator>().SetController(HeroAnimations());
    hero.Add<engine::AudioSource>();
    auto& pc = hero.Add<PlayerControl>();
    // From -59 to 206, half a unit inside the view's edge when the camera stands at -52 or 199.
    pc.walkMinX = HERO_MIN_X;
    pc.walkMaxX = HERO_MAX_X;
    pc.sounds = {Sound("cast"), Sound("spear_throw"), Sound("battle_cry"), Sound("battle_cry")};

    auto& dust = scene.CreateObject("Dust", &hero);
    dust.SetLocalPosition({-0.2f, 0.05f, 0});
    auto& puffs = dust.Add<engine::ParticleSystem>();
    puffs.emissionRate = 14;
    puffs.lifetimeMin = 0.25f;
    puffs.lifetimeMax = 0.45f;
    puffs.speedMin = 0.3f;
    puffs.speedMax = 0.8f;
    puffs.direction = 120;
    puffs.spread = 50;
    puffs.startSizeMin = 0.06f;
    puffs.startSizeMax = 0.12f;
    puffs.endSizeFactor = 1.8f;
    puffs.startColor = {0.78f, 0.68f, 0.52f, 0.8f};
    puffs.endColor = {0.78f, 0.68f, 0.52f, 0};
    // Just behind the hero but still in front of the units.
    puffs.order = ORDER_HERO - 1;
    dust.SetActive(false);
    pc.dustObj = &dust;

    auto& spearPoint = scene.CreateObject("SpearPoint", &hero);
    // Relative to the hero: 0.45 to his side and, from a ground line of 0.7, at a height of 1.65.
    spearPoint.SetLocalPosition({0.45f, 0.95f, 0});
    spearPoint.Add<Spear>().bullet = SpearTemplate();
    return hero;
}

// The static pointer keeps the recipe alive to the end of the program, and all callers share it.
// The same holds for the coin and the scaffold.
std::shared_ptr<engine::Template> SpearTemplate() {
    struct SpearValues { float damage = 30; };
    static auto recipe = engine::MakeRecipe<SpearValues>("Spear", {}, [](engine::GameObject& o, const SpearValues& v) {
        o.SetTag("Arrow");
        auto& body = o.Add<engine::Rigidbody>();
        // Kinematic, so forces and gravity do not move the spear; its motion has to be set by
        // code.
        body.SetKinematic(true);
        auto& box = o.Add<engine::BoxCollider>();
        box.size = {1.0f, 0.15f};
        PutOnLayer(box, ContactLayer::Projectile);
        auto& sr = AddSprite(o, Sprite("hero/spear"), ORDER_PROJECTILE);
        sr.flipX = true;  // points left until the thrower mirrors it
        o.Add<engine::AudioSource>().clip = Sound("hit_wood");
        auto& arrow = o.Add<Arrow>();
        arrow.isSpear = true;
        arrow.damage = v.damage;
        arrow.pierceEnemies = 0;
    });
    return recipe;
}

std::shared_ptr<engine::Template> CoinTemplate() {
    struct CoinValues {};
    static auto recipe = engine::MakeRecipe<CoinValues>("Coin", {}, [](engine::GameObject& o, const CoinValues&) {
        auto& body = o.Add<engine::Rigidbody>();
        body.hasFloor = true;
        // A coin falls no further than 0.75, the same height at which BuildBuildingParts places
        // buildings. The box is raised by half its height, so it rests on that line.
        body.floorY = GROUND_Y + 0.05f;
        auto& box = o.Add<engine::BoxCollider>();
        box.size = {0.4f, 0.4f};
        box.offset = {0, 0.2f};
        PutOnLayer(box, ContactLayer::Coin);
        AddLoopingAnimation(o, "coin/spin", ORDER_PROJECTILE);
        auto& aud = o.Add<engine::AudioSource>();
        aud.clip = Sound("coin");
        o.Add<CoinController>().aud = &aud;
    });
    return recipe;
}

std::shared_ptr<engine::Template> ScaffoldTemplate() {
    struct ScaffoldValues {};
    static auto recipe = engine::MakeRecipe<ScaffoldValues>("Scaffold", {}, [](engine::GameObject& o, const ScaffoldValues&) {
        // Order 2: in front of buildings (-1) and walls (0), behind the health bars (5) and the
        // units (10).
        AddLoopingAnimation(o, "build/scaffold", ORDER_BUILDING + 2);
        auto& dust = o.Add<engine::ParticleSystem>();
        dust.emissionRate = 6;
        dust.emitArea = {0.8f, 0.1f};
        dust.lifetimeMin = 0.5f;
        dust.lifetimeMax = 1.0f;
        dust.speedMin = 0.2f;
        dust.speedMax = 0.6f;
        dust.spread = 80;
        dust.startSizeMin = 0.08f;
        dust.startSizeMax = 0.16f;
        dust.endSizeFactor = 2.5f;
        dust.startColor = {0.8f, 0.72f, 0.6f, 0.7f};
        dust.endColor = {0.8f, 0.72f, 0.6f, 0};
        dust.order = ORDER_FX;
        o.Add<engine::AudioSource>();
    });
    return recipe;
}

// The sign is a child of the building, so height counts from the building's own position and the
// sign moves with it.
BuildingsSign& BuildSign(engine::Scene& scene, engine::GameObject& building, float height) {
    auto& signObj = scene.CreateObject("Sign", &building);
    signObj.SetLocalPosition({0, height, 0});
    auto& sign = signObj.Add<BuildingsSign>();
    // The title sits on the sign's point, the second line (which may run over several) hangs below it.
    auto& t1 = scene.CreateObject("Title", &signObj).Add<engine::WorldText>();
    t1.size = 0.36f;
    t1.bold = true;
    t1.color = {1, 0.93f, 0.7f, 1};
    auto& line2 = scene.CreateObject("Title2", &signObj);
    line2.SetLocalPosition({0, -0.06f, 0});
    auto& t2 = line2.Add<engine::WorldText>();
    t2.size = 0.3f;
    t2.pivot = {0.5f, 0.0f};
    sign.title = &t1;
    sign.title2 = &t2;
    return sign;
}

// Makes the pieces common to buildings and leaves the sprite empty. The pointers in the result own
// nothing and are good as long as the scene keeps the object.
BuildingParts BuildBuildingParts(engine::Scene& scene, const std::string& name, float x, float width, float signHeight,
                                 int levels, const char* shadowSize) {
    BuildingParts parts;
    auto& o = scene.CreateObject(name);
    o.SetPosition(engine::Vec3{x, GROUND_Y + 0.05f, 4});
    parts.object = &o;
    parts.box = &o.Add<engine::BoxCollider>();
    parts.box->size = {width, 2.5f};
    parts.box->offset = {0, 1.25f};
    parts.sprite = &AddSprite(o, nullptr, ORDER_BUILDING - 1);
    parts.audio = &o.Add<engine::AudioSource>();
    auto& shadowRoot = scene.CreateObject("Shadows", &o);
    parts.shadows = &shadowRoot.Add<BuildingShadow>();
    // One shadow more than there are levels, so that the index is the level: with 3 levels the
    // list holds Shadow0 to Shadow3, and Shadow0 has no picture. All start switched off.
    for (int lvl = 0; lvl <= levels; ++lvl) {
        auto& s = scene.CreateObject("Shadow" + std::to_string(lvl), &shadowRoot);
        AddSprite(s, lvl == 0 ? nullptr : Sprite(std::string("shadow/") + shadowSize), ORDER_SHADOW);
        s.SetActive(false);
        parts.shadows->shadows.push_back(&s);
    }
    parts.sign = &BuildSign(scene, o, signHeight);
    return parts;
}

// Fills the fields from the parts made by BuildBuildingParts. It passes on neither the object nor
// the box, and sets no sprites; those are left to the caller.
void WireBuilding(Building& building, const BuildingParts& parts, GAMEController& gc,
                  std::shared_ptr<engine::Template> scaffold) {
    building.gameController = &gc;
    building.bSign = parts.sign;
    building.shadows = parts.shadows;
    building.spriteRenderer = parts.sprite;
    building.aud = parts.audio;
    building.upgradeAnim = std::move(scaffold);
    building.sounds = {Sound("hit_wood"), Sound("build"), Sound("built")};
}

WallController& BuildWallSlot(engine::Scene& scene, int index, const WallSlot& slot, GAMEController& gc,
                              std::shared_ptr<engine::Template> scaffold) {
    // Three boxes. The wall's own box is where the hero stands to build; it stays on when the wall
    // falls, so that he can still read its sign and raise it again. "Front", tagged "BuildingFront",
    // is switched off by a fall, which lets the enemies in it walk on; "FrontBox" is where they stop
    // and strike the hit points below it.
    auto& o = scene.CreateObject("Wall" + std::to_string(index + 1));
    // The second slot, 28.66 to 30.31, gives a centre of 29.485 and boxes 1.65 wide.
    o.SetPosition(engine::Vec3{slot.Center(), GROUND_Y, 1});
    auto& heroBox = o.Add<engine::BoxCollider>();
    heroBox.size = {slot.Width(), 3.0f};
    heroBox.offset = {0, 1.5f};
    auto& sr = AddSprite(o, nullptr, ORDER_BUILDING);
    auto& aud = o.Add<engine::AudioSource>();

    auto& shadowRoot = scene.CreateObject("Shadows", &o);
    auto& shadows = shadowRoot.Add<BuildingShadow>();
    // Indexed by level. The first entry is a filler, as level 0 gets no picture.
    const char* sizes[] = {"small", "small", "medium", "medium", "large", "large"};
    for (int lvl = 0; lvl <= 5; ++lvl) {
        auto& s = scene.CreateObject("Shadow" + std::to_string(lvl), &shadowRoot);
        AddSprite(s, lvl == 0 ? nullptr : Sprite(std::string("shadow/") + sizes[lvl]), ORDER_SHADOW);
        s.SetActive(false);
        shadows.shadows.push_back(&s);
    }

    auto& standing = scene.CreateObject("Front", &o);
    standing.SetTag("BuildingFront");
    auto& box = standing.Add<engine::BoxCollider>();
    box.size = {slot.Width(), 3.0f};
    box.offset = {0, 1.5f};

    auto& front = scene.CreateObject("FrontBox", &o);
    front.SetTag("BuildingFrontBox");
    auto& frontBox = front.Add<engine::BoxCollider>();
    // 0.1 wider on both sides than "Front", so an enemy from either direction touches this box
    // first.
    frontBox.size = {slot.Width() + 0.2f, 3.0f};
    frontBox.offset = {0, 1.5f};
    // The bar over the wall: a dark trough and the fill, whose x scale (0.45 at full hit points) the
    // ObjectHealth sets. The holder makes the full bar WALL_BAR_WIDTH wide and 4 pixels high.
    constexpr float WALL_BAR_WIDTH = 1.2f;
    const float barSprite = WidthOf(Sprite("hud/bar/fill"));
    auto& holder = scene.CreateObject("BarHolder", &front);
    // Half a bar to the left of the middle, so that a bar drawn rightwards from here spans -0.6 to
    // 0.6 over the wall.
    holder.SetLocalPosition({-WALL_BAR_WIDTH / 2, 2.0f, 0});
    // Cancels the fill's own scale. For a sprite 1 unit wide the holder's x scale is 1.2 / 0.45 =
    // 2.67, and a full fill at 0.45 comes out 1.2 wide, one at 0.225 just 0.6. In height the two
    // factors give 1, the sprite's own height. Without a sprite the x scale is 1, which avoids
    // dividing by zero.
    holder.SetLocalScale({barSprite > 0 ? WALL_BAR_WIDTH / (barSprite * ObjectHealth::FULL_BAR) : 1,
                          1 / ObjectHealth::FULL_BAR});
    auto& trough = scene.CreateObject("BarBack", &holder);
    // Fixed at the full scale, so the trough keeps its whole length while the fill in front of it
    // shrinks.
    trough.SetLocalScale({ObjectHealth::FULL_BAR, ObjectHealth::FULL_BAR});
    auto& troughSprite = AddSprite(trough, Sprite("hud/bar/back"), ORDER_BAR);
    auto& bar = scene.CreateObject("HealthBar", &holder);
    auto& fillSprite = AddSprite(bar, Sprite("hud/bar/fill"), ORDER_BAR + 1);
    auto& hp = bar.Add<ObjectHealth>();
    hp.parent = &o;

    auto& smoke = scene.CreateObject("DamageSmoke", &o);
    smoke.SetLocalPosition({0, 1.2f, 0});
    AddLoopingAnimation(smoke, "fx/smoke", ORDER_FX);
    smoke.SetActive(false);

    auto& sign = BuildSign(scene, o, 5.0f);

    auto& wall = o.Add<WallController>();
    wall.gameController = &gc;
    wall.bSign = &sign;
    wall.shadows = &shadows;
    wall.spriteRenderer = &sr;
    wall.aud = &aud;
    wall.objHealth = &hp;
    // The box of "Front", not the hero's box of the same size. With the hero's box here, a fall
    // would act on the place where he stands to rebuild.
    wall.wallBoxCollider = &box;
    wall.damageSmoke = &smoke;
    wall.barHolder = &holder;
    wall.barParts = {&troughSprite, &fillSprite};
    wall.pixelsPerUnit = PPU;
    wall.upgradeAnim = std::move(scaffold);
    wall.sounds = {Sound("hit_stone"), Sound("wall_collapse"), Sound("hit_wood")};
    // Level n lies at index n - 1 in these four lists, so the lists must grow together.
    for (int lvl = 1; lvl <= 5; ++lvl) {
        const std::string p = "wall/" + std::to_string(lvl) + "/";
        wall.wallSprites.push_back(Sprite(p + "intact"));
        wall.damage1Sprites.push_back(Sprite(p + "damage1"));
        wall.damage2Sprites.push_back(Sprite(p + "damage2"));
        wall.damage3Sprites.push_back(Sprite(p + "fallen"));
    }
    // The bare slot comes after the five levels and so lands at index 5, which the next line uses
    // as the starting picture. Added before the loop it would shift the levels by one. The damage
    // lists have no such sixth entry.
    wall.wallSprites.push_back(Sprite("wall/slot"));
    sr.sprite = wall.wallSprites[5];
    return wall;
}

}  // namespace game
