#include "Window.hpp"

#include <SDL.h>

#include <string>

#include "MemoryReport.hpp"
#include "StartupLog.hpp"
#include "engine/backend/headless/HeadlessRunner.hpp"
#include "engine/backend/sdl/SdlApp.hpp"
#include "engine/backend/sdl/SdlInput.hpp"
#include "engine/backend/sdl/SdlMixer.hpp"
#include "engine/core/FramePacer.hpp"
#include "engine/core/Log.hpp"
#include "engine/gfx/Ui.hpp"
#include "engine/input/TouchLayer.hpp"
#include "game/frontend/GameSettings.hpp"
#include "game/frontend/Pausing.hpp"
#include "game/scenes/Assets.hpp"

// The settings screen's way to the window: fullscreen and the pixel scaling, at once.
struct GameWindow::Impl final : game::DisplayControl {
    engine::SdlApp app;
    std::unique_ptr<engine::SdlMixer> mixer;
    std::unique_ptr<engine::SdlInput> sdlInput;
    engine::UiSystem ui;
    engine::Settings* settings = nullptr;
    std::string screenshot;
    const engine::TouchLayer* touch = nullptr;
    bool touchShown = false;
    std::size_t textureBytes = 0;
    void SetFullscreen(bool fullscreen) override { app.Window().SetFullscreen(fullscreen); }
    bool IsFullscreen() const override { return const_cast<engine::SdlApp&>(app).Window().IsFullscreen(); }
    void SetScaling(engine::ScaleMode mode) override { app.Renderer().SetScaleMode(mode); }
    bool drawFrame = true;  // false for the frames a slow refresh runs before its last one
    // Pages the atlas gained since the last upload (the rest of the assets joined in).
    void UploadNewPages() {
        const engine::Atlas& atlas = game::FirstSceneAssets().art.atlas;
        if (app.Renderer().UploadedAtlasPages() >= static_cast<int>(atlas.Pages().size())) return;
        app.Renderer().UploadNewAtlasPages(atlas);
        textureBytes = atlas.PageBytes();
        game::ReleaseAtlasPixels();  // the textures hold them now
    }
    void LogMemoryNow(std::string_view when) const {
        LogMemory(when, {textureBytes, game::FirstSceneAssets().sounds.SampleBytes(), mixer ? mixer->ChunkBytes() : 0});
    }
};

static_assert(std::string_view(game::FULLSCREEN_KEY) == engine::SdlWindow::FULLSCREEN_KEY,
              "the settings screen and the window keep fullscreen under one key");
// A game played in the window replays headless frame for frame.
static_assert(engine::FramePacer::FRAME == engine::HEADLESS_FRAME);

GameWindow::GameWindow() : m(std::make_unique<Impl>()) {}
GameWindow::~GameWindow() = default;

namespace {
// SDL falls back to its offscreen or dummy driver when there is no display: the game would then run
// with nobody able to see it. Those count as a window only when SDL_VIDEODRIVER names them.
bool ShowsNothing(const char* driver) {
    if (!driver || (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0)) return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const std::string list = asked ? asked : "";  // one name or a comma-separated list
    for (std::size_t start = 0;;) {
        const std::size_t comma = list.find(',', start);
        const std::string name = list.substr(start, comma == std::string::npos ? comma : comma - start);
        if (SDL_strcasecmp(name.c_str(), driver) == 0) return false;
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}
}  // namespace

bool GameWindow::Open(const CommandLine& cl, engine::Settings& settings) {
    m->settings = &settings;
    engine::AppOptions options;
    options.window.fullscreen = cl.fullscreen ? 1 : cl.windowed ? 0 : -1;
    if (!m->app.Init(options, &settings)) return false;
    if (const char* driver = SDL_GetCurrentVideoDriver(); ShowsNothing(driver)) {
        engine::LogError(std::string("window: SDL's video driver is \"") + driver + "\", which shows nothing");
        return false;
    }
    m->app.Renderer().SetScaleMode(game::ReadPlayerSettings(settings).scaling);
    StartupPhase("window and renderer");
    // What the first scene shows, made meanwhile (main started it); the rest follows as it runs.
    const game::GameAssets& assets = game::FirstSceneAssets();
    StartupPhase("waiting for the first scene's pictures and sounds");
    m->app.Renderer().SetSpriteTags(&assets.spriteTags);
    m->app.Renderer().SetFont(&assets.font);
    m->UploadNewPages();
    StartupPhase("atlas upload");
    m->mixer = std::make_unique<engine::SdlMixer>();
    m->mixer->LoadVolumes(settings);
    StartupPhase("audio device");
    m->screenshot = cl.screenshot;
    return true;
}

engine::Mixer* GameWindow::Mixer() { return m->mixer.get(); }

void GameWindow::Attach(engine::Engine& engine, game::Runtime& runtime) {
    m->sdlInput = std::make_unique<engine::SdlInput>(runtime.input, m->app.Window().Get());
    m->touch = &runtime.touch;
    // Cameras learn the window's size before the first drawing, for the aspect fitting.
    engine.Provide<engine::ScreenInfo>(&m->app.Renderer().Screen());
    engine.Provide<game::DisplayControl>(m.get());
    // Losing the window's focus, or a phone sending the game away, pauses it and keeps the settings.
    m->app.Window().onFocusChanged = [&engine, this](bool focused) {
        const bool wanted = !m->settings || game::ReadPlayerSettings(*m->settings).pauseOnFocusLoss;
        if (!focused && wanted) game::PauseIfPlaying(engine);
    };
    m->app.Window().onEnterBackground = [&engine, this] {
        game::PauseIfPlaying(engine);
        if (m->settings) m->settings->Save();
    };
    runtime.draw = [this, &runtime](engine::Engine& e) {
        const engine::PixelRect r = m->app.Renderer().GameRect();
        if (r.width > 0 && r.height > 0)
            runtime.input.SetScreenRect({float(r.x), float(r.y), float(r.width), float(r.height)});
        m->UploadNewPages();  // a scene built this frame may have waited for the rest of the assets
        if (e.HasScene()) {
            m->ui.Process(e.CurrentScene(), runtime.input.FramePointerEvents(), m->app.Renderer().Canvas());
            if (m->drawFrame) m->app.Renderer().Draw(e.CurrentScene());
        }
    };
}

void GameWindow::Run(engine::Engine& engine, double seconds, bool fixedStep) {
    const double start = engine.GetTime().GameTime();
    const double realStart = engine.GetTime().UnscaledTime();
    bool presented = false;
    engine::FramePacer pacer;
    while (!engine.QuitRequested()) {
        if (!m->app.PumpEvents([this](const SDL_Event& ev) {
                if (m->sdlInput) m->sdlInput->Handle(ev);
                // The touch buttons appear once the player touches the screen; keyboards and pads
                // play without them in the way.
                if (ev.type == SDL_FINGERDOWN && m->touch && !m->touchShown) {
                    m->touchShown = true;
                    m->app.Renderer().SetTouchLayer(m->touch, &game::Assets().touchIcons);
                }
                if (m->mixer) m->mixer->HandleEvent(ev);
            }))
            break;
        // The game runs the frames headless runs run (FramePacer::FRAME each, so a game played here
        // replays headless), as many as the clock asks for; --fixed-step runs one a refresh.
        const double real = m->app.FrameSeconds();
        if (presented) game::CompleteAssetsIfReady();  // the rest of the assets, once made, without waiting
        const int due = fixedStep ? 1 : pacer.FramesDue(real);
        if (due == 0) {
            SDL_Delay(1);  // a refresh faster than the game: nothing new to show yet
            continue;
        }
        bool done = false;
        for (int i = 0; i < due && !done && !engine.QuitRequested(); ++i) {
            m->drawFrame = i + 1 == due;
            engine.RunFrame(engine::FramePacer::FRAME);
            // As headless: a game that stands still (a pause menu, a question) ends after 60 s more of frames.
            done = seconds >= 0 && (engine.GetTime().GameTime() - start >= seconds ||
                                    engine.GetTime().UnscaledTime() - realStart >= seconds + 60);
            if ((done || engine.QuitRequested()) && !m->drawFrame && engine.HasScene())
                m->app.Renderer().Draw(engine.CurrentScene());  // the refresh shows the last frame run
        }
        m->drawFrame = true;
        if (!presented) StartupPhase("first frame updated and drawn");
        if (done && !m->screenshot.empty()) m->app.Renderer().RequestScreenshot(m->screenshot);
        m->app.Present();
        if (!presented) {
            presented = true;
            StartupFirstPresent();
            m->LogMemoryNow("first frame");
            // The other tracks now (the first one is already being rendered by the mixer).
            if (m->mixer && m->mixer->HasDevice()) game::RenderMusicInBackground();
        }
        if (done) break;
    }
    m->LogMemoryNow("end of the run");
    if (m->mixer && m->settings) m->mixer->StoreVolumes(*m->settings);
}
