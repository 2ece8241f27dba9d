/*
 * Lays out one sample view of the engine's drawing: tiled backdrop layers, animated sprites,
 * particles, a text in the world and screen UI. BuildShowcase fetches the art library and passes
 * it to Put and Tile, which make one object per picture. Two small behaviours then bring the view
 * to life each frame, FrameCycler by swapping a sprite and Drift by moving its object. The texts
 * and the button are built outside the art branch, so they do not depend on the library.
 */
#include "game/scenes/ShowcaseScene.hpp"

#include <cmath>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/gfx/Camera.hpp"
#include "engine/gfx/Particles.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/gfx/Text.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/art/ArtLibrary.hpp"

namespace game {

namespace {

using engine::Vec3;

// Steps through an animation's frames at its own rate (real animation lives in the animator).
class FrameCycler final : public engine::Behaviour {
public:
    // Both pointers are borrowed and must outlive the component. Set library whenever animation is
    // set, as the update tests only the animation.
    const art::Animation* animation = nullptr;
    const art::ArtLibrary* library = nullptr;
    // Seconds added to the game time, to put copies of one animation out of step. Keep the sum at
    // zero or above, since it is cast to an unsigned index.
    float offset = 0;
    void OnUpdate() override {
        if (!animation || animation->frames.empty()) return;
        const double t = GetTime().GameTime() + offset;
        // Whole frames elapsed, wrapped to the frame count: at 10 fps with 4 frames, t = 0.57
        // gives 5 % 4, frame 1.
        const size_t i = static_cast<size_t>(t * animation->fps) % animation->frames.size();
        Get<engine::SpriteRenderer>().sprite = library->FindSprite(animation->frames[i]);
    }
};

// Clouds drift slowly to the right and wrap around the view.
class Drift final : public engine::Behaviour {
public:
    float speed = 0.15f, left = -9, right = 9;
    void OnUpdate() override {
        Vec3 p = Object().Position();
        p.x += speed * static_cast<float>(GetTime().FrameTime());
        if (p.x > right) p.x = left;
        Object().SetPosition(p);
    }
};

engine::SpriteRenderer& Put(engine::Scene& scene, const art::ArtLibrary& art, const std::string& name, Vec3 at, int order) {
    auto& o = scene.CreateObject(name);
    o.SetPosition(at);
    auto& r = o.Add<engine::SpriteRenderer>();
    r.sprite = art.FindSprite(name);
    // A missing picture is only logged; the object is still made, so callers can go on using the
    // returned renderer.
    if (!r.sprite) engine::LogError("showcase: no sprite " + name);
    r.order = order;
    return r;
}

// Copies of a tileable layer side by side from x = `left` across `width` units.
void Tile(engine::Scene& scene, const art::ArtLibrary& art, const std::string& name, float left, float width, float y,
          float z, int order) {
    const engine::SpriteFrame* f = art.FindSprite(name);
    if (!f) {
        engine::LogError("showcase: no sprite " + name);
        return;
    }
    const float tile = static_cast<float>(f->w) / art::PIXELS_PER_UNIT;
    // Copies start until the width is covered, so the last may stick out: from -8 across 16 with
    // tiles of 5 they start at -8, -3, 2 and 7 and end at 12. The frame's width must be above zero
    // for x to advance.
    for (float x = left; x < left + width; x += tile) Put(scene, art, name, {x, y, z}, order);
}

}  // namespace

void BuildShowcase(engine::Scene& scene) {
    auto& camObject = scene.CreateObject("Main Camera");
    camObject.SetPosition(Vec3{0, 2.5f, -10});
    auto& camera = camObject.Add<engine::Camera>();
    camera.background = {0.29f, 0.5f, 0.8f, 1};

    const auto* art = scene.GetEngine().Service<art::ArtLibrary>();
    if (!art) engine::LogError("showcase: no ArtLibrary service; drawing texts only");
    if (art) {
        // A float, so that divisions such as 40 / ppu below keep their fractions.
        const float ppu = art::PIXELS_PER_UNIT;
        const float top = 2.5f + art::VIEW_HEIGHT / 2.0f / ppu;  // the view's upper edge
        const std::string p = "world/summer/";
        Tile(scene, *art, p + "sky", -8, 16, top, 50, -100);
        Put(scene, *art, p + "cloud/0", {-3.6f, 5.0f, 40}, -90).Object().Add<Drift>().speed = 0.12f;
        Put(scene, *art, p + "cloud/1", {1.6f, 5.7f, 40}, -90).Object().Add<Drift>().speed = 0.08f;
        Put(scene, *art, p + "cloud/2", {5.4f, 4.7f, 40}, -90).Object().Add<Drift>().speed = 0.1f;
        // Strip heights are given in art pixels above the ground line at y = 0: 40 for the
        // mountains, 14 for the hills, and the trees 2 below it.
        Tile(scene, *art, p + "mountains", -8.6f, 17, 40 / ppu, 30, -80);
        Tile(scene, *art, p + "hills", -9.3f, 18, 14 / ppu, 20, -70);
        Tile(scene, *art, p + "trees", -8.1f, 17, -2 / ppu, 10, -60);
        Tile(scene, *art, p + "ground", -8, 16, 0, 0, -50);

        auto& hero = Put(scene, *art, "hero/idle/0", {-1.2f, 0, 0}, 0);
        auto& idle = hero.Object().Add<FrameCycler>();
        idle.animation = art->FindAnimation("hero/idle");
        idle.library = art;
        auto& walker = Put(scene, *art, "hero/walk/0", {3.4f, 0, 0.5f}, 0);
        walker.Object().SetLocalScale({-1, 1});  // facing left: mirrored
        auto& walk = walker.Object().Add<FrameCycler>();
        walk.animation = art->FindAnimation("hero/walk");
        walk.library = art;
        for (int i = 0; i < 4; ++i) {
            auto& coin = Put(scene, *art, "coin/spin/0", {0.6f + 0.5f * i, 0.25f, -0.5f}, 1);
            auto& spin = coin.Object().Add<FrameCycler>();
            spin.animation = art->FindAnimation("coin/spin");
            spin.library = art;
            // The four coins run 0, 0.07, 0.14 and 0.21 seconds ahead, so they do not turn in
            // unison.
            spin.offset = 0.07f * i;
        }

        // Pollen drifting up through the afternoon light.
        auto& pollen = scene.CreateObject("Pollen");
        pollen.SetPosition(Vec3{0, 1.2f, -1});
        auto& ps = pollen.Add<engine::ParticleSystem>();
        ps.emissionRate = 6;
        ps.emitArea = {7.5f, 1.2f};
        ps.lifetimeMin = 3, ps.lifetimeMax = 6;
        ps.speedMin = 0.1f, ps.speedMax = 0.35f;
        ps.direction = 80, ps.spread = 60;
        // One art pixel, so the specks match the pixel size of the sprites.
        ps.startSizeMin = ps.startSizeMax = 1 / ppu;
        ps.startColor = {1, 0.95f, 0.6f, 0.9f};
        ps.endColor = {1, 0.9f, 0.5f, 0};
        ps.order = 5;
        // Comes last because the simulated seconds use the settings above; at 6 a second, about 24
        // specks are emitted in them.
        ps.Simulate(4);  // already in the air on the first frame
    }

    auto& sign = scene.CreateObject("Sign");
    sign.SetPosition(Vec3{-1.2f, 1.95f, 0});
    auto& text = sign.Add<engine::WorldText>();
    text.text = "Hold the Village <sprite=0> 30";
    text.size = 0.3f;
    text.bold = true;

    auto& hud = scene.CreateObject("Gold");
    auto& gold = hud.Add<engine::ScreenText>();
    gold.text = "<sprite=0> 1250   +40 per wave";
    gold.anchor = engine::Anchor::TopLeft;
    gold.offset = {28, 22};
    gold.size = 30;
    gold.bold = true;
    auto& wave = scene.CreateObject("Wave").Add<engine::ScreenText>();
    wave.text = "Wave 7\nnext in 0:25";
    wave.anchor = engine::Anchor::TopRight;
    wave.align = engine::TextAlign::Right;
    wave.offset = {-28, 22};
    wave.size = 26;

    auto& buttonObject = scene.CreateObject("Skip");
    auto& button = buttonObject.Add<engine::Button>();
    button.label = "Skip wait";
    button.anchor = engine::Anchor::Bottom;
    // Screen offsets grow downwards, so a negative y lifts the button off the bottom edge.
    button.offset = {0, -24};
    button.size = {220, 56};
    button.onClick = [] { engine::LogInfo("showcase: skip pressed"); };
}

}  // namespace game
