/*
 * Brings up SDL, the window and the renderers in that order, then serves the frame loop with
 * events, presentation and frame times. Start-up steps leave a flag or pointer behind that the
 * destructor reads, so an Init that stopped halfway is taken down by the same code. A quit event
 * sets a flag that nothing here clears, so later calls of PumpEvents keep returning false.
 */
#include "engine/backend/sdl/SdlApp.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.hpp"

namespace engine {

namespace {

SDL_Renderer* MakeRenderer(SDL_Window* window, bool vsync) {
    const Uint32 want = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | want)) return r;
    LogWarning(std::string("renderer: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
    // The software fallback gives up vsync but keeps render targets; null is returned only when
    // this attempt fails too.
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

}  // namespace

SdlApp::SdlApp() = default;

SdlApp::~SdlApp() {
    // The scene renderer was given both m_sdlRenderer and m_text, so it goes while they are still
    // alive. SDL_DestroyRenderer frees the textures made with it, so it comes after their users
    // have let go.
    m_renderer.reset();
    m_text.ClearCache();
    if (m_sdlRenderer) SDL_DestroyRenderer(m_sdlRenderer);
    m_sdlRenderer = nullptr;
    m_window.Destroy();
    if (m_padsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (m_sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (m_sdlStarted && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // nobody else still uses SDL
}

bool SdlApp::Init(const AppOptions& options, Settings* settings) {
    // Nearest-pixel scaling. SDL reads this hint when a texture is created, so it is set before
    // there is a renderer to create one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");  // alt-tab out of fullscreen keeps the window
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LogError(std::string("window: SDL video failed to start: ") + SDL_GetError());
        return false;
    }
    m_sdlStarted = true;
    // Pads start with the window so hot-plug events flow from the first frame (SDL counts each
    // start, so SdlInput's own start and stop of the subsystem stay balanced).
    m_padsStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!m_padsStarted) LogWarning(std::string("window: no game-controller support: ") + SDL_GetError());

    if (!m_window.Create(options.window, settings)) return false;
    m_sdlRenderer = MakeRenderer(m_window.Get(), options.vsync);
    if (!m_sdlRenderer) {
        LogError(std::string("renderer: cannot draw into the window: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_sdlRenderer, &info) == 0) LogInfo(std::string("renderer: ") + info.name);
    m_text.Open(options.fontPath, options.boldFontPath);
    m_renderer = std::make_unique<SdlRenderer>(m_sdlRenderer, &m_text);
    return true;
}

bool SdlApp::PumpEvents(const std::function<void(const SDL_Event&)>& onEvent) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) m_quit = true;
        m_window.HandleEvent(e);
        if (onEvent) onEvent(e);
    }
    // Runs once the queue is empty, so a resize among these events has already taken effect.
    if (m_renderer) m_renderer->RefreshScreen();
    return !m_quit;
}

void SdlApp::Present() {
    if (!m_sdlRenderer) return;
    if (m_renderer) m_renderer->BeforePresent();
    SDL_RenderPresent(m_sdlRenderer);
}

double SdlApp::FrameSeconds() {
    const unsigned long long now = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    // Zero marks the first call. After a 2 s stall the result is 0.25, and because m_lastTicks
    // still moves to now, the other 1.75 s are dropped instead of being paid back in later frames.
    double dt = m_lastTicks == 0 ? 1.0 / 60.0 : static_cast<double>(now - m_lastTicks) / freq;
    m_lastTicks = now;
    return std::clamp(dt, 0.0, 0.25);
}

}  // namespace engine
