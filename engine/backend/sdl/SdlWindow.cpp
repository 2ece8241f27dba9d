#include "engine/backend/sdl/SdlWindow.hpp"

#include <SDL.h>

#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"

namespace engine {

SdlWindow::~SdlWindow() { Destroy(); }

void SdlWindow::Destroy() {
    if (m_window) SDL_DestroyWindow(m_window);
    m_window = nullptr;
}

bool SdlWindow::Create(const WindowOptions& o, Settings* settings) {
    m_settings = settings;
    const bool fullscreen = o.fullscreen >= 0 ? o.fullscreen == 1 : (settings && settings->GetInt(FULLSCREEN_KEY, 0) != 0);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    m_window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!m_window) {
        LogError(std::string("window: cannot open a window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(m_window, 320, 180);
    // A choice given on the command line is remembered like one made with F11.
    if (o.fullscreen >= 0 && settings) settings->SetInt(FULLSCREEN_KEY, fullscreen ? 1 : 0);
    return true;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    if (!m_window) return;
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        LogWarning(std::string("window: cannot switch ") + (fullscreen ? "to fullscreen: " : "to a window: ") + SDL_GetError());
        return;
    }
    if (m_settings) {
        m_settings->SetInt(FULLSCREEN_KEY, fullscreen ? 1 : 0);
        m_settings->Save();
    }
}

bool SdlWindow::IsFullscreen() const {
    return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            if (!m_window || e.window.windowID != SDL_GetWindowID(m_window)) break;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && m_focused) {
                m_focused = false;
                if (onFocusChanged) onFocusChanged(false);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !m_focused) {
                m_focused = true;
                if (onFocusChanged) onFocusChanged(true);
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) ToggleFullscreen();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            m_background = true;
            if (onEnterBackground) onEnterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            m_background = false;
            if (onEnterForeground) onEnterForeground();
            break;
        default: break;
    }
}

}  // namespace engine
