// A drawn frame of the busiest wave (see BusyWave.hpp) in a real window, vsync off (run it under
// Xvfb on a machine without a display; bench/drawn_frame.sh does): the game's work (the frame's
// updates, fixed steps and contacts, delayed calls, then building and issuing the draw calls) apart
// from the present, each as median, p90 and maximum over the frames.
// Usage: drawn_frame_bench [--frames F] [--screenshot FILE.png]   (default 600 frames; the picture
// is of the last frame)
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "BusyWave.hpp"
#include "engine/backend/sdl/SdlApp.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/gfx/Camera.hpp"
#include "engine/gfx/Renderer.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/frontend/Runtime.hpp"
#include "game/scenes/Assets.hpp"
#include "game/scenes/Scenes.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double FRAME = 1.0 / 60.0;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

void PrintStats(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * double(ms.size())))]; };
    std::printf("  %-34s median %.3f  p90 %.3f  max %.3f ms\n", what, at(0.5), at(0.9), ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    const char* screenshot = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--frames")) frames = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--screenshot")) screenshot = argv[i + 1];
    }
    engine::SetLogQuiet(true);

    engine::AppOptions options;
    options.vsync = false;
    options.window.fullscreen = 0;
    engine::SdlApp app;
    if (!app.Init(options, nullptr)) {
        std::fprintf(stderr, "drawn_frame_bench: no window (set DISPLAY, e.g. under Xvfb)\n");
        return 1;
    }
    const game::GameAssets& assets = game::Assets();
    app.Renderer().UploadAtlas(assets.art.atlas);
    app.Renderer().SetSpriteTags(&assets.spriteTags);

    engine::Settings settings;
    engine::Engine engine(3);
    engine.SetSettings(&settings);
    game::Runtime runtime(engine);
    game::RegisterScenes(engine.Scenes());
    engine.Provide<engine::ScreenInfo>(&app.Renderer().Screen());
    engine::UiSystem ui;
    // The same drawing as the game's window; timed apart from the rest of the frame.
    double drawMs = 0;
    const auto draw = [&](engine::Engine& e) {
        const auto t0 = Clock::now();
        const engine::PixelRect r = app.Renderer().GameRect();
        if (r.width > 0 && r.height > 0) runtime.input.SetScreenRect({float(r.x), float(r.y), float(r.width), float(r.height)});
        if (e.HasScene()) {
            ui.Process(e.CurrentScene(), runtime.input.FramePointerEvents(), app.Renderer().Canvas());
            app.Renderer().Draw(e.CurrentScene());
        }
        drawMs += Ms(t0, Clock::now());
    };
    if (!bench::BuildBusyWave(engine, FRAME)) {
        std::fprintf(stderr, "drawn_frame_bench: the level ended during the set-up\n");
        return 1;
    }
    runtime.draw = draw;
    for (int i = 0; i < 30; ++i) {  // the first drawings make the text textures
        app.PumpEvents();
        engine.RunFrame(FRAME);
        app.Present();
        bench::HoldTheFight(engine);
    }

    std::vector<double> game, update, drawing, present, whole, listing;
    engine::DrawList list;
    for (int i = 0; i < frames; ++i) {
        app.PumpEvents();
        if (screenshot && i == frames - 1) app.Renderer().RequestScreenshot(screenshot);
        drawMs = 0;
        const auto t0 = Clock::now();
        engine.RunFrame(FRAME);
        const auto t1 = Clock::now();
        app.Present();
        const auto t2 = Clock::now();
        bench::HoldTheFight(engine);
        // The engine's own part of the drawing, once more apart: sorting and culling the world's
        // sprites into a draw list (what SDL is given is the rest of the drawing).
        if (const engine::Camera* cam = engine::Camera::Main(engine.CurrentScene())) {
            const auto l0 = Clock::now();
            engine::BuildWorldDrawList(engine.CurrentScene(), cam->Layout(1280, 720), list);
            listing.push_back(Ms(l0, Clock::now()));
        }
        game.push_back(Ms(t0, t1));
        drawing.push_back(drawMs);
        update.push_back(Ms(t0, t1) - drawMs);
        present.push_back(Ms(t1, t2));
        whole.push_back(Ms(t0, t2));
    }
    const bench::BusyWaveFigures f = bench::CountTheFight(engine);
    const auto& s = app.Renderer().Stats();
    std::printf("drawn frame of wave %d, vsync off, %d frames: %d enemies (%d fighting), %d units (%d fighting), "
                "%d villagers; %d draw calls, %d quads, %d text runs\n",
                bench::BUSIEST_WAVE, frames, f.enemies, f.enemiesFighting, f.units, f.unitsFighting, f.villagers,
                s.drawCalls, s.quads, s.textRuns);
    PrintStats("game work (update + draw calls)", game);
    PrintStats("  of it the update", update);
    PrintStats("  of it building and issuing draws", drawing);
    if (!listing.empty()) PrintStats("    world draw list alone (again)", listing);
    PrintStats("present", present);
    PrintStats("whole frame", whole);
    if (engine.CurrentScene().Name() != "Level") {
        std::fprintf(stderr, "drawn_frame_bench: the level ended during the run\n");
        return 1;
    }
    return 0;
}
