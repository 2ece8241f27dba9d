#pragma once
// The game in a window: SDL, the renderer with the game's pictures, the devices and the mixer, and
// the frame loop that ties them to the engine.
#include <memory>

#include "CommandLine.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Settings.hpp"
#include "game/frontend/Runtime.hpp"

class GameWindow {
public:
    GameWindow();
    ~GameWindow();
    // False (logged) when no window a player could see can be had: no display, or only SDL's
    // offscreen or dummy driver that SDL_VIDEODRIVER did not ask for.
    bool Open(const CommandLine& cl, engine::Settings& settings);
    // The SDL mixer (silent when there is no audio device).
    engine::Mixer* Mixer();
    // Hooks the window's drawing and devices into the runtime's frame.
    void Attach(engine::Engine& engine, game::Runtime& runtime);
    // Frames until the player closes the window, the game quits or `seconds` of game time pass (< 0: no limit).
    void Run(engine::Engine& engine, double seconds, bool fixedStep);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};
