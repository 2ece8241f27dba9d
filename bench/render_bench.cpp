// Drawing figures, in a real window (run under Xvfb on a machine without a display):
//   (a) start-up to the first presented frame: SDL and window, art generation, atlas upload,
//       the first scene drawn and presented;
//   (b) a frame with N sprites (default 2000) over the whole view: draw calls, and milliseconds
//       for building the draw list alone and for the whole frame (draw + present, no vsync).
// Usage: render_bench [--sprites N] [--frames F]
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/backend/sdl/SdlApp.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/gfx/Camera.hpp"
#include "engine/gfx/Renderer.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "game/art/ArtLibrary.hpp"
#include "game/scenes/ShowcaseScene.hpp"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// N sprites of the hero, the coins and the clouds spread over the view at mixed orders and depths.
void BuildCrowd(engine::Scene& scene, const game::art::ArtLibrary& art, int n) {
    auto& cam = scene.CreateObject("Camera");
    cam.SetPosition(engine::Vec3{0, 2.5f, -10});
    cam.Add<engine::Camera>();
    const char* names[] = {"hero/idle/0", "hero/walk/1", "coin/spin/0", "icon/heart", "world/summer/cloud/0", "hero/walk/3"};
    engine::Random& rnd = scene.GetRandom();
    for (int i = 0; i < n; ++i) {
        auto& o = scene.CreateObject("s");
        o.SetPosition(engine::Vec3{rnd.Range(-8.0f, 8.0f), rnd.Range(-2.0f, 7.0f), rnd.Range(-1.0f, 1.0f)});
        if (i % 2) o.SetLocalScale({-1, 1});
        auto& r = o.Add<engine::SpriteRenderer>();
        r.sprite = art.FindSprite(names[i % 6]);
        r.order = rnd.Range(0, 3);
    }
}

class DrawHook final : public engine::FrameHooks {
public:
    explicit DrawHook(engine::SdlRenderer& r) : renderer(r) {}
    void Draw(engine::Engine& e) override { renderer.Draw(e.CurrentScene()); }
    engine::SdlRenderer& renderer;
};

}  // namespace

int main(int argc, char** argv) {
    const auto start = Clock::now();
    int sprites = 2000, frames = 300;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--sprites")) sprites = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--frames")) frames = std::atoi(argv[i + 1]);
    }
    engine::SetLogQuiet(true);

    // (a) start-up
    engine::AppOptions options;
    options.vsync = false;
    options.window.fullscreen = 0;
    engine::SdlApp app;
    if (!app.Init(options, nullptr)) {
        std::fprintf(stderr, "render_bench: no window (set DISPLAY, e.g. under Xvfb)\n");
        return 1;
    }
    const auto windowReady = Clock::now();
    const game::art::ArtLibrary art = game::art::BuildAtlas();
    const auto artReady = Clock::now();
    app.Renderer().UploadAtlas(art.atlas);
    engine::SpriteTagTable tags;
    tags.Set(0, art.FindSprite("icon/coin"));
    app.Renderer().SetSpriteTags(&tags);
    const auto uploaded = Clock::now();
    engine::Engine engine(1);
    engine.Provide<game::art::ArtLibrary>(const_cast<game::art::ArtLibrary*>(&art));
    DrawHook hook(app.Renderer());
    engine.SetHooks(&hook);
    engine.Scenes().Register("Showcase", game::BuildShowcase);
    engine.Scenes().Register("Crowd", [&](engine::Scene& s) { BuildCrowd(s, art, sprites); });
    engine.LoadScene("Showcase");
    app.PumpEvents();
    engine.RunFrame(1.0 / 60);
    app.Present();
    const auto firstFrame = Clock::now();
    std::printf("start-up to the first presented frame: %.1f ms (SDL and window %.1f, art %.1f, upload %.1f, "
                "first frame %.1f)  target < 300 ms\n",
                Ms(start, firstFrame), Ms(start, windowReady), Ms(windowReady, artReady), Ms(artReady, uploaded),
                Ms(uploaded, firstFrame));
    std::printf("showcase frame: %d draw calls\n", app.Renderer().DrawCalls());

    // (b) the crowd
    engine.LoadScene("Crowd");
    engine.RunFrame(1.0 / 60);  // the switch happens at the end of this frame
    for (int i = 0; i < 10; ++i) {
        app.PumpEvents();
        engine.RunFrame(1.0 / 60);
        app.Present();
    }
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) {
        app.PumpEvents();
        engine.RunFrame(1.0 / 60);
        app.Present();
    }
    const double frameMs = Ms(t0, Clock::now()) / frames;

    engine::DrawList list;
    engine::Scene& scene = engine.CurrentScene();
    const engine::ViewLayout layout = engine::Camera::Main(scene)->Layout(1280, 720);
    const auto b0 = Clock::now();
    for (int i = 0; i < frames; ++i) engine::BuildWorldDrawList(scene, layout, list);
    const double buildMs = Ms(b0, Clock::now()) / frames;

    const auto& s = app.Renderer().Stats();
    std::printf("%d sprites: %d draw calls a frame (%d quads drawn, %d culled, %d text runs)\n", sprites, s.drawCalls,
                s.quads, s.culled, s.textRuns);
    std::printf("  draw list %.3f ms, whole frame (update + draw + present) %.3f ms over %d frames\n", buildMs, frameMs,
                frames);
    return 0;
}
