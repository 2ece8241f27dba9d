#include "engine/backend/sdl/SdlWindow.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>
#endif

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
    // Made as a window and then switched, as F11 does: a refused fullscreen is only seen on a
    // window that is up.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    m_window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!m_window) {
        LogError(std::string("window: cannot open a window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(m_window, 320, 180);
    // Switched when the window first reports itself: only a window that is up can be moved over the
    // display should fullscreen be refused.
    m_fullscreenWanted = fullscreen && !o.hidden;
    if (fullscreen && o.hidden) ApplyFullscreen(true);
    // A choice given on the command line is remembered like one made with F11.
    if (o.fullscreen >= 0 && settings) settings->SetInt(FULLSCREEN_KEY, fullscreen ? 1 : 0);
    return true;
}

std::pair<int, int> SdlWindow::NativeSize() const {
    if (!m_window) return {0, 0};
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(m_window, &w, &h);
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(m_window, &info) && info.subsystem == SDL_SYSWM_X11) {
        // SDL has the X library loaded already; we only borrow its geometry query.
        using GetGeometry = int (*)(Display*, ::Window, ::Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);
        static const auto query = [] {
            void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
            return lib ? reinterpret_cast<GetGeometry>(dlsym(lib, "XGetGeometry")) : nullptr;
        }();
        ::Window root = 0;
        int x = 0, y = 0;
        unsigned nw = 0, nh = 0, border = 0, depth = 0;
        if (query && query(info.info.x11.display, info.info.x11.window, &root, &x, &y, &nw, &nh, &border, &depth) &&
            nw > 0 && nh > 0)
            return {int(nw), int(nh)};
    }
#endif
    return {w, h};
}

bool SdlWindow::CoverDisplay() {
    SDL_Rect bounds{};
    const int display = SDL_GetWindowDisplayIndex(m_window);
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return false;
    SDL_SetWindowBordered(m_window, SDL_FALSE);
    // SDL may already believe the window is at the display's corner (where it put the refused
    // fullscreen window) and skip the move: a step aside first makes it a move.
    SDL_SetWindowPosition(m_window, bounds.x + 1, bounds.y + 1);
    SDL_SetWindowPosition(m_window, bounds.x, bounds.y);
    SDL_SetWindowSize(m_window, bounds.w, bounds.h);
    m_covering = true;
    return true;
}

void SdlWindow::Uncover() {
    m_covering = false;
    SDL_SetWindowBordered(m_window, SDL_TRUE);
    if (m_windowedW > 0 && m_windowedH > 0) SDL_SetWindowSize(m_window, m_windowedW, m_windowedH);
    SDL_SetWindowPosition(m_window, m_windowedX, m_windowedY);
}

bool SdlWindow::EnsureFullscreenGranted() {
    // SDL waits a moment for the window manager; a window that kept its size had nobody to grow it.
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(m_window, &w, &h);
    const auto [nativeW, nativeH] = NativeSize();
    if (nativeW == w && nativeH == h) return true;
    LogInfo("window: fullscreen " + std::to_string(w) + "x" + std::to_string(h) + " not granted (the window stays " +
            std::to_string(nativeW) + "x" + std::to_string(nativeH) + "); covering the display instead");
    SDL_SetWindowFullscreen(m_window, 0);
    if (CoverDisplay()) return true;
    LogWarning(std::string("window: cannot cover the display: ") + SDL_GetError());
    return false;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    if (!ApplyFullscreen(fullscreen)) return;
    if (m_settings) {
        m_settings->SetInt(FULLSCREEN_KEY, fullscreen ? 1 : 0);
        m_settings->Save();
    }
}

bool SdlWindow::ApplyFullscreen(bool fullscreen) {
    m_fullscreenWanted = false;  // an F11 before the window's first event decides instead
    if (!m_window) return false;
    if (fullscreen && !IsFullscreen()) {
        // Where to come back to; SDL's own idea of the window is not to be trusted once it was refused.
        SDL_GetWindowPosition(m_window, &m_windowedX, &m_windowedY);
        SDL_GetWindowSize(m_window, &m_windowedW, &m_windowedH);
    }
    if (!fullscreen && m_covering) {
        Uncover();
    } else if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        LogWarning(std::string("window: cannot switch ") + (fullscreen ? "to fullscreen: " : "to a window: ") + SDL_GetError());
        return false;
    } else if (fullscreen && !EnsureFullscreenGranted()) {
        return false;
    }
    return true;
}

bool SdlWindow::IsFullscreen() const {
    return m_window &&
           (m_fullscreenWanted || m_covering || (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

void SdlWindow::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            if (!m_window || e.window.windowID != SDL_GetWindowID(m_window)) break;
            if (m_fullscreenWanted) {
                m_fullscreenWanted = false;
                ApplyFullscreen(true);
            }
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
