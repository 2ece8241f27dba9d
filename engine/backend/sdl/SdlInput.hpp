#pragma once
// Turns SDL's events into InputEvents for an InputSystem, and owns the opened game controllers.
//
// The frame loop passes every SDL_Event it polls to Handle() before calling
// InputSystem::BeginFrame(). Keys are read by scancode (physical position), key repeats are
// dropped; the game-controller interface gives pads in the standard layout, with hot-plug; mappings
// from the SDL_GAMECONTROLLERCONFIG environment variable or hint are applied by SDL itself when the
// game-controller subsystem starts. The left mouse button and touch fingers become pointers in
// window pixels (the mouse events SDL makes up from touches are dropped: the finger counts once).
#include <memory>
#include <string>
#include <string_view>

#include "engine/input/InputSystem.hpp"

union SDL_Event;
struct SDL_Window;

namespace engine {

class SdlInput {
public:
    // Starts SDL's game-controller subsystem if nobody did, and opens the pads already connected.
    // `window` (may be null) converts mouse and finger positions to the window's pixels.
    explicit SdlInput(InputSystem& input, SDL_Window* window = nullptr);
    ~SdlInput();  // closes the pads, stops the subsystem if it started it
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void SetWindow(SDL_Window* window);
    // True when the event was an input event (fed or deliberately dropped).
    bool Handle(const SDL_Event& event);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The name the HUD shows for a bound control: for keys, the label of that physical key in the
// current keyboard layout ("Q" for "<Keyboard>/a" on a French keyboard), for pad controls the
// names of ControlPath::DisplayName; text that is not a path comes back unchanged.
std::string KeyDisplayName(std::string_view path);

}  // namespace engine
