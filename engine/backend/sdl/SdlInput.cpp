/*
 * Translates SDL key, controller, mouse and touch events into InputEvents and feeds them to the
 * InputSystem given at construction. Handle picks the translation by event type, while Impl keeps
 * the open controllers in a map that changes together with the PadAdded and PadRemoved events it
 * feeds. Pads found at start-up and pads plugged in later take the same path through Open. Mouse
 * and finger positions both go through Sizes, so they end in one pixel space. KeyDisplayName
 * stands apart from this flow and turns a control path into a label.
 */
#include "engine/backend/sdl/SdlInput.hpp"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "engine/core/Log.hpp"
#include "engine/input/ControlPath.hpp"

namespace engine {

// Our key and pad codes are SDL's, so conversion is a cast.
static_assert(KEY_CODE_COUNT == SDL_NUM_SCANCODES);
// Samples from the runs of codes: renumbering one of these enumerators fails to compile here
// instead of quietly feeding the wrong key, since Handle casts SDL's numbers without a lookup
// table.
static_assert(static_cast<int>(Key::A) == SDL_SCANCODE_A && static_cast<int>(Key::Z) == SDL_SCANCODE_Z);
static_assert(static_cast<int>(Key::Digit1) == SDL_SCANCODE_1 && static_cast<int>(Key::Digit0) == SDL_SCANCODE_0);
static_assert(static_cast<int>(Key::Escape) == SDL_SCANCODE_ESCAPE && static_cast<int>(Key::Space) == SDL_SCANCODE_SPACE);
static_assert(static_cast<int>(Key::Slash) == SDL_SCANCODE_SLASH && static_cast<int>(Key::F12) == SDL_SCANCODE_F12);
static_assert(static_cast<int>(Key::PageDown) == SDL_SCANCODE_PAGEDOWN);
static_assert(static_cast<int>(Key::LeftArrow) == SDL_SCANCODE_LEFT && static_cast<int>(Key::UpArrow) == SDL_SCANCODE_UP);
static_assert(static_cast<int>(Key::NumpadEnter) == SDL_SCANCODE_KP_ENTER && static_cast<int>(Key::Numpad0) == SDL_SCANCODE_KP_0);
static_assert(static_cast<int>(Key::NumpadPeriod) == SDL_SCANCODE_KP_PERIOD && static_cast<int>(Key::ContextMenu) == SDL_SCANCODE_APPLICATION);
static_assert(static_cast<int>(Key::LeftCtrl) == SDL_SCANCODE_LCTRL && static_cast<int>(Key::RightMeta) == SDL_SCANCODE_RGUI);
static_assert(static_cast<int>(PadControl::ButtonSouth) == SDL_CONTROLLER_BUTTON_A);
static_assert(static_cast<int>(PadControl::ButtonNorth) == SDL_CONTROLLER_BUTTON_Y);
static_assert(static_cast<int>(PadControl::Start) == SDL_CONTROLLER_BUTTON_START);
static_assert(static_cast<int>(PadControl::RightShoulder) == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
static_assert(static_cast<int>(PadControl::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(PAD_AXIS_COUNT == SDL_CONTROLLER_AXIS_MAX && static_cast<int>(PadAxis::LeftTrigger) == SDL_CONTROLLER_AXIS_TRIGGERLEFT);

struct SdlInput::Impl {
    InputSystem& input;
    SDL_Window* window = nullptr;
    bool startedSubsystem = false;
    // Holds one open reference for each controller, given back by Close or by the destructor.
    std::map<SDL_JoystickID, SDL_GameController*> pads;

    // Takes a device index, which shifts as devices come and go, so the pad is stored under its
    // instance id, the number that later button, axis and removal events carry.
    void Open(int deviceIndex) {
        if (!SDL_IsGameController(deviceIndex)) return;  // a joystick without a mapping
        SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
        if (!pad) {
            LogWarning(std::string("game-pad ") + std::to_string(deviceIndex) + " could not be opened: " + SDL_GetError());
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (pads.count(id)) {
            SDL_GameControllerClose(pad);  // opened before: drop the extra reference
            return;
        }
        pads[id] = pad;
        const char* name = SDL_GameControllerName(pad);
        input.Feed(InputEvent::PadAdded(id, name && *name ? name : "Gamepad"));
    }

    // An id that is not in the map, such as a joystick without a mapping, is ignored, so
    // PadRemoved is fed only for a pad that was announced with PadAdded.
    void Close(SDL_JoystickID id) {
        const auto it = pads.find(id);
        if (it == pads.end()) return;
        SDL_GameControllerClose(it->second);
        pads.erase(it);
        input.Feed(InputEvent::PadRemoved(id));
    }

    // Window points (mouse) and window fractions (fingers) to pixels of the drawing area.
    void Sizes(float& pointsW, float& pointsH, float& pixelsW, float& pixelsH) const {
        // On a high-density display the two sizes differ, for example 800 points across 1600
        // pixels. Handle divides by the point size, so a zero in any of the four falls through to
        // the view rectangle below.
        if (window) {
            int w = 0, h = 0, pw = 0, ph = 0;
            SDL_GetWindowSize(window, &w, &h);
            SDL_GetWindowSizeInPixels(window, &pw, &ph);
            if (w > 0 && h > 0 && pw > 0 && ph > 0) {
                pointsW = static_cast<float>(w), pointsH = static_cast<float>(h);
                pixelsW = static_cast<float>(pw), pixelsH = static_cast<float>(ph);
                return;
            }
        }
        // No window: take the view as centred in a window of its own size plus margins.
        const ScreenRect s = input.GetScreenRect();
        // A view with left 100 and width 800 gives 1000, a margin of 100 on both sides. Points
        // equal pixels here, so mouse positions pass unchanged and a finger at 0.5 lands on 500,
        // the middle of the view.
        pixelsW = pointsW = s.left * 2 + s.width;
        pixelsH = pointsH = s.top * 2 + s.height;
    }
};

// The system is held by reference and must stay alive while events are handled. It has to accept
// events already, because opening the connected pads feeds PadAdded from inside this constructor.
SdlInput::SdlInput(InputSystem& input, SDL_Window* window) : m_impl(new Impl{input, window, false, {}}) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            m_impl->startedSubsystem = true;
        } else {
            LogWarning(std::string("game-pads unavailable: ") + SDL_GetError());
            // Only the pads are given up: Handle still translates keys, mouse and touch.
            return;
        }
    }
    // Pads connected before we started: SDL may announce them again, Open() ignores repeats.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) m_impl->Open(i);
}

SdlInput::~SdlInput() {
    // No PadRemoved is fed here. The pads are closed first because stopping the subsystem can shut
    // down the controller interface they belong to.
    for (auto& [id, pad] : m_impl->pads) SDL_GameControllerClose(pad);
    if (m_impl->startedSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Null is allowed and makes Sizes work from the view rectangle.
void SdlInput::SetWindow(SDL_Window* window) { m_impl->window = window; }

bool SdlInput::Handle(const SDL_Event& e) {
    InputSystem& input = m_impl->input;
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (e.key.repeat) return true;
        const Key key = static_cast<Key>(e.key.keysym.scancode);
        input.Feed(e.type == SDL_KEYDOWN ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
        return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
        m_impl->Open(e.cdevice.which);  // a device index here
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        m_impl->Close(e.cdevice.which);  // an instance id here
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Paddles, touchpad clicks and the like have no control of ours.
        if (e.cbutton.button >= PAD_BUTTON_COUNT) return true;
        input.Feed(InputEvent::PadButton(e.cbutton.which, static_cast<PadControl>(e.cbutton.button),
                                         e.type == SDL_CONTROLLERBUTTONDOWN));
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis >= PAD_AXIS_COUNT) return true;
        // SDL's axis values run from -32768 to 32767, so the division alone would give about
        // -1.00003 at the far end; the max keeps the result within [-1, 1].
        input.Feed(InputEvent::PadAxisMotion(e.caxis.which, static_cast<PadAxis>(e.caxis.axis),
                                             std::max(-1.0f, e.caxis.value / 32767.0f)));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
        // Motion and button events keep the device id in different members of the union, so the
        // type decides which one is read.
        const bool fromTouch = e.type == SDL_MOUSEMOTION ? e.motion.which == SDL_TOUCH_MOUSEID
                                                         : e.button.which == SDL_TOUCH_MOUSEID;
        if (fromTouch) return true;
        // Other buttons are dropped, but motion passes whether or not a button is held.
        if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) return true;
        float w, h, pw, ph;
        m_impl->Sizes(w, h, pw, ph);
        const int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
        const int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
        const auto type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                          : e.type == SDL_MOUSEBUTTONUP ? InputEvent::Type::PointerUp
                                                        : InputEvent::Type::PointerMove;
        // With 800 points across 1600 pixels, a click at x = 400 becomes 400 * 1600 / 800 = 800.
        input.Feed(InputEvent::Pointer(type, MOUSE_POINTER, x * pw / w, y * ph / h));
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // Finger positions are fractions of the window, so only the pixel sizes are used below; w
        // and h just complete the call.
        float w, h, pw, ph;
        m_impl->Sizes(w, h, pw, ph);
        const auto type = e.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                          : e.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                                   : InputEvent::Type::PointerMove;
        // Finger ids are non-negative so they never meet MOUSE_POINTER.
        const long long finger = static_cast<long long>(e.tfinger.fingerId) & 0x7fffffffffffffffLL;
        input.Feed(InputEvent::Pointer(type, finger, e.tfinger.x * pw, e.tfinger.y * ph));
        return true;
    }
    // Window, quit and audio-device events end up here, and false tells the caller they were not
    // input.
    default:
        return false;
    }
}

std::string KeyDisplayName(std::string_view path) {
    const auto control = ControlPath::Parse(path);
    if (!control) return std::string(path);
    if (control->device == DeviceKind::Keyboard) {
        // The lookup goes from physical key to the current layout's key code to its name. A
        // scancode without a key code, or a key code with an empty name, falls through to the
        // control's own display name.
        const SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(control->code));
        const char* name = key != SDLK_UNKNOWN ? SDL_GetKeyName(key) : "";
        if (name && *name) return name;
    }
    return control->DisplayName();
}

}  // namespace engine
