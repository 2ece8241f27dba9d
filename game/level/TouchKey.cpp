/*
 * Keeps the label and icon number of one named button and hands them to the touch layer when it
 * has such a button. The index is looked up by name at every change, so none is held that could go
 * stale when the layer's buttons are removed and added again.
 */
#include "game/level/TouchKey.hpp"

#include "engine/input/TouchLayer.hpp"

namespace game {

namespace {
engine::TouchLayer* Layer(const engine::Behaviour& b) { return b.GetEngine().Service<engine::TouchLayer>(); }
}  // namespace

void TouchKey::Refresh(bool visible) {
    engine::TouchLayer* layer = Layer(*this);
    if (!layer) return;  // headless runs without touch buttons still keep the object's state
    const int index = layer->FindButton(buttonName);
    if (index < 0) return;
    layer->SetButtonVisible(index, visible);
    // A label set while the layer or the button was missing is kept in m_label and reaches the
    // button here.
    if (visible) layer->SetButtonLabel(index, m_label);
}

void TouchKey::SetLabel(const std::string& label) {
    m_label = label;
    if (engine::TouchLayer* layer = Layer(*this)) {
        const int index = layer->FindButton(buttonName);
        if (index >= 0) layer->SetButtonLabel(index, label);
    }
}

void TouchKey::SetIcon(int icon) {
    m_icon = icon;
    if (engine::TouchLayer* layer = Layer(*this)) {
        const int index = layer->FindButton(buttonName);
        if (index >= 0) layer->SetButtonIcon(index, icon);
    }
}

}  // namespace game
