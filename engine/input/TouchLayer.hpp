#pragma once
// On-screen touch buttons that stand for game-pad controls. A finger (or the mouse) going down on
// a visible button of an enabled layer presses the button's control on the layer's own virtual
// pad, exactly as a game-pad would; every action bound to that "<Gamepad>" control sees it.
//
// A button stays pressed while a pointer that went down on it stays down and inside it; sliding
// off releases it (sliding onto another button does not press that one). Disabling the layer or
// hiding a button releases what it holds and makes it ignore touches.
//
// Drawing is not done here: the presentation reads Buttons() (rectangle, icon, label, pressed,
// visible) and Enabled() each frame.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ControlPath.hpp"
#include "engine/input/InputSystem.hpp"

namespace engine {

// Normalized to the InputSystem's ScreenRect: (0, 0) is its top-left corner, (1, 1) bottom-right.
struct TouchRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

struct TouchButton {
    std::string name;      // how the game finds it ("skipWave", "spear")
    TouchRect rect;
    ControlPath control;   // the game-pad control it stands for
    int icon = 0;          // picture id, for the presentation
    std::string label;     // text drawn on it (the spear count), may be empty
    bool visible = true;
    bool pressed = false;  // kept by the layer
};

class TouchLayer {
public:
    explicit TouchLayer(InputSystem& input, std::string padName = "Touchscreen");
    ~TouchLayer();
    TouchLayer(const TouchLayer&) = delete;
    TouchLayer& operator=(const TouchLayer&) = delete;

    // The index of the new button, or -1 (logged) when controlPath is not a "<Gamepad>" path.
    int AddButton(std::string name, TouchRect rect, std::string_view controlPath, int icon = 0,
                  std::string label = {});
    const std::vector<TouchButton>& Buttons() const { return m_buttons; }
    int FindButton(std::string_view name) const;  // -1 when there is none

    void SetButtonVisible(int index, bool visible);
    void SetButtonLabel(int index, std::string label);
    void SetButtonIcon(int index, int icon);
    // A scene that leaves takes its buttons with it; held controls are released first.
    void RemoveAllButtons();
    void SetEnabled(bool enabled);
    bool Enabled() const { return m_enabled; }

private:
    friend class InputSystem;
    bool HandlePointer(const InputEvent& event, float nx, float ny);  // true: a button took it
    void ReleasePointersOn(int index);
    void Refresh();
    void DetachFromInput() { m_input = nullptr; }

    InputSystem* m_input;
    int m_pad;
    bool m_enabled = true;
    std::vector<TouchButton> m_buttons;
    std::map<long long, int> m_captures;  // pointer -> the button it holds
    float m_sent[PAD_CONTROL_COUNT] = {};
};

}  // namespace engine
