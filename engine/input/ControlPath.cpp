/*
 * Turns controls into text and back: the canonical path, the bare control name inside it, and the
 * label a player reads. Keys go through three stages in the same order in both directions:
 * generated letters and digits, then a table of named keys, then a numbered "scancode" form. Pad
 * controls come from one table indexed by control number. Parse cuts off the device prefix and
 * hands the rest to the name lookups, and ToString reads the same tables the other way, so a
 * renamed path changes for reading and writing together. Nothing here keeps state between calls.
 */
#include "engine/input/ControlPath.hpp"

#include <array>
#include <cctype>
#include <charconv>

namespace engine {
namespace {

// Lookups stop at the first row that matches by key or by path, so neither may appear twice in the
// table.
struct KeyName {
    Key key;
    const char* path;     // canonical name inside a path
    const char* display;  // what the player reads
};

// Letters and digits are generated; this table holds the rest.
constexpr KeyName NAMED_KEYS[] = {
    {Key::Enter, "enter", "Enter"}, {Key::Escape, "escape", "Escape"},
    {Key::Backspace, "backspace", "Backspace"}, {Key::Tab, "tab", "Tab"},
    {Key::Space, "space", "Space"}, {Key::Minus, "minus", "-"}, {Key::Equals, "equals", "="},
    {Key::LeftBracket, "leftBracket", "["}, {Key::RightBracket, "rightBracket", "]"},
    {Key::Backslash, "backslash", "\\"}, {Key::Semicolon, "semicolon", ";"},
    {Key::Quote, "quote", "'"}, {Key::Backquote, "backquote", "`"}, {Key::Comma, "comma", ","},
    {Key::Period, "period", "."}, {Key::Slash, "slash", "/"},
    {Key::CapsLock, "capsLock", "Caps Lock"}, {Key::F1, "f1", "F1"}, {Key::F2, "f2", "F2"},
    {Key::F3, "f3", "F3"}, {Key::F4, "f4", "F4"}, {Key::F5, "f5", "F5"}, {Key::F6, "f6", "F6"},
    {Key::F7, "f7", "F7"}, {Key::F8, "f8", "F8"}, {Key::F9, "f9", "F9"},
    {Key::F10, "f10", "F10"}, {Key::F11, "f11", "F11"}, {Key::F12, "f12", "F12"},
    {Key::PrintScreen, "printScreen", "Print Screen"},
    {Key::ScrollLock, "scrollLock", "Scroll Lock"}, {Key::Pause, "pause", "Pause"},
    {Key::Insert, "insert", "Insert"}, {Key::Home, "home", "Home"},
    {Key::PageUp, "pageUp", "Page Up"}, {Key::Delete, "delete", "Delete"},
    {Key::End, "end", "End"}, {Key::PageDown, "pageDown", "Page Down"},
    {Key::RightArrow, "rightArrow", "Right Arrow"}, {Key::LeftArrow, "leftArrow", "Left Arrow"},
    {Key::DownArrow, "downArrow", "Down Arrow"}, {Key::UpArrow, "upArrow", "Up Arrow"},
    {Key::NumLock, "numLock", "Num Lock"}, {Key::NumpadDivide, "numpadDivide", "Keypad /"},
    {Key::NumpadMultiply, "numpadMultiply", "Keypad *"},
    {Key::NumpadMinus, "numpadMinus", "Keypad -"}, {Key::NumpadPlus, "numpadPlus", "Keypad +"},
    {Key::NumpadEnter, "numpadEnter", "Keypad Enter"},
    {Key::Numpad1, "numpad1", "Keypad 1"}, {Key::Numpad2, "numpad2", "Keypad 2"},
    {Key::Numpad3, "numpad3", "Keypad 3"}, {Key::Numpad4, "numpad4", "Keypad 4"},
    {Key::Numpad5, "numpad5", "Keypad 5"}, {Key::Numpad6, "numpad6", "Keypad 6"},
    {Key::Numpad7, "numpad7", "Keypad 7"}, {Key::Numpad8, "numpad8", "Keypad 8"},
    {Key::Numpad9, "numpad9", "Keypad 9"}, {Key::Numpad0, "numpad0", "Keypad 0"},
    {Key::NumpadPeriod, "numpadPeriod", "Keypad ."}, {Key::ContextMenu, "contextMenu", "Menu"},
    {Key::LeftCtrl, "leftCtrl", "Left Ctrl"}, {Key::LeftShift, "leftShift", "Left Shift"},
    {Key::LeftAlt, "leftAlt", "Left Alt"}, {Key::LeftMeta, "leftMeta", "Left Meta"},
    {Key::RightCtrl, "rightCtrl", "Right Ctrl"}, {Key::RightShift, "rightShift", "Right Shift"},
    {Key::RightAlt, "rightAlt", "Right Alt"}, {Key::RightMeta, "rightMeta", "Right Meta"},
};

// A row carries no control number, only its position. Inserting or reordering rows without
// changing PadControl would rename the controls after them, and a missing row would leave null
// names at the end without a compile error.
struct PadName {
    const char* path;
    const char* display;
};
// Indexed by PadControl.
constexpr std::array<PadName, PAD_CONTROL_COUNT> PAD_NAMES = {{
    {"buttonSouth", "A"}, {"buttonEast", "B"}, {"buttonWest", "X"}, {"buttonNorth", "Y"},
    {"select", "Back"}, {"guide", "Guide"}, {"start", "Start"},
    {"leftStickPress", "Left Stick Press"}, {"rightStickPress", "Right Stick Press"},
    {"leftShoulder", "Left Bumper"}, {"rightShoulder", "Right Bumper"},
    {"dpad/up", "D-Pad Up"}, {"dpad/down", "D-Pad Down"}, {"dpad/left", "D-Pad Left"},
    {"dpad/right", "D-Pad Right"},
    {"leftStick/left", "Left Stick Left"}, {"leftStick/right", "Left Stick Right"},
    {"leftStick/up", "Left Stick Up"}, {"leftStick/down", "Left Stick Down"},
    {"rightStick/left", "Right Stick Left"}, {"rightStick/right", "Right Stick Right"},
    {"rightStick/up", "Right Stick Up"}, {"rightStick/down", "Right Stick Down"},
    {"leftTrigger", "Left Trigger"}, {"rightTrigger", "Right Trigger"},
}};

// The casts to unsigned char matter: std::tolower is undefined for negative values, which a plain
// char can hold for bytes above 127.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

constexpr std::string_view SCANCODE_PREFIX = "scancode";

}  // namespace

// A single character is tried as a letter or digit first and falls through when it is neither.
// Punctuation is known only by its word, so "minus" is found and "-" ends as empty.
std::optional<Key> KeyFromName(std::string_view name) {
    if (name.size() == 1) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        // Needs Key::A to Key::Z to be consecutive: 'e' is 4 past 'a', so it becomes Key::A + 4.
        // Digits 1 to 9 below need the same.
        if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
        // Zero is matched apart from 1 to 9, here and in ToString, so that nothing depends on
        // Digit0 standing next to Digit1.
        if (c == '0') return Key::Digit0;
        if (c >= '1' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Digit1) + (c - '1'));
    }
    for (const KeyName& k : NAMED_KEYS) {
        if (EqualsIgnoreCase(name, k.path)) return k.key;
    }
    // The size must exceed the prefix, so "scancode" with no number after it is not a key.
    if (name.size() > SCANCODE_PREFIX.size() && EqualsIgnoreCase(name.substr(0, SCANCODE_PREFIX.size()), SCANCODE_PREFIX)) {
        int code = 0;
        const std::string_view digits = name.substr(SCANCODE_PREFIX.size());
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
        // The number must use up the rest of the name. "scancode12x" stops at the x and is
        // refused, as are 0, a negative number, one too large for int, and one at or past
        // KEY_CODE_COUNT.
        if (ec == std::errc{} && end == digits.data() + digits.size() && code > 0 && code < KEY_CODE_COUNT)
            return static_cast<Key>(code);
    }
    return std::nullopt;
}

// Finds stick directions and triggers as well as buttons, so a caller that wants only buttons must
// check the range of the result, as ParsePad does.
std::optional<PadControl> PadControlFromName(std::string_view name) {
    for (int i = 0; i < PAD_CONTROL_COUNT; ++i) {
        if (EqualsIgnoreCase(name, PAD_NAMES[i].path)) return static_cast<PadControl>(i);
    }
    return std::nullopt;
}

// Only the device prefix is removed, so slashes inside a control name survive:
// "<gamepad>/DPAD/down" looks up "DPAD/down" and finds the same control as "<Gamepad>/dpad/down".
std::optional<ControlPath> ControlPath::Parse(std::string_view text) {
    constexpr std::string_view KEYBOARD = "<Keyboard>/";
    constexpr std::string_view GAMEPAD = "<Gamepad>/";
    if (text.size() > KEYBOARD.size() && EqualsIgnoreCase(text.substr(0, KEYBOARD.size()), KEYBOARD)) {
        if (auto key = KeyFromName(text.substr(KEYBOARD.size()))) return ControlPath::Of(*key);
    } else if (text.size() > GAMEPAD.size() && EqualsIgnoreCase(text.substr(0, GAMEPAD.size()), GAMEPAD)) {
        if (auto control = PadControlFromName(text.substr(GAMEPAD.size()))) return ControlPath::Of(*control);
    }
    return std::nullopt;
}

// For a valid control the text parses back to an equal path. An out-of-range pad code gives
// "<Gamepad>/?" and key code 0 gives "<Keyboard>/scancode0", and Parse refuses both. A device
// other than Gamepad is written as a keyboard key.
std::string ControlPath::ToString() const {
    if (device == DeviceKind::Gamepad) {
        if (code >= 0 && code < PAD_CONTROL_COUNT) return std::string("<Gamepad>/") + PAD_NAMES[code].path;
        return "<Gamepad>/?";
    }
    const Key key = static_cast<Key>(code);
    if (key >= Key::A && key <= Key::Z) return std::string("<Keyboard>/") + static_cast<char>('a' + (code - static_cast<int>(Key::A)));
    if (key >= Key::Digit1 && key <= Key::Digit9) return std::string("<Keyboard>/") + static_cast<char>('1' + (code - static_cast<int>(Key::Digit1)));
    if (key == Key::Digit0) return "<Keyboard>/0";
    for (const KeyName& k : NAMED_KEYS) {
        if (k.key == key) return std::string("<Keyboard>/") + k.path;
    }
    // Reached by codes with no generated or table name. KeyFromName reads the number back, so such
    // a key can still be bound and stored as text.
    return "<Keyboard>/" + std::string(SCANCODE_PREFIX) + std::to_string(code);
}

// Labels are not unique across devices: the A key and buttonSouth both give "A". Use ToString
// where the text has to identify the control.
std::string ControlPath::DisplayName() const {
    if (device == DeviceKind::Gamepad) {
        if (code >= 0 && code < PAD_CONTROL_COUNT) return PAD_NAMES[code].display;
        return "?";
    }
    const Key key = static_cast<Key>(code);
    if (key >= Key::A && key <= Key::Z) return std::string(1, static_cast<char>('A' + (code - static_cast<int>(Key::A))));
    if (key >= Key::Digit1 && key <= Key::Digit9) return std::string(1, static_cast<char>('1' + (code - static_cast<int>(Key::Digit1))));
    if (key == Key::Digit0) return "0";
    for (const KeyName& k : NAMED_KEYS) {
        if (k.key == key) return k.display;
    }
    return "Key " + std::to_string(code);
}

}  // namespace engine
