#pragma once
// The player's settings as the settings file keeps them: the music and effects volumes, the window
// (fullscreen or windowed, the pixel scaling), pausing when the window loses the focus, and the key
// and pad bindings of the hero's actions where the player changed them.
//
// At start the app checks what the file held (CheckStoredSettings): a value of the wrong kind or out
// of range is logged in one line naming the key and the value and dropped, so that its default
// applies; every other value is kept. Readers then trust what they find.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Settings.hpp"
#include "engine/gfx/Camera.hpp"

namespace game {

class PlayerControls;

inline constexpr const char* FULLSCREEN_KEY = "fullscreen";               // int: 0 windowed, 1 fullscreen
inline constexpr const char* PIXEL_SCALING_KEY = "pixelScaling";          // string: "fill" or "whole"
inline constexpr const char* PAUSE_ON_FOCUS_LOSS_KEY = "pauseOnFocusLoss";  // int: 0 or 1
// Followed by an action's name: its bindings as control paths separated by spaces, in order.
inline constexpr std::string_view BINDINGS_KEY_PREFIX = "bindings/";

struct PlayerSettings {
    float musicVolume = 1, sfxVolume = 1;
    bool fullscreen = false;
    engine::ScaleMode scaling = engine::ScaleMode::SharpFill;
    bool pauseOnFocusLoss = true;
};

void CheckStoredSettings(engine::Settings& settings);
PlayerSettings ReadPlayerSettings(const engine::Settings& settings);

const char* ScalingName(engine::ScaleMode mode);  // "fill", "whole"
std::optional<engine::ScaleMode> ScalingFromName(std::string_view name);

std::string BindingsKey(std::string_view actionName);
// The stored bindings in place of the defaults, for every action the settings name.
void ApplyStoredBindings(PlayerControls& controls, const engine::Settings* settings);
// Keeps the bindings of every action that differ from its defaults; the others' keys go.
void StoreBindings(const PlayerControls& controls, engine::Settings& settings);
// Every action back to its default bindings, in the set and in the settings.
void ResetBindings(PlayerControls& controls, engine::Settings* settings);

// The window's side of the settings, provided by the app while there is a window
// (Engine::Provide<DisplayControl>); headless there is none and the choices are only kept.
class DisplayControl {
public:
    virtual ~DisplayControl() = default;
    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual bool IsFullscreen() const = 0;
    virtual void SetScaling(engine::ScaleMode mode) = 0;
};

}  // namespace game
