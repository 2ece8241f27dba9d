/*
 * Builds the level's weather as objects hung from the camera, plus a lightning bolt that stands in
 * the world. BuildWeather makes the wind for both seasons, then either the snow or the storm. The
 * rain, heavy snow and wind controllers are driven by an animator on the same object: its states
 * call a pose function on the controller as they play, and timed clip events call named
 * operations. Shades start transparent and falling particles start at rate zero. The storm and the
 * heavy snow wait inactive, reached through handles in the level controller.
 */
#include "game/scenes/WeatherSetup.hpp"

#include <memory>
#include <string>
#include <utility>

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/Material.hpp"
#include "engine/gfx/Particles.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/level/GAMEController.hpp"
#include "game/scenes/Assets.hpp"
#include "game/scenes/LevelLayout.hpp"
#include "game/world/weather/LevelSeason.hpp"
#include "game/world/weather/LightCont.hpp"
#include "game/world/weather/RainController.hpp"
#include "game/world/weather/SnowController.hpp"
#include "game/world/weather/SnowWind.hpp"

namespace game {

using namespace layout;

namespace {

// The weather hangs from the camera, so it always covers the picture (15 x 8.4 units).
constexpr float COVER_W = 17, COVER_H = 9.5f;
// Half the picture's height is 4.2, so drops and flakes appear half a unit above its upper edge.
constexpr float TOP = 4.7f;                          // just above the picture, camera-relative
constexpr float GROUND = GROUND_Y - CAMERA_Y;        // the walking line, camera-relative
// Four pixels at 32 to the unit make 0.125 units. Covering 17 by 9.5 units therefore takes a scale
// of 136 by 76.
constexpr float SHADE_UNITS = 4.0f / 32.0f;          // the shade sprite's side in world units
constexpr int ORDER_SKY_SHADE = ORDER_TREES + 1;     // over the far layers, under the village
constexpr int ORDER_FAR_WEATHER = ORDER_TREES + 2;
constexpr int ORDER_BOLT = ORDER_TREES + 3;
constexpr int ORDER_VILLAGE_SHADE = ORDER_FX + 4;
constexpr int ORDER_FLASH = ORDER_FX + 6;

// A clip without pictures of its own (or with another clip's), for the weather's timed events.
const engine::AnimationClip* EventClip(const std::string& name, int frames, float fps, bool loop,
                                       std::initializer_list<std::pair<int, const char*>> events,
                                       const engine::AnimationClip* pictures = nullptr) {
    // Clips are shared by name. If the name is already in the library, that clip comes back as it
    // is and the other arguments are ignored, so clips that differ need different names.
    engine::AnimationLibrary& lib = MutableClips();
    if (const engine::AnimationClip* made = lib.Find(name)) return made;
    engine::AnimationClip clip;
    clip.name = name;
    if (pictures) clip.frames = pictures->frames;
    // Makes the length exactly `frames`: missing pictures become null frames, surplus ones are cut
    // off. Events may thus fall on frames with no picture.
    clip.frames.resize(size_t(frames), nullptr);
    clip.fps = fps;
    clip.loop = loop;
    for (const auto& [frame, op] : events) clip.AddEvent(frame, op);
    return &lib.Add(std::move(clip));
}

// Turns a function on a component of type T into a state's pose function. An object without a T is
// skipped. The function is copied in, so it may outlive the caller.
template <class T, class F>
std::function<void(engine::GameObject&, float)> PoseOf(F f) {
    return [f](engine::GameObject& o, float t) {
        if (T* b = o.TryGet<T>()) f(*b, t);
    };
}

engine::GameObject& Shade(engine::Scene& scene, engine::GameObject& parent, const char* name, engine::Color colour,
                          int order) {
    auto& o = scene.CreateObject(name, &parent);
    auto& sr = o.Add<engine::SpriteRenderer>();
    sr.sprite = Sprite("fx/weather/shade");
    sr.color = colour;
    sr.order = order;
    return o;
}

// A shade covering the picture, with a lighter one over the village as its child "Dim".
engine::GameObject& Darken(engine::Scene& scene, engine::GameObject& parent, engine::Color sky, engine::Color village) {
    auto& darken = Shade(scene, parent, "Darken", sky, ORDER_SKY_SHADE);
    // "Dim" gets no scale of its own: as a child it takes on this one and covers the same area.
    darken.SetLocalScale({COVER_W / SHADE_UNITS, COVER_H / SHADE_UNITS});
    Shade(scene, darken, "Dim", village, ORDER_VILLAGE_SHADE);
    return darken;
}

// The callers fill this by position in braces, so moving a field would put numbers in the wrong
// place without an error from the compiler. Angles are in degrees with -90 straight down; values
// below that lean left.
struct Fall {
    const char* name;
    const char* sprite;
    int order;
    float speedMin, speedMax, lifeMin, lifeMax, direction, spread;
    engine::Color colour;
    int cap;
};

engine::ParticleSystem& Falling(engine::Scene& scene, engine::GameObject& parent, const Fall& f, bool streaks) {
    auto& o = scene.CreateObject(f.name, &parent);
    // Starts right of centre because the falls lean left. A far flake of the light snow at 1.1
    // units a second for 7.5 s travels 8.25 units, at -104 degrees about 2 of them to the left, so
    // it ends about as far left as it began right.
    o.SetLocalPosition({1.0f, TOP, 0});
    auto& ps = o.Add<engine::ParticleSystem>();
    // Nothing falls until a caller or a controller sets a rate.
    ps.emissionRate = 0;
    ps.emitArea = {COVER_W * 0.62f, 0.2f};
    ps.sprite = Sprite(f.sprite);
    ps.startSizeMin = ps.startSizeMax = 1;  // sprites at their own pixels
    ps.speedMin = f.speedMin;
    ps.speedMax = f.speedMax;
    ps.lifetimeMin = f.lifeMin;
    ps.lifetimeMax = f.lifeMax;
    ps.direction = f.direction;
    ps.spread = f.spread;
    ps.startColor = f.colour;
    ps.endColor = f.colour;
    ps.alignToVelocity = streaks;
    ps.order = f.order;
    ps.maxParticles = f.cap;
    return ps;
}

// The rain builds up, then holds or goes over to lightning once "light" is set. Lightning has no
// way back to "Storm": its strikes repeat until "stop" starts the fade, and no transition here
// leaves the fade.
std::shared_ptr<engine::AnimatorController> StormAnimations() {
    static std::shared_ptr<engine::AnimatorController> controller = [] {
        // Taken from a freshly made controller, so this uses the default startRainSec; changing
        // the value on the component in the scene would not change the state's length.
        const float build = RainController{}.startRainSec + 4;
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddBool("light");
        c->AddBool("stop");
        auto& b = c->AddState("Build", nullptr);
        b.duration = build;
        b.loop = false;
        b.pose = PoseOf<RainController>([](RainController& r, float t) { r.PoseBuild(t); });
        // Held by value: adding a state may move the ones added before it.
        const auto stormPose = PoseOf<RainController>([](RainController& r, float) { r.Pose(1, 1); });
        auto& storm = c->AddState("Storm", nullptr);
        storm.loop = true;
        storm.pose = stormPose;
        // Two strikes in each 8 s, each announced by moving the bolt; the thunder half a second on.
        auto& light = c->AddState("Lightning", EventClip("weather/storm", 16, 2, true,
                                                          {{1, "LightXCoords"}, {1, "ShowLight"}, {2, "Thunder"},
                                                           {10, "LightXCoords"}, {10, "ShowLight"}, {12, "Thunder"}}));
        // The rain stays at full strength during the strikes. At 2 frames a second the bolt shows
        // at 0.5 s and 5 s, with thunder at 1 s and 6 s. LightXCoords is listed before ShowLight
        // so that the bolt has moved before it appears.
        light.pose = stormPose;
        auto& fade = c->AddState("Fade", nullptr);
        fade.duration = 5;
        fade.loop = false;
        fade.pose = PoseOf<RainController>([](RainController& r, float t) { r.PoseFade(t); });
        c->AddTransition("Build", "Storm").AfterExitTime(1);
        c->AddTransition("Build", "Lightning").When("light");
        c->AddTransition("Storm", "Lightning").When("light");
        c->AddTransition(std::string(engine::ANY_STATE), "Fade").When("stop");
        return c;
    }();
    return controller;
}

std::shared_ptr<engine::AnimatorController> StrikeAnimations() {
    static std::shared_ptr<engine::AnimatorController> controller = [] {
        const engine::AnimationClip* art = Clip("fx/lightning/strike");
        // Art of 6 pictures gives 7 frames, with HideLight on frame 6, after the last picture.
        // Without art there are still 5 empty frames, so HideLight comes on frame 4 and the strike
        // ends all the same.
        const int frames = art ? art->FrameCount() + 1 : 5;  // one empty frame at the end: the strike is over
        auto c = std::make_shared<engine::AnimatorController>();
        auto& s = c->AddState("Strike", EventClip("weather/strike", frames, art ? art->fps : 14, false,
                                                  {{frames - 1, "HideLight"}}, art));
        s.pose = PoseOf<LightCont>([](LightCont& l, float t) { l.Glow(t); });
        return c;
    }();
    return controller;
}

// Rises over 4 s, holds at the full pose, and on "stop" fades over 5 s from whichever state is
// playing. No transition leads out of "Stop".
std::shared_ptr<engine::AnimatorController> SnowAnimations() {
    static std::shared_ptr<engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddBool("stop");
        auto& in = c->AddState("Snow", nullptr);
        in.duration = 4;
        in.loop = false;
        in.pose = PoseOf<SnowController>([](SnowController& s, float t) { s.Pose(t); });
        auto& on = c->AddState("Falling", nullptr);
        on.loop = true;
        on.pose = PoseOf<SnowController>([](SnowController& s, float) { s.Pose(1); });
        auto& out = c->AddState("Stop", nullptr);
        out.duration = 5;
        out.loop = false;
        out.pose = PoseOf<SnowController>([](SnowController& s, float t) { s.PoseFade(t); });
        c->AddTransition("Snow", "Falling").AfterExitTime(1);
        c->AddTransition(std::string(engine::ANY_STATE), "Stop").When("stop");
        return c;
    }();
    return controller;
}

std::shared_ptr<engine::AnimatorController> WindAnimations() {
    static std::shared_ptr<engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddBool("wind");
        auto& calm = c->AddState("Calm", nullptr);
        calm.loop = true;
        // A pose time runs from 0 to 1, so -1 can stand for no gust at all.
        calm.pose = PoseOf<SnowWind>([](SnowWind& w, float) { w.Blow(-1); });
        // Eight frames at 2 a second last 4 s: the sound starts at once and StopWind comes at 3.5
        // s. The state is left when "wind" turns false, not when the clip ends.
        auto& gust = c->AddState("Gust", EventClip("weather/gust", 8, 2, false, {{0, "PlayGust"}, {7, "StopWind"}}));
        gust.pose = PoseOf<SnowWind>([](SnowWind& w, float t) { w.Blow(t); });
        c->AddTransition("Calm", "Gust").When("wind");
        c->AddTransition("Gust", "Calm").When("wind", false);
        return c;
    }();
    return controller;
}

SnowWind& BuildWind(engine::Scene& scene, engine::GameObject& camera, GAMEController& gc) {
    // The material outlives the scene's renderers through their shared pointers.
    auto material = std::make_shared<engine::Material>("Wind");
    // The level controller gets a plain pointer that keeps nothing alive; ownership lies with the
    // streak renderers below, which hold the shared pointer.
    gc.windMat = material.get();
    auto& o = scene.CreateObject("SnowWind", &camera);
    o.SetLocalPosition({0, 0, 15});
    auto& wind = o.Add<SnowWind>();
    for (int i = 0; i < 7; ++i) {
        auto& s = scene.CreateObject("Streak" + std::to_string(i), &o);
        auto& sr = s.Add<engine::SpriteRenderer>();
        // The two pictures alternate: even streaks use 0, odd ones 1.
        sr.sprite = Sprite("fx/wind/streak/" + std::to_string(i % 2));
        sr.color = {2, 2, 2, 0};  // the material's grey halves it to white
        sr.material = material;
        sr.order = ORDER_FX + 2;
        wind.streaks.push_back(&sr);
    }
    wind.aud = &o.Add<engine::AudioSource>();
    wind.gustSounds = {Sound("wind"), Sound("wind/2")};
    o.Add<engine::Animator>().SetController(WindAnimations());
    return wind;
}

void BuildStorm(engine::Scene& scene, engine::GameObject& camera, GAMEController& gc, PlayerControl& hero) {
    auto& o = scene.CreateObject("Rain", &camera);
    o.SetLocalPosition({0, 0, 12});
    auto& rain = o.Add<RainController>();
    rain.darken = &Darken(scene, o, {0.12f, 0.14f, 0.24f, 0}, {0.08f, 0.09f, 0.18f, 0});
    const engine::Color drop{1, 1, 1, 0.85f};
    rain.drops.push_back(&Falling(
        scene, o, {"RainFar", "fx/rain/drop/far", ORDER_FAR_WEATHER, 10, 12, 0.75f, 0.85f, -100, 3, {1, 1, 1, 0.6f}, 400},
        true));
    rain.drops.push_back(
        &Falling(scene, o, {"RainNear", "fx/rain/drop", ORDER_FX + 1, 15, 18, 0.42f, 0.5f, -102, 4, drop, 300}, true));
    // Paired by index with `drops`, far then near. At these rates at most about 230 * 0.85 = 196
    // far and 170 * 0.5 = 85 near drops are alive, well below their caps of 400 and 300.
    rain.dropRates = {230, 170};

    auto& splash = scene.CreateObject("RainSplash", &o);
    splash.SetLocalPosition({0.5f, GROUND + 0.05f, 0});
    auto& ps = splash.Add<engine::ParticleSystem>();
    ps.emissionRate = 0;
    ps.emitArea = {COVER_W * 0.55f, 0};
    ps.direction = 90;
    ps.spread = 80;
    ps.speedMin = 0.8f;
    ps.speedMax = 1.7f;
    // A droplet thrown straight up at 1.7 is back at its starting height after 2 * 1.7 / 14, about
    // 0.24 s, close to the longest lifetime.
    ps.gravity = {0, -14};
    ps.lifetimeMin = 0.15f;
    ps.lifetimeMax = 0.25f;
    ps.startSizeMin = ps.startSizeMax = 1.0f / 16;  // two pixels
    ps.startColor = {0.82f, 0.88f, 1, 0.85f};
    ps.endColor = {0.82f, 0.88f, 1, 0};
    ps.order = ORDER_FX;
    ps.maxParticles = 100;
    rain.rainSplash = &splash;

    // Drawn above the village shade, so the flash lights up the darkened picture.
    auto& flash = Shade(scene, o, "Flash", {0.86f, 0.9f, 1, 0}, ORDER_FLASH);
    flash.SetLocalScale({COVER_W / SHADE_UNITS, COVER_H / SHADE_UNITS});

    // The bolt stands in the world, not on the picture: it strikes the ground near the hero.
    auto& bolt = scene.CreateObject("Lightning");
    bolt.SetPosition(engine::Vec3{HERO_START_X, GROUND_Y, 30});
    // No picture is set here; the strike clip supplies them.
    auto& boltSprite = bolt.Add<engine::SpriteRenderer>();
    boltSprite.order = ORDER_BOLT;
    auto& light = bolt.Add<LightCont>();
    light.flash = flash.HandleOf(flash.Get<engine::SpriteRenderer>());
    bolt.Add<engine::Animator>().SetController(StrikeAnimations());
    // The bolt is no child of the rain object, so it has to be switched off separately; the flash
    // goes off with its parent.
    bolt.SetActive(false);
    rain.lightening1 = bolt.GetHandle();
    rain.player = hero.Object().HandleOf(hero);

    rain.aud = &o.Add<engine::AudioSource>();
    rain.rainLoop = Sound("rain");
    rain.thunder = {Sound("thunder"), Sound("thunder/2")};
    o.Add<engine::Animator>().SetController(StormAnimations());
    o.SetActive(false);
    gc.rain = o.HandleOf(rain);
}

// Spreads the speed by a fifth either way and lengthens life by up to 15%: speed 1.1 gives 0.88 to
// 1.32. Below, speed times life comes to between 8.25 and 9 units, about the picture's height, so
// flakes last roughly one crossing. `size` must be 0 to 2, as it is not checked.
Fall Flakes(const char* name, int size, int order, float speed, float life, float alpha) {
    static const char* sprites[] = {"fx/snow/flake/0", "fx/snow/flake/1", "fx/snow/flake/2"};
    return {name, sprites[size], order, speed * 0.8f, speed * 1.2f, life, life * 1.15f, -104, 24, {1, 1, 1, alpha}, 500};
}

void BuildSnow(engine::Scene& scene, engine::GameObject& camera, GAMEController& gc) {
    // A light snowfall all through the winter level.
    auto& light = scene.CreateObject("Snow1", &camera);
    light.SetLocalPosition({0, 0, 13});
    // These rates are set once and no controller is attached, so this snowfall runs steadily
    // beside the heavy one.
    Falling(scene, light, Flakes("FlakesFar", 0, ORDER_FAR_WEATHER, 1.1f, 7.5f, 0.8f), false).emissionRate = 16;
    Falling(scene, light, Flakes("FlakesNear", 1, ORDER_UNIT - 1, 1.6f, 5.5f, 0.9f), false).emissionRate = 7;

    auto& o = scene.CreateObject("Snow2", &camera);
    o.SetLocalPosition({0, 0, 11});
    auto& snow = o.Add<SnowController>();
    snow.darken = &Darken(scene, o, {0.74f, 0.78f, 0.86f, 0}, {0.86f, 0.89f, 0.95f, 0});
    snow.flakes = {&Falling(scene, o, Flakes("HeavyFar", 0, ORDER_FAR_WEATHER, 1.3f, 6.5f, 0.85f), false),
                   &Falling(scene, o, Flakes("HeavyMid", 1, ORDER_UNIT - 1, 1.9f, 4.6f, 0.95f), false),
                   &Falling(scene, o, Flakes("HeavyNear", 2, ORDER_FX + 1, 2.8f, 3.2f, 1.0f), false)};
    // Paired by index with `flakes`: far, middle, near. Nearer flakes are larger and faster but
    // fewer.
    snow.flakeRates = {130, 80, 34};
    o.Add<engine::Animator>().SetController(SnowAnimations());
    o.SetActive(false);
    gc.snow2 = o.HandleOf(snow);
}

}  // namespace

// The season is settled here, once: a winter level gets `gc.snow2`, another level gets `gc.rain`,
// and the other handle is left untouched.
void BuildWeather(engine::Scene& scene, engine::GameObject& camera, GAMEController& gc, PlayerControl& hero,
                  bool winter) {
    auto& root = scene.CreateObject("Weather");
    root.Add<LevelSeason>().winter = winter;
    SnowWind& wind = BuildWind(scene, camera, gc);
    if (winter) {
        BuildSnow(scene, camera, gc);
        // Must follow BuildSnow, which fills `gc.snow2`. Only the heavy snow is linked to the
        // wind; the storm branch makes no such link.
        if (SnowController* snow = gc.snow2.Get()) snow->snowWind = wind.Object().HandleOf(wind);
    } else {
        BuildStorm(scene, camera, gc, hero);
    }
}

}  // namespace game
