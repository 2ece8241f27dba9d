#pragma once
// Device-level vocabulary of the input layer: key codes, game-pad controls and the device events
// that the SDL backend, input scripts, tests and the bot feed into an InputSystem.
#include <string>

namespace engine {

// Physical keys. The values are the USB-HID usage ids that SDL uses for SDL_Scancode, so a
// scancode converts with a plain cast (the SDL backend checks the values at compile time).
// Keys without a name here still work: any code 1..KEY_CODE_COUNT-1 is a valid key.
enum class Key : int {
    Unknown = 0,
    A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit1 = 30, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    Enter = 40, Escape, Backspace, Tab, Space, Minus, Equals, LeftBracket, RightBracket, Backslash,
    Semicolon = 51, Quote, Backquote, Comma, Period, Slash, CapsLock,
    F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    PrintScreen = 70, ScrollLock, Pause, Insert, Home, PageUp, Delete, End, PageDown,
    RightArrow = 79, LeftArrow, DownArrow, UpArrow, NumLock,
    NumpadDivide = 84, NumpadMultiply, NumpadMinus, NumpadPlus, NumpadEnter,
    Numpad1 = 89, Numpad2, Numpad3, Numpad4, Numpad5, Numpad6, Numpad7, Numpad8, Numpad9, Numpad0,
    NumpadPeriod = 99, ContextMenu = 101,
    LeftCtrl = 224, LeftShift, LeftAlt, LeftMeta, RightCtrl, RightShift, RightAlt, RightMeta,
};
inline constexpr int KEY_CODE_COUNT = 512;

// Game-pad controls, as SDL's game-controller model sees a pad (an Xbox-style layout; "South" is
// the bottom face button whatever its label). The first fifteen have the values of
// SDL_GameControllerButton. The stick directions and triggers are derived from the pad's axes:
// each reads 0..1 (see InputSystem for the dead zone).
enum class PadControl : int {
    ButtonSouth = 0, ButtonEast, ButtonWest, ButtonNorth,
    Select, Guide, Start, LeftStickPress, RightStickPress, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    LeftStickLeft, LeftStickRight, LeftStickUp, LeftStickDown,
    RightStickLeft, RightStickRight, RightStickUp, RightStickDown,
    LeftTrigger, RightTrigger,
    Count
};
inline constexpr int PAD_BUTTON_COUNT = 15;
inline constexpr int PAD_CONTROL_COUNT = static_cast<int>(PadControl::Count);

// Raw pad axes; the values of SDL_GameControllerAxis. Sticks read -1..1 with y pointing down
// (SDL's convention), triggers 0..1.
enum class PadAxis : int { LeftX = 0, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
inline constexpr int PAD_AXIS_COUNT = static_cast<int>(PadAxis::Count);

enum class DeviceKind { Keyboard, Gamepad, Pointer };

// The pointer id of the mouse; touch fingers use their own (non-negative) ids.
inline constexpr long long MOUSE_POINTER = -1;

struct InputEvent {
    enum class Type {
        KeyDown, KeyUp,              // code = scancode (Key)
        PadAdded, PadRemoved,        // device = pad id, name = the pad's name
        PadButtonDown, PadButtonUp,  // device, code = PadControl 0..14
        PadAxisMotion,               // device, code = PadAxis, value
        PointerDown, PointerUp, PointerMove,  // pointer, x/y in screen pixels
    };
    Type type = Type::KeyDown;
    int device = 0;          // game-pad id (SDL's joystick instance id, or any id the feeder picks)
    int code = 0;
    float value = 0;
    long long pointer = 0;   // MOUSE_POINTER or a finger id
    float x = 0, y = 0;
    std::string name;

    static InputEvent Make(Type t, int device = 0, int code = 0, float value = 0) {
        InputEvent e;
        e.type = t;
        e.device = device;
        e.code = code;
        e.value = value;
        return e;
    }
    static InputEvent KeyDown(Key k) { return Make(Type::KeyDown, 0, static_cast<int>(k)); }
    static InputEvent KeyUp(Key k) { return Make(Type::KeyUp, 0, static_cast<int>(k)); }
    static InputEvent PadAdded(int pad, std::string padName) {
        InputEvent e = Make(Type::PadAdded, pad);
        e.name = std::move(padName);
        return e;
    }
    static InputEvent PadRemoved(int pad) { return Make(Type::PadRemoved, pad); }
    static InputEvent PadButton(int pad, PadControl b, bool down) {
        return Make(down ? Type::PadButtonDown : Type::PadButtonUp, pad, static_cast<int>(b));
    }
    static InputEvent PadAxisMotion(int pad, PadAxis a, float v) {
        return Make(Type::PadAxisMotion, pad, static_cast<int>(a), v);
    }
    static InputEvent Pointer(Type t, long long id, float px, float py) {
        InputEvent e = Make(t);
        e.pointer = id;
        e.x = px;
        e.y = py;
        return e;
    }
};

}  // namespace engine
