/*
 * Turns single device events into per-frame control state. Feed changes live values and counts
 * presses at once through SetControl, while pointer events queue up and removed pads wait in a
 * pending list. BeginFrame then latches the controls, swaps in the pointer queue and lets the
 * action sets latch from the result, which Read returns. Pads are found by id in one list that
 * real and virtual pads share. A registered listener can claim a press while it is being fed,
 * before any latch sees it.
 */
#include "engine/input/InputSystem.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <exception>

#include "engine/core/Log.hpp"
#include "engine/input/ActionSet.hpp"
#include "engine/input/TouchLayer.hpp"

namespace engine {

// Owned by the InputSystem and held weakly by each Subscription, so a Subscription that outlives
// the system finds the list expired and does nothing.
struct Subscription::List {
    std::vector<std::pair<int, InputSystem::DetachedCallback>> entries;
    // Only ever rises, so an id left in an ended Subscription cannot match a newer entry.
    int nextId = 1;
};

// Ends the subscription held here before taking over the other one; without the self check,
// assigning to itself would end it.
Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        m_list = std::move(other.m_list);
        m_id = other.m_id;
        other.m_list.reset();
    }
    return *this;
}

// Erasing by id destroys the stored callback. A second call finds the weak pointer empty and
// changes nothing.
void Subscription::Reset() {
    if (auto list = m_list.lock()) {
        auto& entries = list->entries;
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [this](const auto& e) { return e.first == m_id; }),
                      entries.end());
    }
    m_list.reset();
}

namespace {

const InputDevice KEYBOARD_DEVICE{0, DeviceKind::Keyboard, "Keyboard", false};

// Mouse motion can come in hundreds of events a frame; beyond this many a frame's moves are dropped
// (downs and ups are always kept), so a loop that never calls BeginFrame cannot grow without end.
constexpr size_t MAX_FRAME_POINTER_EVENTS = 1024;

// Maps the raw deflection to 0..1 without its sign. For example 0.525 gives (0.525 - 0.125) / 0.8,
// about 0.5, so a stick direction starts to count as pressed slightly past half way.
float StickMagnitude(float raw) {
    const float m = std::fabs(raw);
    if (m <= InputSystem::STICK_DEAD_ZONE_MIN) return 0;
    if (m >= InputSystem::STICK_DEAD_ZONE_MAX) return 1;
    return (m - InputSystem::STICK_DEAD_ZONE_MIN) /
           (InputSystem::STICK_DEAD_ZONE_MAX - InputSystem::STICK_DEAD_ZONE_MIN);
}

// NaN is caught first because std::clamp would let it through.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

InputSystem::InputSystem() : m_detachedSubscribers(std::make_shared<Subscription::List>()) {
    RebuildDeviceList();
}

// Both loops walk the member vectors directly, so DetachFromInput must not call Unregister, which
// erases from them.
InputSystem::~InputSystem() {
    for (ActionSet* set : m_sets) set->DetachFromInput();
    for (TouchLayer* layer : m_layers) layer->DetachFromInput();
}

// The tap runs for events that Apply ignored too, such as a key code out of range.
void InputSystem::Feed(const InputEvent& e) {
    Apply(e);
    if (m_feedTap) m_feedTap(e);
}

void InputSystem::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
    case T::KeyDown:
    case T::KeyUp:
        if (e.code <= 0 || e.code >= KEY_CODE_COUNT) {
            LogWarning("input: ignoring key event with scancode " + std::to_string(e.code));
            return;
        }
        // A repeated KeyDown for a key already down adds no press, since SetControl counts only
        // rises through PRESS_POINT.
        SetControl(m_keys[e.code], e.type == T::KeyDown ? 1.0f : 0.0f, KEYBOARD_DEVICE,
                   ControlPath{DeviceKind::Keyboard, e.code});
        // A nonzero m_keyLatch means the key is already in m_keysToLatch, so no key is listed
        // twice, even when it is fed again while settling.
        if (!m_keyLatch[e.code]) m_keysToLatch.push_back(static_cast<uint16_t>(e.code));
        m_keyLatch[e.code] = KEY_TOUCHED;
        return;
    case T::PadAdded:
        // A known id keeps its pad and control state. Only a real pad takes a new name, for
        // example one accepted earlier as "Unknown controller".
        if (Pad* pad = FindPadState(e.device)) {
            if (!pad->device.isVirtual && !e.name.empty()) pad->device.name = e.name;
            RebuildDeviceList();
            return;
        }
        AddPad(e.device, e.name.empty() ? "Gamepad" : e.name, false);
        LogInfo("input: game-pad " + std::to_string(e.device) + " \"" + m_pads.back()->device.name + "\" connected");
        return;
    case T::PadRemoved: {
        Pad* pad = FindPadState(e.device);
        if (!pad || pad->device.isVirtual) return;
        LogInfo("input: game-pad " + std::to_string(e.device) + " \"" + pad->device.name + "\" detached");
        // The device is copied before RemovePad destroys the pad; subscribers get this copy at the
        // next BeginFrame.
        m_pendingDetached.push_back(pad->device);
        RemovePad(e.device);
        return;
    }
    case T::PadButtonDown:
    case T::PadButtonUp: {
        if (e.code < 0 || e.code >= PAD_BUTTON_COUNT) {
            LogWarning("input: ignoring game-pad button " + std::to_string(e.code));
            return;
        }
        Pad* pad = PadForEvent(e);
        if (!pad) return;
        // The button code indexes controls directly, so the button controls must come first in
        // PadControl, in the same order as the button codes.
        SetControl(pad->controls[e.code], e.type == T::PadButtonDown ? 1.0f : 0.0f, pad->device,
                   ControlPath{DeviceKind::Gamepad, e.code});
        return;
    }
    case T::PadAxisMotion: {
        if (e.code < 0 || e.code >= PAD_AXIS_COUNT) {
            LogWarning("input: ignoring game-pad axis " + std::to_string(e.code));
            return;
        }
        if (Pad* pad = PadForEvent(e)) SetPadAxis(*pad, static_cast<PadAxis>(e.code), e.value);
        return;
    }
    case T::PointerDown:
    case T::PointerUp:
    case T::PointerMove:
        HandlePointer(e);
        return;
    }
}

void InputSystem::BeginFrame() {
    // Only keys fed since the last latch, and those latched then once more: a latch of an untouched
    // key that was latched untouched before changes nothing, so the other keys can wait.
    size_t kept = 0;
    // Starts from m_padsChanged because a removed pad has no controls left whose Latch could
    // report the difference.
    bool changed = m_padsChanged;
    m_padsChanged = false;
    for (uint16_t code : m_keysToLatch) {
        // A key pressed and held reads wentDown at its first latch and heldThrough at the second;
        // from the third on nothing differs, so it can leave the list after two.
        changed |= Latch(m_keys[code]);
        if (m_keyLatch[code] == KEY_TOUCHED) {
            m_keyLatch[code] = KEY_SETTLING;  // its went-down and held-through change at the next latch
            // Compacts the list in place: kept never passes the position being read, so no unread
            // code is overwritten.
            m_keysToLatch[kept++] = code;
        } else {
            m_keyLatch[code] = 0;
        }
    }
    m_keysToLatch.resize(kept);
    for (auto& pad : m_pads) {
        for (ControlState& c : pad->controls) changed |= Latch(c);
    }
    if (changed) ++m_latchVersion;
    // Swapping and then clearing lets the two vectors trade buffers, so their capacity is reused
    // from frame to frame.
    m_framePointers.swap(m_pendingPointers);
    m_pendingPointers.clear();
    for (ActionSet* set : m_sets) set->Latch();

    // Last, so a subscriber sees this frame's latched state, and may destroy action sets or its
    // own subscription without disturbing the loops above.
    std::vector<InputDevice> detached;
    // Taken out before the callbacks run, so a pad removal fed from inside a callback is reported
    // by the next BeginFrame.
    detached.swap(m_pendingDetached);
    const std::shared_ptr<Subscription::List> subscribers = m_detachedSubscribers;
    for (const InputDevice& device : detached) {
        ++m_detachedCount;
        // Callbacks may add or end subscriptions, which would invalidate iterators into entries.
        // The loop therefore walks a snapshot of ids and looks each one up again; a subscriber
        // added meanwhile is not called for this device.
        std::vector<int> ids;
        for (const auto& entry : subscribers->entries) ids.push_back(entry.first);
        for (int id : ids) {
            auto it = std::find_if(subscribers->entries.begin(), subscribers->entries.end(),
                                   [id](const auto& e) { return e.first == id; });
            if (it == subscribers->entries.end()) continue;  // ended by an earlier callback
            // Called through a copy, because a callback that ends its own subscription destroys
            // the stored one while it is still running.
            DetachedCallback callback = it->second;
            try {
                callback(device);
            } catch (const std::exception& ex) {
                LogError(std::string("input: device-detached handler failed: ") + ex.what());
            }
        }
    }
}

const InputDevice* InputSystem::FindPad(int id) const {
    for (const auto& pad : m_pads) {
        if (pad->device.id == id) return &pad->device;
    }
    return nullptr;
}

Subscription InputSystem::OnDeviceDetached(DetachedCallback callback) {
    const int id = m_detachedSubscribers->nextId++;
    m_detachedSubscribers->entries.emplace_back(id, std::move(callback));
    return Subscription(m_detachedSubscribers, id);
}

// A path out of range reads as 0 and not pressed. Across pads the flags are joined separately: if
// one pad holds a button while another presses it anew, wentDown and heldThrough are both true.
InputSystem::ControlRead InputSystem::Read(const ControlPath& path) const {
    ControlRead r;
    auto merge = [&r](const ControlState& s) {
        r.value = std::max(r.value, s.latchedValue);
        r.pressed = r.pressed || s.pressed;
        r.wentDown = r.wentDown || s.wentDown;
        r.heldThrough = r.heldThrough || s.heldThrough;
    };
    if (path.device == DeviceKind::Keyboard) {
        if (path.code > 0 && path.code < KEY_CODE_COUNT) merge(m_keys[path.code]);
    } else if (path.device == DeviceKind::Gamepad && path.code >= 0 && path.code < PAD_CONTROL_COUNT) {
        for (const auto& pad : m_pads) merge(pad->controls[path.code]);
    }
    return r;
}

int InputSystem::AddVirtualPad(std::string name) {
    // Ids run -2, -3 and so on and are not reused. Device pads must stay out of that range, since
    // lookup goes by id alone.
    const int id = m_nextVirtualPadId--;
    AddPad(id, std::move(name), true);
    return id;
}

void InputSystem::RemoveVirtualPad(int id) {
    const Pad* pad = FindPadState(id);
    if (pad && pad->device.isVirtual) RemovePad(id);
}

// An unknown id, a real pad or a control out of range is ignored. The value passes through
// SetControl, so a touch press can be offered as a binding like any other.
void InputSystem::SetVirtualPadControl(int id, PadControl control, float value) {
    Pad* pad = FindPadState(id);
    const int c = static_cast<int>(control);
    if (!pad || !pad->device.isVirtual || c < 0 || c >= PAD_CONTROL_COUNT) return;
    SetControl(pad->controls[c], Clamp01(value), pad->device, ControlPath::Of(control));
}

void InputSystem::Register(ActionSet* set) { m_sets.push_back(set); }

void InputSystem::Unregister(ActionSet* set) {
    m_sets.erase(std::remove(m_sets.begin(), m_sets.end(), set), m_sets.end());
    // SetControl and PadForEvent call through m_listener, so it must not keep pointing at a set
    // that has left.
    if (m_listener == set) m_listener = nullptr;
}

void InputSystem::Register(TouchLayer* layer) { m_layers.push_back(layer); }

void InputSystem::Unregister(TouchLayer* layer) {
    m_layers.erase(std::remove(m_layers.begin(), m_layers.end(), layer), m_layers.end());
}

InputSystem::Pad* InputSystem::FindPadState(int id) {
    for (auto& pad : m_pads) {
        if (pad->device.id == id) return pad.get();
    }
    return nullptr;
}

// May add a pad as a side effect. The event that caused it is then applied to the new pad, so its
// press can already be the one the listener binds.
InputSystem::Pad* InputSystem::PadForEvent(const InputEvent& e) {
    if (Pad* pad = FindPadState(e.device)) return pad;
    if (m_listener && m_listener->GetListenOptions().acceptUnknownControllers) {
        AddPad(e.device, "Unknown controller", false);
        LogInfo("input: accepting unknown controller " + std::to_string(e.device) + " while listening");
        return m_pads.back().get();
    }
    // insert reports true only for an id not yet in the set, which gives one warning per pad.
    // AddPad erases the id, so a pad that was added and later removed can warn again.
    if (m_warnedUnknownPads.insert(e.device).second) {
        LogWarning("input: ignoring events of game-pad " + std::to_string(e.device) +
                   ", which was never connected");
    }
    return nullptr;
}

// The id must not be in use, because FindPadState returns the first match. Each Pad has its own
// allocation, so Pad pointers stay valid when m_pads grows.
void InputSystem::AddPad(int id, std::string name, bool isVirtual) {
    auto pad = std::make_unique<Pad>();
    pad->device = InputDevice{id, DeviceKind::Gamepad, std::move(name), isVirtual};
    m_pads.push_back(std::move(pad));
    m_padsChanged = true;
    m_warnedUnknownPads.erase(id);
    RebuildDeviceList();
}

// Destroys the pad with its control states, so presses not yet latched go with it and pointers to
// it dangle.
void InputSystem::RemovePad(int id) {
    m_pads.erase(std::remove_if(m_pads.begin(), m_pads.end(),
                                [id](const auto& p) { return p->device.id == id; }),
                 m_pads.end());
    m_padsChanged = true;
    RebuildDeviceList();
}

// m_devices holds copies, so this must run after every change to a pad's name or to m_pads. It
// invalidates references to the old elements.
void InputSystem::RebuildDeviceList() {
    m_devices.clear();
    m_devices.push_back(KEYBOARD_DEVICE);
    for (const auto& pad : m_pads) m_devices.push_back(pad->device);
}

// Counts rises rather than states: feeding 0, 1, 0, 1 between two latches gives two presses, while
// 0.6 followed by 0.8 gives one.
void InputSystem::SetControl(ControlState& state, float value, const InputDevice& device, ControlPath path) {
    const bool wasDown = state.value >= PRESS_POINT;
    state.value = value;
    state.peak = std::max(state.peak, value);
    if (wasDown || value < PRESS_POINT) return;
    ++state.presses;
    // A press taken as a new binding is not also a press of whatever it was bound to before.
    if (m_listener && m_listener->OfferBinding(device, path)) --state.presses;
}

// One axis drives two opposite controls, and both are written each time, so a stick that jumps
// from left to right releases the left control. Triggers skip the dead zone and read negative
// values as 0.
void InputSystem::SetPadAxis(Pad& pad, PadAxis axis, float raw) {
    if (std::isnan(raw)) raw = 0;
    raw = std::clamp(raw, -1.0f, 1.0f);
    pad.axes[static_cast<int>(axis)] = raw;
    auto set = [&](PadControl c, float v) {
        SetControl(pad.controls[static_cast<int>(c)], v, pad.device, ControlPath::Of(c));
    };
    const float m = StickMagnitude(raw);
    switch (axis) {
    case PadAxis::LeftX:
        set(PadControl::LeftStickLeft, raw < 0 ? m : 0);
        set(PadControl::LeftStickRight, raw > 0 ? m : 0);
        break;
    case PadAxis::LeftY:  // y points down
        set(PadControl::LeftStickUp, raw < 0 ? m : 0);
        set(PadControl::LeftStickDown, raw > 0 ? m : 0);
        break;
    case PadAxis::RightX:
        set(PadControl::RightStickLeft, raw < 0 ? m : 0);
        set(PadControl::RightStickRight, raw > 0 ? m : 0);
        break;
    case PadAxis::RightY:
        set(PadControl::RightStickUp, raw < 0 ? m : 0);
        set(PadControl::RightStickDown, raw > 0 ? m : 0);
        break;
    case PadAxis::LeftTrigger: set(PadControl::LeftTrigger, Clamp01(raw)); break;
    case PadAxis::RightTrigger: set(PadControl::RightTrigger, Clamp01(raw)); break;
    case PadAxis::Count: break;
    }
}

// Layers get the position relative to the screen rect: with the default 1280 by 720 at the origin,
// pixel (640, 180) becomes (0.5, 0.25). A rect without width or height gives 0 instead of dividing
// by zero. The queued sample keeps pixels.
void InputSystem::HandlePointer(const InputEvent& e) {
    PointerSample sample{e.type, e.pointer, e.x, e.y, false};
    const float nx = m_screen.width > 0 ? (e.x - m_screen.left) / m_screen.width : 0;
    const float ny = m_screen.height > 0 ? (e.y - m_screen.top) / m_screen.height : 0;
    // The layer made last lies on top.
    const std::vector<TouchLayer*> layers = m_layers;
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        if ((*it)->HandlePointer(e, nx, ny)) {
            sample.onTouchButton = true;
            break;
        }
    }
    // Checked after the layers have run, so they still follow moves that are dropped from the
    // frame's list.
    if (e.type == InputEvent::Type::PointerMove && m_pendingPointers.size() >= MAX_FRAME_POINTER_EVENTS) return;
    m_pendingPointers.push_back(sample);
}

// Turns the live state into what Read returns and starts a new count. A full tap between two
// latches (value 0, peak 1, presses 1) reads pressed, wentDown and 1.0; the next latch reads all
// false and 0.
bool InputSystem::Latch(ControlState& s) {
    const ControlState before = s;
    const bool previous = s.pressed;
    const bool downNow = s.value >= PRESS_POINT;
    s.wentDown = s.presses > 0;
    // A release and new press between two latches leaves the control down but counts a press, so
    // it reads as wentDown and not as held through.
    s.heldThrough = previous && downNow && s.presses == 0;
    s.pressed = downNow || s.wentDown;
    // A press released again before the latch still reads with the strength it had.
    s.latchedValue = (!downNow && s.wentDown) ? s.peak : s.value;
    s.presses = 0;
    // Restarts from the live value rather than 0, so a control still held keeps its present
    // strength as the least peak.
    s.peak = s.value;
    // Comparing bits makes a NaN equal to itself, so it could not report a change at every latch.
    return before.pressed != s.pressed || before.wentDown != s.wentDown || before.heldThrough != s.heldThrough ||
           std::bit_cast<uint32_t>(before.latchedValue) != std::bit_cast<uint32_t>(s.latchedValue);
}

}  // namespace engine
