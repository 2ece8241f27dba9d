#include "game/scenes/PowerSetup.hpp"

#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/Particles.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/gfx/Ui.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/buildings/ArmoryController.hpp"
#include "game/buildings/BlacksmithController.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/level/GAMEController.hpp"
#include "game/level/HudIcons.hpp"
#include "game/powers/ArrowRain.hpp"
#include "game/powers/EaglesController.hpp"
#include "game/powers/PowerBar.hpp"
#include "game/scenes/Assets.hpp"
#include "game/scenes/LevelLayout.hpp"
#include "game/scenes/LevelPrefabs.hpp"

namespace game {

using namespace layout;

namespace {

// The arrow rain strikes about four units of the field: the width of a raiding party at a gate.
constexpr float RAIN_HALF_WIDTH = 2.2f;
constexpr double VOLLEY_SECONDS = 3.0;   // from the call to the end of the volley (SetEmission)
constexpr double FLIGHT_SECONDS = 2.6;   // from the call to the end of the eagles' flight
constexpr float EAGLES_HEIGHT = 2.6f;    // above the camera's middle: over the heads, under the HUD
constexpr float EAGLES_REACH = 10.0f;    // each flock starts this far beyond the middle of the view

// Blacksmith outside the right inner wall, on the road to the mill; armory among the houses of the
// right half (its smoke positions are the world positions of its chimneys).
constexpr float BLACKSMITH_X = 106.8f;
constexpr float ARMORY_X = 89.6f;

// A clip with no pictures that only keeps time: its last frame calls `operation`.
const engine::AnimationClip* TimingClip(const std::string& name, double seconds, const char* operation) {
    if (const engine::AnimationClip* known = MutableClips().Find(name)) return known;
    engine::AnimationClip clip;
    clip.name = name;
    clip.fps = 10;
    clip.loop = false;
    clip.frames.assign(size_t(seconds * clip.fps) + 1, nullptr);
    engine::AnimationClip& stored = MutableClips().Add(std::move(clip));
    stored.AddEvent(stored.FrameCount() - 1, operation);
    return &stored;
}

void AddTimer(engine::GameObject& o, const std::string& clip, double seconds, const char* operation) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Run", TimingClip(clip, seconds, operation)).loop = false;
    o.Add<engine::Animator>().SetController(c);
}

ArrowRain& BuildArrowRain(engine::Scene& scene) {
    auto& o = scene.CreateObject("ArrowRain");
    o.SetPosition(engine::Vec3{0, GAMEController::ARROW_RAIN_Y, 0});
    auto& rain = o.Add<ArrowRain>();
    rain.startEmission1 = 90;  // a dense volley: some twenty arrows in sight at once
    // The arrows fall steeply from out of sight and die where they reach the ground.
    auto& arrows = o.Add<engine::ParticleSystem>();
    arrows.sprite = Sprite("weapon/arrow");
    arrows.alignToVelocity = true;
    arrows.emitArea = {RAIN_HALF_WIDTH, 0.3f};
    arrows.direction = -90;  // straight down: they land over the stretch they were loosed above
    arrows.spread = 5;
    const float fall = (GAMEController::ARROW_RAIN_Y - GROUND_Y - 0.15f);
    arrows.speedMin = arrows.speedMax = fall / float(ArrowRain::GROUND_DELAY);
    arrows.lifetimeMin = arrows.lifetimeMax = float(ArrowRain::GROUND_DELAY);
    arrows.startSizeMin = arrows.startSizeMax = 1;
    arrows.endSizeFactor = 1;
    arrows.startColor = arrows.endColor = {1, 1, 1, 1};
    arrows.order = ORDER_PROJECTILE;
    arrows.maxParticles = 200;
    rain.ps1 = &arrows;
    auto& aud = o.Add<engine::AudioSource>();
    aud.clip = Sound("arrow_rain");
    rain.aud1 = &aud;
    AddTimer(o, "power/arrowrain/volley", VOLLEY_SECONDS, "SetEmission");

    // Splinters and dust kicked up where the arrows land, while they strike.
    auto& ground = scene.CreateObject("Impacts", &o);
    ground.SetLocalPosition({0, GROUND_Y - GAMEController::ARROW_RAIN_Y + 0.1f, 0});
    auto& bits = ground.Add<engine::ParticleSystem>();
    bits.sprite = Sprite("power/splinter");
    bits.emissionRate = 0;
    bits.emitArea = {RAIN_HALF_WIDTH, 0.05f};
    bits.direction = 90;
    bits.maxParticles = 160;
    bits.spread = 100;
    bits.speedMin = 1.0f;
    bits.speedMax = 2.4f;
    bits.gravity = {0, -9};
    bits.lifetimeMin = 0.25f;
    bits.lifetimeMax = 0.5f;
    bits.startSizeMin = bits.startSizeMax = 1;
    bits.startColor = {1, 1, 1, 1};
    bits.endColor = {1, 1, 1, 0.2f};
    bits.order = ORDER_FX;
    rain.impacts = &bits;

    // The damage area: on the ground under the volley, as high as a brute.
    auto& area = scene.CreateObject("ArrowRainDamage", &o);
    area.SetTag("ArrowRainDamage");
    area.SetLocalPosition({0, GROUND_Y - GAMEController::ARROW_RAIN_Y, 0});
    area.Add<engine::Rigidbody>().SetKinematic(true);
    auto& box = area.Add<engine::BoxCollider>();
    box.size = {RAIN_HALF_WIDTH * 2, 2.0f};
    box.offset = {0, 1.0f};
    area.SetActive(false);
    rain.damageOjb = &area;
    o.SetActive(false);
    return rain;
}

engine::ParticleSystem& Flock(engine::Scene& scene, engine::GameObject& parent, const char* name, float side) {
    auto& o = scene.CreateObject(name, &parent);
    o.SetLocalPosition({-side * EAGLES_REACH, 0, 0});
    auto& ps = o.Add<engine::ParticleSystem>();
    ps.sprite = Sprite("power/eagle");
    ps.mirrorByVelocity = true;
    ps.emissionRate = 0;
    ps.emitArea = {0.4f, 1.6f};
    ps.direction = side > 0 ? -10.0f : 190.0f;  // a dive across the view, towards the raiders
    ps.spread = 10;
    ps.speedMin = 9;
    ps.speedMax = 12;
    ps.lifetimeMin = ps.lifetimeMax = 2.0f;
    ps.startSizeMin = 0.9f;
    ps.startSizeMax = 1.1f;
    ps.startColor = ps.endColor = {1, 1, 1, 1};
    ps.order = ORDER_FX + 2;
    ps.maxParticles = 120;
    return ps;
}

engine::ParticleSystem& Smoke(engine::Scene& scene, engine::GameObject& parent, const char* name, float side) {
    auto& o = scene.CreateObject(name, &parent);
    o.SetLocalPosition({-side * EAGLES_REACH * 0.5f, 0.4f, 0});
    auto& ps = o.Add<engine::ParticleSystem>();
    ps.sprite = Sprite("fx/dust/1");
    ps.emissionRate = 0;
    ps.emitArea = {EAGLES_REACH * 0.5f, 0.9f};
    ps.direction = side > 0 ? 0.0f : 180.0f;
    ps.spread = 40;
    ps.speedMin = 1.5f;
    ps.speedMax = 3.5f;
    ps.lifetimeMin = 0.4f;
    ps.lifetimeMax = 1.0f;
    ps.startSizeMin = 0.8f;
    ps.startSizeMax = 1.4f;
    ps.endSizeFactor = 2.0f;
    ps.startColor = {1.0f, 0.96f, 0.8f, 0.5f};  // gold-white: a storm of the gods, not of fire
    ps.endColor = {0.85f, 0.85f, 0.95f, 0};
    ps.order = ORDER_FX + 1;
    ps.maxParticles = 300;
    return ps;
}

EaglesController& BuildEagles(engine::Scene& scene, engine::GameObject& camera) {
    auto& o = scene.CreateObject("Eagles");
    o.SetPosition(engine::Vec3{0, CAMERA_Y + EAGLES_HEIGHT, 0});
    auto& eagles = o.Add<EaglesController>();
    eagles.ps1 = &Flock(scene, o, "FlockLeft", 1);
    eagles.ps2 = &Flock(scene, o, "FlockRight", -1);
    eagles.ps3 = &Smoke(scene, o, "SmokeLeft", 1);
    eagles.ps4 = &Smoke(scene, o, "SmokeRight", -1);
    auto& aud = o.Add<engine::AudioSource>();
    aud.clip = Sound("eagles");
    eagles.aud1 = &aud;
    eagles.follow = &camera;
    AddTimer(o, "power/eagles/flight", FLIGHT_SECONDS, "SetEmission");
    o.SetActive(false);
    return eagles;
}

// Lights the buttons of powers that are ready when the level starts (a restored game).
class PowerButtonsAtStart final : public engine::Behaviour {
public:
    GAMEController* gc = nullptr;
    void OnStart() override {
        if (gc) gc->RefreshPowerButtons();
    }
};

engine::GameObject& ForgeSmoke(engine::Scene& scene, const char* name, engine::Vec2 at) {
    auto& smoke = scene.CreateObject(name);
    smoke.SetPosition(engine::Vec3{at.x, at.y, 0.5f});
    AddLoopingAnimation(smoke, "fx/smoke", ORDER_BUILDING + 1);
    smoke.SetActive(false);
    return smoke;
}

// Under the counters of the top left, clear of every touch key.
void BuildPowerBar(engine::Scene& scene, GAMEController& gc) {
    auto& root = scene.CreateObject("PowerBar");
    auto& bar = root.Add<PowerBar>();
    bar.gc = &gc;
    static const char* NAMES[3] = {"arrowrain", "warrior", "eagles"};
    constexpr float SIDE = 46, GAP = 56, LEFT = 18, TOP = 122;
    for (int i = 0; i < 3; ++i) {
        PowerBar::Slot& s = bar.slots[size_t(i)];
        const std::string name = NAMES[i];
        s.ready = Sprite("hud/power/" + name);
        s.off = Sprite("hud/power/" + name + "/off");
        auto& m = scene.CreateObject("Power" + std::to_string(i + 1), &root);
        auto& panel = m.Add<engine::Panel>();
        panel.anchor = engine::Anchor::TopLeft;
        panel.offset = {LEFT + GAP * float(i), TOP};
        panel.size = {SIDE, SIDE};
        panel.sprite = s.off;
        panel.color = {1, 1, 1, 0.35f};
        panel.order = 9;
        s.medallion = &panel;
        auto text = [&](const char* what, engine::Vec2 at, float size, engine::Color color) -> engine::ScreenText& {
            auto& o = scene.CreateObject(what, &m);
            auto& t = o.Add<engine::ScreenText>();
            t.anchor = engine::Anchor::TopLeft;
            t.offset = at;
            t.size = size;
            t.color = color;
            t.bold = true;
            t.outline = {0.1f, 0.07f, 0.14f, 1};
            t.order = 11;
            return t;
        };
        s.key = &text("Key", {LEFT + GAP * float(i) + SIDE - 10, TOP + SIDE - 16}, 18, {1, 0.92f, 0.55f, 0});
        s.key->SetText(std::to_string(i + 1));
        s.wait = &text("Wait", {LEFT + GAP * float(i) + SIDE / 2 - 6, TOP + SIDE / 2 - 14}, 26, {1, 1, 1, 1});
    }
}

}  // namespace

void BuildPowers(engine::Scene& scene, GAMEController& gc, PlayerControl& hero, engine::GameObject& camera) {
    if (gc.soldierTypes.size() > 4) gc.viking = gc.soldierTypes[4];
    ArrowRain& rain = BuildArrowRain(scene);
    gc.arrowRainObj = rain.Object().HandleOf(rain);
    EaglesController& eagles = BuildEagles(scene, camera);
    hero.eagles = eagles.Object().HandleOf(eagles);
    gc.magicsSprites = {ICON_ARROWRAIN_OFF, ICON_WARRIOR_OFF, ICON_EAGLES_OFF, ICON_ARROWRAIN, ICON_WARRIOR, ICON_EAGLES};
    struct FlashValues {
        double seconds = 0.6;
    };
    gc.summonFlash = engine::MakeRecipe<FlashValues>("SummonFlash", {}, [](engine::GameObject& o, const FlashValues& v) {
        auto& sr = o.Add<engine::SpriteRenderer>();
        sr.order = ORDER_FX;
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("Flash", Clip("power/summon")).loop = false;
        o.Add<engine::Animator>().SetController(c);
        o.GetScene().Remove(o, v.seconds);
    });
    BuildPowerBar(scene, gc);
    scene.CreateObject("PowerButtons").Add<PowerButtonsAtStart>().gc = &gc;
}

void BuildSmithies(engine::Scene& scene, GAMEController& gc) {
    auto scaffold = ScaffoldTemplate();
    const engine::AudioClip* done = Sound("income_built");

    BuildingParts smithParts = BuildBuildingParts(scene, "Blacksmith", BLACKSMITH_X, 2.6f, 3.6f, 3, "large");
    auto& smith = smithParts.object->Add<BlacksmithController>();
    WireBuilding(smith, smithParts, gc, scaffold);
    smith.sounds.push_back(done);
    smith.bSmithSprites = {Sprite("slot/blacksmith"), Sprite("blacksmith/1"), Sprite("blacksmith/2"),
                           Sprite("blacksmith/3")};
    smithParts.sprite->sprite = smith.bSmithSprites[0];
    // The top of the forge-house's chimney (the level-3 picture).
    smith.smoke = &ForgeSmoke(scene, "BlacksmithSmoke", {BLACKSMITH_X - 26.5f / 32, GROUND_Y + 86 / 32.0f});
    gc.blacksmith = &smith;

    BuildingParts armoryParts = BuildBuildingParts(scene, "Armory", ARMORY_X, 2.6f, 3.8f, 3, "large");
    auto& armory = armoryParts.object->Add<ArmoryController>();
    WireBuilding(armory, armoryParts, gc, scaffold);
    armory.sounds.push_back(done);
    armory.armorySprites = {Sprite("slot/armory"), Sprite("armory/1"), Sprite("armory/2"), Sprite("armory/3")};
    armoryParts.sprite->sprite = armory.armorySprites[0];
    armory.smoke = &ForgeSmoke(scene, "ArmorySmoke", {armory.armories[1].smokeX, armory.armories[1].smokeY});
    gc.armory = &armory;
}

}  // namespace game
