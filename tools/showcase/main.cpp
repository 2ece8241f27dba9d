// showcase: opens the game's window on the art showcase scene, to look at the drawing.
// Usage: showcase [--screenshot FILE] [--frames N] [--whole] [--touch] [--size WxH] [--fullscreen]
//   --screenshot FILE  writes frame N as PNG and quits (N defaults to 30)
//   --frames N         quits after N frames (without --screenshot: runs until closed)
//   --whole            whole-number scaling (black bars) instead of the sharp fill
//   --touch            shows on-screen touch buttons
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/backend/sdl/SdlApp.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/gfx/Ui.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/TouchLayer.hpp"
#include "game/art/ArtLibrary.hpp"
#include "game/scenes/ShowcaseScene.hpp"

namespace {

// Links the engine's frames to the window: the main loop has no draw call of its own and relies on
// this hook, set through SetHooks. It keeps a reference to the app's renderer, so it must not
// outlive the app; main declares the app first, which destroys it last.
class DrawHook final : public engine::FrameHooks {
public:
    explicit DrawHook(engine::SdlRenderer& r) : m_renderer(r) {}
    void Draw(engine::Engine& e) override { m_renderer.Draw(e.CurrentScene()); }

private:
    engine::SdlRenderer& m_renderer;
};

}  // namespace

int main(int argc, char** argv) {
    // Taken before any other work, so the first-frame time logged below includes opening the
    // window and building the art.
    const auto t0 = std::chrono::steady_clock::now();
    std::string shot;
    // -1 means no limit: the loop counts upwards from 1, so its counter does not meet this value.
    int frames = -1;
    bool whole = false, touch = false;
    engine::AppOptions options;
    options.window.fullscreen = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--screenshot" && i + 1 < argc) shot = argv[++i];
        else if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (a == "--whole") whole = true;
        else if (a == "--touch") touch = true;
        else if (a == "--fullscreen") options.window.fullscreen = 1;
        else if (a == "--size" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &options.window.width, &options.window.height) == 2) ++i;
        else {
            std::fprintf(stderr, "usage: showcase [--screenshot FILE] [--frames N] [--whole] [--touch] [--size WxH] [--fullscreen]\n");
            return 2;
        }
    }
    if (!shot.empty() && frames < 0) frames = 30;

    engine::SdlApp app;
    if (!app.Init(options, nullptr)) return 1;
    const game::art::ArtLibrary art = game::art::BuildAtlas();
    app.Renderer().UploadAtlas(art.atlas);
    if (whole) app.Renderer().SetScaleMode(engine::ScaleMode::WholeNumber);
    engine::SpriteTagTable tags;
    tags.Set(0, art.FindSprite("icon/coin"));
    app.Renderer().SetSpriteTags(&tags);
    // The loop's counter starts at 1 while this argument is one less: with the default of 30, 29
    // is passed here and the loop ends once its counter reaches 30.
    if (!shot.empty()) app.Renderer().RequestScreenshot(shot, frames - 1);

    // Touch buttons as the game lays them out: movement at the left edge, actions at the right.
    engine::InputSystem input;
    engine::TouchLayer layer(input);
    // A table of its own, because tag numbers mean different pictures here: the coin is 3 for the
    // touch buttons but 0 in the scene's table. The numbers must match those given to AddButton
    // below.
    engine::SpriteTagTable touchIcons;
    touchIcons.Set(1, art.FindSprite("icon/spear"));
    touchIcons.Set(2, art.FindSprite("icon/heart"));
    touchIcons.Set(3, art.FindSprite("icon/coin"));
    if (touch) {
        layer.AddButton("left", {0.02f, 0.72f, 0.1f, 0.24f}, "<Gamepad>/dpad/left", 0, "\u25C0");
        layer.AddButton("right", {0.14f, 0.72f, 0.1f, 0.24f}, "<Gamepad>/dpad/right", 0, "\u25B6");
        layer.AddButton("spear", {0.76f, 0.72f, 0.1f, 0.24f}, "<Gamepad>/buttonWest", 1, "x4");
        layer.AddButton("build", {0.88f, 0.72f, 0.1f, 0.24f}, "<Gamepad>/buttonSouth", 3);
        app.Renderer().SetTouchLayer(&layer, &touchIcons);
    }

    engine::Engine engine(1);
    // The cast is there because Provide is handed a non-const pointer. The library itself is a
    // const object, so whoever fetches it must not change it; writing through the pointer would be
    // undefined behaviour.
    engine.Provide<game::art::ArtLibrary>(const_cast<game::art::ArtLibrary*>(&art));
    DrawHook hook(app.Renderer());
    engine.SetHooks(&hook);
    engine.Scenes().Register("Showcase", game::BuildShowcase);
    // Comes after Provide, SetHooks and Register, so the art, the hook and the scene's builder are
    // in place for whatever the load runs.
    engine.LoadScene("Showcase");

    engine::UiSystem ui;
    int frame = 0;
    while (app.PumpEvents([&](const SDL_Event& e) {
        // Escape just asks for the end: the frame in hand is still run and presented, and the loop
        // leaves at the check at its bottom.
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) engine.Quit();
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_TAB) ui.FocusNext(engine.CurrentScene());
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_RETURN) ui.Activate(engine.CurrentScene());
    })) {
        engine.RunFrame(app.FrameSeconds());
        app.Present();
        // The counter goes up after Present, so from here on it is the number of frames presented
        // so far, the current one included.
        if (++frame == 1) {
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            engine::LogInfo("showcase: first frame presented after " + std::to_string(ms) + " ms");
        }
        // The second condition logs the figures at the last frame too, so a 30-frame screenshot
        // run reports them although it does not reach 120.
        if (frame % 120 == 0 || frame == frames) {
            const auto& s = app.Renderer().Stats();
            engine::LogInfo("showcase: " + std::to_string(s.drawCalls) + " draw calls, " + std::to_string(s.quads) +
                            " quads, " + std::to_string(s.culled) + " culled, " + std::to_string(s.textRuns) + " text runs");
        }
        if (engine.QuitRequested() || frame == frames) break;
    }
    return 0;
}
