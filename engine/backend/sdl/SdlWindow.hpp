#pragma once
// The game's window: resizable, high-DPI aware, windowed or desktop fullscreen. The fullscreen
// choice is remembered in the settings under FULLSCREEN_KEY. Focus changes and the system sending
// the app to the background are reported, so the game can pause.
//
// Fullscreen is asked of the window manager. Where none answers (a bare X server, a kiosk), SDL
// believes the window has the desktop's size while it keeps its old one, and every frame would be
// drawn for the wrong size: the window then covers the display as a borderless window instead,
// which a bare server does at once.
#include <functional>
#include <string>
#include <utility>

union SDL_Event;
struct SDL_Window;

namespace engine {

class Settings;

struct WindowOptions {
    std::string title = "Hold the Village";
    int width = 1280, height = 720;
    // -1: as remembered in the settings (windowed when nothing is), 0 windowed, 1 fullscreen.
    int fullscreen = -1;
    bool hidden = false;  // benchmarks and tools that only want the pixels
};

class SdlWindow {
public:
    static constexpr const char* FULLSCREEN_KEY = "fullscreen";

    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Needs SDL's video subsystem. False, logged, when no window can be made. `settings` may be null.
    bool Create(const WindowOptions& options, Settings* settings);
    SDL_Window* Get() const { return m_window; }
    void Destroy();  // also done by the destructor

    // Desktop fullscreen (the desktop's resolution, no mode change). Remembered in the settings.
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;  // also while the switch asked for at creation waits for the window
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    // The window's size in pixels as the window system has it, where it can be asked (X11); else
    // SDL's own idea of it. {0, 0} without a window.
    std::pair<int, int> NativeSize() const;

    // Window events: focus, F11 (toggles fullscreen), going to the background. The app passes
    // every polled event.
    void HandleEvent(const SDL_Event& event);
    bool HasFocus() const { return m_focused; }
    bool InBackground() const { return m_background; }

    std::function<void(bool focused)> onFocusChanged;
    std::function<void()> onEnterBackground;  // a phone-style "about to be sent away": pause, save
    std::function<void()> onEnterForeground;

private:
    SDL_Window* m_window = nullptr;
    Settings* m_settings = nullptr;
    bool m_focused = true;
    bool m_background = false;
    bool m_fullscreenWanted = false;  // asked for at creation, done at the window's first event
    bool m_covering = false;  // fullscreen as a borderless window over the display (no window manager)
    int m_windowedX = 0, m_windowedY = 0, m_windowedW = 0, m_windowedH = 0;  // to return to from it
    bool ApplyFullscreen(bool fullscreen);  // the switch without remembering it; false when refused
    bool EnsureFullscreenGranted();  // false when fullscreen could be had neither way
    bool CoverDisplay();
    void Uncover();
};

}  // namespace engine
