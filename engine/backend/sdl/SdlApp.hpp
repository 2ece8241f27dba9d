#pragma once
// SDL start-up and the window side of the frame loop: SDL (video, events, game controllers), the
// window, SDL's renderer (vsync), the text renderer and the scene renderer.
//
//   SdlApp app;
//   if (!app.Init(options, &settings)) ... run headless or quit
//   app.Renderer().UploadAtlas(art.atlas);
//   while (app.PumpEvents([&](const SDL_Event& e) { sdlInput.Handle(e); })) {
//       input.SetScreenRect(...app.Renderer().GameRect()...);
//       engine.RunFrame(app.FrameSeconds());   // its Draw hook calls app.Renderer().Draw(scene)
//       app.Present();
//   }
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/backend/sdl/SdlText.hpp"
#include "engine/backend/sdl/SdlWindow.hpp"

union SDL_Event;
struct SDL_Renderer;

namespace engine {

class Settings;

struct AppOptions {
    WindowOptions window;
    bool vsync = true;
    std::string fontPath, boldFontPath;  // empty: DejaVu Sans from the usual places
};

class SdlApp {
public:
    SdlApp();
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // False, logged, when SDL, the window or a renderer cannot be had (a missing font is not fatal).
    bool Init(const AppOptions& options, Settings* settings);

    // Polls every pending event: window events go to the window (focus, F11, background), then
    // each event to `onEvent`. False once the player closed the window (or a quit was posted).
    bool PumpEvents(const std::function<void(const SDL_Event&)>& onEvent = {});
    // Shows the drawn frame (a requested screenshot is taken first).
    void Present();
    // Real seconds since the previous call (the first call: 1/60), capped at 0.25 s so a stall
    // (a dragged window, a breakpoint) does not come back as one huge step.
    double FrameSeconds();

    SdlWindow& Window() { return m_window; }
    SdlRenderer& Renderer() { return *m_renderer; }
    SdlText& Text() { return m_text; }
    SDL_Renderer* SdlRendererHandle() const { return m_sdlRenderer; }
    bool QuitRequested() const { return m_quit; }

private:
    bool m_sdlStarted = false;
    bool m_padsStarted = false;
    SdlWindow m_window;
    SdlText m_text;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
    unsigned long long m_lastTicks = 0;
    bool m_quit = false;
};

}  // namespace engine
