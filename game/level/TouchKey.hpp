#pragma once
// A scene object standing for one on-screen touch button of the touch layer: showing or hiding the
// object shows or hides the button, and its label is the button's text (the spear count).
#include <string>

#include "engine/core/Engine.hpp"

namespace engine {
class TouchLayer;
}

namespace game {

class TouchKey final : public engine::Behaviour {
public:
    std::string buttonName;  // the touch layer's button this object stands for

    void OnEnable() override { Refresh(true); }
    void OnDisable() override { Refresh(false); }
    void SetLabel(const std::string& label);
    const std::string& Label() const { return m_label; }
    void SetIcon(int icon);
    int Icon() const { return m_icon; }
    bool Shown() const { return Object().ActiveInHierarchy(); }

private:
    void Refresh(bool visible);
    std::string m_label;
    int m_icon = -1;
};

}  // namespace game
