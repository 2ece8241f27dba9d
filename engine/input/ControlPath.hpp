#pragma once
// Control paths name one control of a kind of device: "<Keyboard>/e", "<Keyboard>/leftArrow",
// "<Keyboard>/1", "<Gamepad>/buttonSouth", "<Gamepad>/dpad/down", "<Gamepad>/leftStick/left".
// A "<Gamepad>" path matches that control on every connected pad (and on-screen touch buttons).
// Parsing is case-insensitive; ToString() gives the canonical spelling. The full name lists are
// in engine/input/README.md.
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/InputTypes.hpp"

namespace engine {

struct ControlPath {
    DeviceKind device = DeviceKind::Keyboard;  // Keyboard or Gamepad
    int code = 0;                              // a Key, or a PadControl

    static ControlPath Of(Key k) { return {DeviceKind::Keyboard, static_cast<int>(k)}; }
    static ControlPath Of(PadControl c) { return {DeviceKind::Gamepad, static_cast<int>(c)}; }
    // Empty for text that names no control (an unknown device, key or pad control).
    static std::optional<ControlPath> Parse(std::string_view text);

    std::string ToString() const;
    // A short name for players: "E", "Left Arrow", "1", "A", "D-Pad Down", "Left Stick Left".
    // Keyboard names are those of a US layout; the SDL backend offers the current layout's names.
    std::string DisplayName() const;

    bool operator==(const ControlPath&) const = default;
};

// The control-name part of a path, case-insensitive: "e", "leftArrow", "escape", "1".
// Keys without a name are written "scancode<N>".
std::optional<Key> KeyFromName(std::string_view name);
std::optional<PadControl> PadControlFromName(std::string_view name);  // "buttonSouth", "dpad/down"

}  // namespace engine
