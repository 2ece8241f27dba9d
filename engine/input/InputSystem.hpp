#pragma once
// The input layer's hub: it takes device events, keeps the state of every control, and once a
// frame latches that state for the action sets that read it.
//
// What the frame loop calls, in this order, once per frame:
//   1. Feed(event) for every device event of the frame (the SDL backend's translation, an input
//      script's due lines, a test or the bot) — any number, any time before step 2;
//   2. BeginFrame(), before the first fixed step and update of the frame.
// Everything the game reads (action states, pointer events, device lists) is the state latched by
// the last BeginFrame: a press fed before BeginFrame of frame N reads as "went down" in every fixed
// step and update of frame N and no longer in frame N+1. A press and release fed between the same
// two BeginFrame calls still counts as one press.
//
// The app owns one InputSystem and passes it by reference. It must outlive nothing: action sets,
// touch layers and subscriptions that outlive it are detached and go quiet.
#include <initializer_list>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/input/ControlPath.hpp"
#include "engine/input/InputTypes.hpp"

namespace engine {

class ActionSet;
class TouchLayer;

struct InputDevice {
    int id = 0;                         // 0 for the keyboard; the pad id otherwise
    DeviceKind kind = DeviceKind::Keyboard;
    std::string name;                   // "Keyboard", or the pad's name
    bool isVirtual = false;             // the pad behind a touch layer
};

// A pointer event as the frame sees it; onTouchButton is true when a touch button took it.
struct PointerSample {
    InputEvent::Type type = InputEvent::Type::PointerDown;
    long long pointer = 0;
    float x = 0, y = 0;  // screen pixels
    bool onTouchButton = false;
};

// The part of the screen, in pixels, that normalized coordinates (touch buttons, input scripts)
// refer to: the letterboxed game view. Set it whenever the window or its drawing area changes.
struct ScreenRect {
    float left = 0, top = 0, width = 1280, height = 720;
};

// Ends a subscription when destroyed (or reset); safe after the InputSystem is gone.
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }
    void Reset();
    bool Active() const { return !m_list.expired(); }

private:
    friend class InputSystem;
    struct List;
    Subscription(std::weak_ptr<List> list, int id) : m_list(std::move(list)), m_id(id) {}
    std::weak_ptr<List> m_list;
    int m_id = 0;
};

class InputSystem {
public:
    // A control counts as pressed from this value on (keys and buttons read 0 or 1; stick
    // directions and triggers 0..1).
    static constexpr float PRESS_POINT = 0.5f;
    // Stick axes: |v| below MIN reads 0, above MAX reads 1, linear in between.
    static constexpr float STICK_DEAD_ZONE_MIN = 0.125f;
    static constexpr float STICK_DEAD_ZONE_MAX = 0.925f;

    InputSystem();
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Takes one device event. Pad events of a pad never added are ignored (one warning per pad),
    // unless a listening action set accepts unknown controllers: then the pad is added on the spot.
    void Feed(const InputEvent& event);
    // Called with every event after Feed has handled it (a recorder); empty: none.
    using FeedTap = std::function<void(const InputEvent&)>;
    void SetFeedTap(FeedTap tap) { m_feedTap = std::move(tap); }
    // Latches the frame's state, updates every action set, then tells the detached-device
    // subscribers about pads removed since the last call.
    void BeginFrame();

    // The keyboard first, then the pads in the order they were added.
    const std::vector<InputDevice>& Devices() const { return m_devices; }
    const InputDevice* FindPad(int id) const;

    // Called from BeginFrame for each game-pad removed since the previous frame (not for the
    // virtual pads of touch layers). Keep the Subscription as long as the callback should run.
    using DetachedCallback = std::function<void(const InputDevice&)>;
    [[nodiscard]] Subscription OnDeviceDetached(DetachedCallback callback);
    // How many detachments BeginFrame has reported so far, for those who would rather poll.
    int DetachedCount() const { return m_detachedCount; }

    void SetScreenRect(ScreenRect rect) { m_screen = rect; }
    ScreenRect GetScreenRect() const { return m_screen; }
    // The pointer (mouse and touch) events fed before the last BeginFrame, in order.
    const std::vector<PointerSample>& FramePointerEvents() const { return m_framePointers; }

    // The latched state of a control; a "<Gamepad>" path combines every connected pad.
    struct ControlRead {
        float value = 0;           // 0..1
        bool pressed = false;      // down at the latch, or went down since the previous one
        bool wentDown = false;     // went down since the previous latch
        bool heldThrough = false;  // pressed at the previous latch and held since, without a new press
    };
    ControlRead Read(const ControlPath& path) const;
    // True when any of the controls went down since the previous latch (a menu's "any of these keys").
    bool AnyWentDown(std::initializer_list<ControlPath> controls) const {
        for (const ControlPath& c : controls)
            if (Read(c).wentDown) return true;
        return false;
    }

    // The pad a touch layer drives; its controls are set directly, already 0..1.
    int AddVirtualPad(std::string name);
    void RemoveVirtualPad(int id);
    void SetVirtualPadControl(int id, PadControl control, float value);

    int ActionSetCount() const { return static_cast<int>(m_sets.size()); }
    bool IsListening() const { return m_listener != nullptr; }

private:
    friend class ActionSet;
    friend class TouchLayer;

    struct ControlState {
        float value = 0;     // live
        float peak = 0;      // highest value since the last latch
        int presses = 0;     // rises through PRESS_POINT since the last latch
        float latchedValue = 0;
        bool pressed = false, wentDown = false, heldThrough = false;
    };
    struct Pad {
        InputDevice device;
        float axes[PAD_AXIS_COUNT] = {};
        ControlState controls[PAD_CONTROL_COUNT];
    };

    void Register(ActionSet* set);
    void Unregister(ActionSet* set);
    void SetListener(ActionSet* set) { m_listener = set; }
    ActionSet* Listener() const { return m_listener; }
    void Register(TouchLayer* layer);
    void Unregister(TouchLayer* layer);

    void Apply(const InputEvent& event);
    Pad* FindPadState(int id);
    Pad* PadForEvent(const InputEvent& event);
    void AddPad(int id, std::string name, bool isVirtual);
    void RemovePad(int id);
    void RebuildDeviceList();
    void SetControl(ControlState& state, float value, const InputDevice& device, ControlPath path);
    void SetPadAxis(Pad& pad, PadAxis axis, float raw);
    void HandlePointer(const InputEvent& event);
    static bool Latch(ControlState& state);  // true: what Read gives for it changed
    uint64_t LatchVersion() const { return m_latchVersion; }

    ControlState m_keys[KEY_CODE_COUNT];
    // Keys BeginFrame latches: fed since the last latch (touched), or latched then (settling).
    static constexpr uint8_t KEY_TOUCHED = 1, KEY_SETTLING = 2;
    uint8_t m_keyLatch[KEY_CODE_COUNT] = {};
    std::vector<uint16_t> m_keysToLatch;
    // Counts the BeginFrames that changed anything Read gives (a latched control, a pad come or
    // gone): action sets latch their actions only when it moved or a binding changed.
    uint64_t m_latchVersion = 1;
    bool m_padsChanged = false;
    std::vector<std::unique_ptr<Pad>> m_pads;
    std::vector<InputDevice> m_devices;
    std::set<int> m_warnedUnknownPads;
    std::vector<ActionSet*> m_sets;
    std::vector<TouchLayer*> m_layers;
    ActionSet* m_listener = nullptr;
    std::shared_ptr<Subscription::List> m_detachedSubscribers;
    std::vector<InputDevice> m_pendingDetached;
    int m_detachedCount = 0;
    int m_nextVirtualPadId = -2;
    ScreenRect m_screen;
    std::vector<PointerSample> m_pendingPointers, m_framePointers;
    FeedTap m_feedTap;
};

}  // namespace engine
