#include "game/scenes/ScenerySetup.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/art/ArtLibrary.hpp"
#include "game/scenes/Assets.hpp"
#include "game/scenes/LevelLayout.hpp"
#include "game/world/Bird1.hpp"
#include "game/world/BirdFlock.hpp"
#include "game/world/ChickenController.hpp"
#include "game/world/ChickenPen.hpp"
#include "game/world/ParallaxBG.hpp"
#include "game/world/ScrollingBG.hpp"
#include "game/world/ScrollingBgObject.hpp"

namespace game {

using namespace layout;

namespace {
constexpr float PPU = float(art::PIXELS_PER_UNIT);
// A tile of a strip is at least this wide: more than the view (15 units), so that the tiles in
// front of the camera and behind it always cover the whole picture.
constexpr float MIN_TILE_WIDTH = 20.0f;

float WidthOf(const engine::SpriteFrame* f) { return f ? float(f->w) / PPU : 0; }

engine::SpriteRenderer& AddSprite(engine::GameObject& o, const engine::SpriteFrame* frame, int order) {
    auto& sr = o.Add<engine::SpriteRenderer>();
    sr.sprite = frame;
    sr.order = order;
    return sr;
}

// An endless strip of two tiles, each `perTile` pictures side by side, centred on the camera.
// Depth follows the parallax, so that ties in drawing order put the nearer strip in front.
void BuildStrip(engine::Scene& scene, engine::GameObject& camera, const std::string& name,
                const engine::SpriteFrame* picture, float y, float paralaxSpeed, int order) {
    const float w = WidthOf(picture);
    if (w <= 0) return;
    const int perTile = std::max(1, int(std::ceil(MIN_TILE_WIDTH / w)));
    const float tileWidth = w * float(perTile);
    auto& strip = scene.CreateObject("Backdrop " + name);
    strip.SetPosition(engine::Vec3{camera.Position().x, y, 50.0f * paralaxSpeed});
    for (int t = 0; t < 2; ++t) {
        auto& tile = scene.CreateObject(name + std::to_string(t), &strip);
        tile.SetLocalPosition({(float(t) - 0.5f) * tileWidth, 0, 0});
        for (int i = 0; i < perTile; ++i) {
            auto& piece = scene.CreateObject(name + std::to_string(t) + "/" + std::to_string(i), &tile);
            piece.SetLocalPosition({-tileWidth / 2 + float(i) * w, 0, 0});
            AddSprite(piece, picture, order);
        }
    }
    auto& bg = strip.Add<ScrollingBG>();
    bg.backgroundSize = tileWidth;
    bg.paralaxSpeed = paralaxSpeed;
    bg.cameraTransform = camera.GetHandle();
}

// Clouds: two tiles of a few clouds each, nearly fixed to the sky.
void BuildClouds(engine::Scene& scene, engine::GameObject& camera, const std::string& season) {
    constexpr float TILE = 40;
    struct Puff { float x, y; int kind; };
    constexpr Puff PUFFS[] = {{-18, 2.5f, 0}, {-12.5f, 3.4f, 2}, {-6.5f, 2.9f, 1}, {-1, 2.2f, 2},
                              {4.5f, 3.2f, 0}, {9.5f, 2.6f, 1}, {15, 3.5f, 0}};
    auto& strip = scene.CreateObject("Backdrop clouds");
    strip.SetPosition(engine::Vec3{camera.Position().x, CAMERA_Y, 47.5f});
    for (int t = 0; t < 2; ++t) {
        auto& tile = scene.CreateObject("clouds" + std::to_string(t), &strip);
        tile.SetLocalPosition({(float(t) - 0.5f) * TILE, 0, 0});
        for (const Puff& p : PUFFS) {
            // The second tile's clouds in another order, so the sky does not repeat itself at a glance.
            const int kind = (p.kind + t) % 3;
            auto& c = scene.CreateObject("cloud", &tile);
            c.SetLocalPosition({p.x, p.y - 0.35f * float(t * kind % 2), 0});
            AddSprite(c, Sprite(season + "cloud/" + std::to_string(kind)), ORDER_MOUNTAINS + 1);
        }
    }
    auto& bg = strip.Add<ScrollingBG>();
    bg.backgroundSize = TILE;
    bg.paralaxSpeed = 0.95f;
    bg.cameraTransform = camera.GetHandle();
}

// The scenery's own generator, seeded from a copy of the scene's: the copy's draw leaves the game's
// generator untouched, and the same seed and script still give the same scenery.
uint64_t SceneryDice(engine::Scene& scene) {
    engine::Random copy = scene.GetRandom();
    return copy.Next() ^ 0x5ce7e4b1a7c3d2f9ull;
}

// A far building that drifts with the hills while the hero is in its zone (a low trigger box at the
// hero's height, `zoneHalfWidth` either side of the building).
void BuildZoneObject(engine::Scene& scene, engine::GameObject& camera, const std::string& name,
                     const engine::SpriteFrame* picture, float x, float baseY, float paralaxSpeed,
                     float zoneHalfWidth) {
    auto& o = scene.CreateObject(name);
    o.SetPosition(engine::Vec3{x, baseY, 50.0f * paralaxSpeed});
    AddSprite(o, picture, ORDER_HILLS - 2);
    auto& zone = o.Add<engine::BoxCollider>();
    zone.size = {zoneHalfWidth * 2, 0.4f};
    zone.offset = {0, GROUND_Y + 1.0f - baseY};
    auto& drift = o.Add<ScrollingBgObject>();
    drift.paralaxSpeed = paralaxSpeed;
    drift.cameraTransform = camera.GetHandle();
}

void BuildFarBuildings(engine::Scene& scene, engine::GameObject& camera, const std::string& season) {
    // The castle on the hills stays in sight across the inner village, sliding slowly from the right
    // of the view to its left, and is left behind beyond it. The hero starts inside its zone: a zone
    // object catches up all the camera's way since it last drifted when he enters, so one he had
    // never been in would leap (and its zone with it) at his first visit. Its zone reaches so far
    // that the castle is out of sight before he leaves it, so coming back never shows the catch-up.
    BuildZoneObject(scene, camera, "FarKeep", Sprite(season + "far/keep"), HERO_START_X + 1, GROUND_Y + 1.5f, 0.8f, 9.5f);
    // The hamlet over the fields left of the inner wall, between the hills and the trees.
    auto& hamlet = scene.CreateObject("FarHamlet");
    hamlet.SetPosition(engine::Vec3{27.5f, GROUND_Y + 1.2f, 50.0f * 0.6f});
    AddSprite(hamlet, Sprite(season + "far/hamlet"), ORDER_TREES - 2);
    auto& range = hamlet.Add<ParallaxBG>();
    range.paralaxSpeed = 0.6f;
    range.cameraTransform = camera.GetHandle();
}

std::shared_ptr<engine::AnimatorController> LoopOf(const std::string& clip) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Play", Clip(clip));
    return c;
}

void BuildBirds(engine::Scene& scene, engine::GameObject& camera, bool winter, uint64_t seed) {
    struct BirdValues { std::shared_ptr<engine::AnimatorController> wings; };
    const std::string clip = std::string("critter/bird/") + (winter ? "winter" : "summer") + "/fly";
    auto recipe = engine::MakeRecipe<BirdValues>("Bird", BirdValues{LoopOf(clip)}, [](engine::GameObject& root, const BirdValues& v) {
        root.Add<Bird1>();
        auto& picture = root.GetScene().CreateObject("Picture", &root);
        AddSprite(picture, nullptr, ORDER_TREES + 2);
        picture.Add<engine::Animator>().SetController(v.wings);
    });
    auto& flock = scene.CreateObject("Birds").Add<BirdFlock>();
    flock.bird = recipe;
    flock.cameraTransform = camera.GetHandle();
    flock.levelLeft = WORLD_LEFT - 10;
    flock.levelRight = WORLD_RIGHT + 10;
    flock.maxBirds = winter ? 4 : 3;  // crows gather in winter
    flock.dice.Seed(seed);
}

std::shared_ptr<engine::AnimatorController> HenAnimations(int look) {
    const std::string name = "critter/chicken/" + std::to_string(look);
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool("walk");
    c->AddState("Idle", Clip(name + "/peck"));  // a hen at rest pecks about
    c->AddState("Walk", Clip(name + "/walk"));
    c->AddTransition("Idle", "Walk").When("walk");
    c->AddTransition("Walk", "Idle").When("walk", false);
    return c;
}

void BuildChickens(engine::Scene& scene, bool winter, uint64_t seed) {
    const float middle = (PEN_LEFT + PEN_RIGHT) / 2;
    const char* frontName = winter ? "winter/critter/fence/front" : "critter/fence/front";
    auto& pen = scene.CreateObject("ChickenPen");
    pen.SetPosition(engine::Vec3{middle, GROUND_Y, 0});
    auto& back = scene.CreateObject("FenceBack", &pen);
    back.SetLocalPosition({0, PEN_Y + 0.25f - GROUND_Y, 0});
    AddSprite(back, Sprite(winter ? "winter/critter/fence/back" : "critter/fence/back"), ORDER_BUILDING - 4);
    auto& coop = scene.CreateObject("Coop", &pen);
    coop.SetLocalPosition({PEN_LEFT + 1.0f - middle, PEN_Y + 0.22f - GROUND_Y, 0});
    AddSprite(coop, Sprite(winter ? "winter/critter/coop" : "critter/coop"), ORDER_BUILDING - 3);
    auto& front = scene.CreateObject("FenceFront", &pen);
    front.SetLocalPosition({0, 0.05f, 0});
    AddSprite(front, Sprite(frontName), ORDER_BUILDING - 1);
    auto& voice = pen.Add<ChickenPen>();
    voice.aud = &pen.Add<engine::AudioSource>();
    voice.cluck = Sound("cluck");
    voice.dice.Seed(seed);

    // Two walk about, two only peck: the white hen, the brown hen and the rooster.
    struct Hen { float x; int look; bool pecking; bool facingRight; };
    constexpr Hen HENS[] = {{128.0f, 0, false, true}, {133.0f, 2, false, false}, {130.6f, 1, true, true}, {134.6f, 0, true, false}};
    int k = 0;
    for (const Hen& h : HENS) {
        auto& o = scene.CreateObject("Chicken" + std::to_string(k));
        o.SetPosition(engine::Vec3{h.x, PEN_Y, 0});
        if (h.facingRight) o.SetLocalScale({-1, 1});
        AddSprite(o, nullptr, ORDER_BUILDING - 2);
        o.Add<engine::Animator>().SetController(HenAnimations(h.look));
        auto& body = o.Add<engine::Rigidbody>();
        body.SetKinematic(true);
        body.gravityScale = 0;
        auto& hen = o.Add<ChickenController>();
        hen.pecking = h.pecking;
        hen.flipLeft = h.facingRight;
        hen.penLeft = PEN_LEFT;
        hen.penRight = PEN_RIGHT;
        hen.penY = PEN_Y;
        hen.dice.Seed(seed + 1 + uint64_t(k++));
    }
}
}  // namespace

void BuildBackdrop(engine::Scene& scene, engine::GameObject& camera, bool winter) {
    const std::string season = winter ? "world/winter/" : "world/summer/";
    // The sky is fixed to the screen: a child of the camera, stretched across the view.
    // Tiled across, never stretched: its dithered haze would smear into streaks.
    if (const auto* sky = Sprite(season + "sky")) {
        auto& o = scene.CreateObject("Sky", &camera);
        o.SetLocalPosition({-8.5f, 4.25f, 90});
        o.SetLocalScale({1, 8.5f * PPU / float(sky->h)});
        const float w = WidthOf(sky);
        for (int i = 0; float(i) * w < 17.0f; ++i) {
            auto& tile = scene.CreateObject("Sky" + std::to_string(i), &o);
            tile.SetLocalPosition({float(i) * w, 0, 0});
            AddSprite(tile, sky, ORDER_SKY);
        }
    }
    BuildClouds(scene, camera, season);
    // Back to front; the parallax speed is the share of the camera's movement a strip follows.
    struct Layer { const char* name; float paralaxSpeed; float y; int order; };
    const Layer layers[] = {{"mountains", 0.9f, GROUND_Y + 1.6f, ORDER_MOUNTAINS},
                            {"hills", 0.75f, GROUND_Y + 0.9f, ORDER_HILLS},
                            {"trees", 0.5f, GROUND_Y, ORDER_TREES},
                            {"ground", 0.0f, GROUND_Y, ORDER_GROUND}};
    for (const Layer& l : layers) BuildStrip(scene, camera, l.name, Sprite(season + l.name), l.y, l.paralaxSpeed, l.order);
}

void BuildScenery(engine::Scene& scene, engine::GameObject& camera, bool winter) {
    const std::string season = winter ? "world/winter/" : "world/summer/";
    const uint64_t seed = SceneryDice(scene);
    BuildBackdrop(scene, camera, winter);
    BuildFarBuildings(scene, camera, season);
    BuildBirds(scene, camera, winter, seed);
    BuildChickens(scene, winter, seed + 100);
}

}  // namespace game
