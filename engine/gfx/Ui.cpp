/*
 * Turns a reference layout into window pixels and runs the buttons on it. UiCanvas computes a
 * scale and places rectangles. UiSystem hit-tests pointer events against those rectangles, sets
 * the hover, press and focus flags kept in each Button, and calls Click() when a press ends on the
 * button it began on. Focus navigation reaches the same Click() through PressByKey(). The colour
 * and picture getters derive a button's look from those flags on demand.
 */
#include "engine/gfx/Ui.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/InputSystem.hpp"

namespace engine {

UiCanvas UiCanvas::For(const PixelRect& area) {
    UiCanvas c;
    c.area = {static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.width),
              static_cast<float>(area.height)};
    // The smaller ratio wins, so the whole reference layout fits: 1920x1200 gives min(1.5, 1.67) =
    // 1.5. The floor of 0.01 keeps the scale positive for an empty area.
    c.scale = std::max(0.01f, std::min(area.width / REFERENCE_WIDTH, area.height / REFERENCE_HEIGHT));
    return c;
}

namespace {
// The anchor as fractions of a rectangle, from its top-left.
Vec2 Fraction(Anchor a) {
    switch (a) {
        case Anchor::TopLeft: return {0, 0};
        case Anchor::Top: return {0.5f, 0};
        case Anchor::TopRight: return {1, 0};
        case Anchor::Left: return {0, 0.5f};
        case Anchor::Center: return {0.5f, 0.5f};
        case Anchor::Right: return {1, 0.5f};
        case Anchor::BottomLeft: return {0, 1};
        case Anchor::Bottom: return {0.5f, 1};
        case Anchor::BottomRight: return {1, 1};
    }
    return {0, 0};
}
}  // namespace

Vec2 UiCanvas::AnchorPoint(Anchor anchor) const {
    const Vec2 f = Fraction(anchor);
    return {area.x + area.width * f.x, area.y + area.height * f.y};
}

// Offset and size are both scaled, then the element is pulled back by the same fraction of its own
// size. On a 1920x1080 canvas at the origin (scale 1.5), BottomRight with offset (-20, -10) and
// size (100, 40) has its corner at (1890, 1065), so the rectangle starts at (1740, 1005) and
// measures 150x60.
UiRect UiCanvas::Place(Anchor anchor, Vec2 offset, Vec2 size) const {
    const Vec2 f = Fraction(anchor);
    const Vec2 p = AnchorPoint(anchor) + offset * scale;
    return {p.x - size.x * scale * f.x, p.y - size.y * scale * f.y, size.x * scale, size.y * scale};
}

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return;
    if (onClick) onClick();
    // The call by name comes after onClick and goes to the button's own object when the target
    // handle yields none.
    if (!callName.empty()) {
        if (GameObject* t = target.Get()) t->SendCall(callName, callArg);
        else Object().SendCall(callName, callArg);
    }
}

void Button::PressByKey() {
    // Click() makes the same check, but it is needed here too, or a refused press would still show
    // the pressed look.
    if (!interactable || !IsActiveAndEnabled()) return;
    m_keyPressUntil = GetTime().UnscaledTime() + KEY_PRESS_LOOK_SECONDS;
    Click();
}

bool Button::Pressed() const {
    if (m_pressed) return true;
    // The initial -1 means no key press yet, and the clock is then not read.
    return m_keyPressUntil >= 0 && GetTime().UnscaledTime() < m_keyPressUntil;
}

// The order of the tests is the priority: disabled beats pressed, and pressed beats hovered or
// focused. CurrentSprite() uses the same order, so both must change together.
Color Button::CurrentColor() const {
    if (!interactable) return disabledColor;
    if (Pressed()) return pressedColor;
    if (m_hovered || m_focused) return hoverColor;
    return normalColor;
}

const SpriteFrame* Button::CurrentSprite() const {
    const SpriteFrame* look = nullptr;
    if (!interactable) look = disabledSprite;
    else if (Pressed()) look = pressedSprite;
    else if (m_hovered || m_focused) look = highlightedSprite;
    return look ? look : sprite;
}

void Button::SetLooks(const SpriteFrame* normal, const SpriteFrame* highlighted, const SpriteFrame* pressed,
                      const SpriteFrame* disabled) {
    sprite = normal;
    highlightedSprite = highlighted;
    pressedSprite = pressed;
    disabledSprite = disabled;
    // The pictures show the state: the fills only tint them white.
    normalColor = hoverColor = pressedColor = disabledColor = {1, 1, 1, 1};
    focusFrameColor = {0, 0, 0, 0};
}

namespace {
bool Usable(const Button* b) { return b->interactable && b->IsActiveAndEnabled(); }
}  // namespace

Button* UiSystem::HitTest(Scene& scene, Vec2 point, const UiCanvas& canvas) {
    Button* hit = nullptr;
    // Read only once a hit exists, so buttons with a negative order can be hit too.
    int hitOrder = 0;
    // Later buttons of the same order draw on top, so the last one containing the point wins.
    for (Button* b : scene.FindObjectsOfType<Button>())
        if (Usable(b) && b->Rect(canvas).Contains(point.x, point.y) && (!hit || b->order >= hitOrder)) {
            hit = b;
            hitOrder = b->order;
        }
    return hit;
}

bool UiSystem::Process(Scene& scene, const std::vector<PointerSample>& events, const UiCanvas& canvas) {
    bool took = false;
    std::vector<Button*> buttons = scene.FindObjectsOfType<Button>();
    for (const PointerSample& e : events) {
        if (e.onTouchButton) continue;
        Button* under = HitTest(scene, {e.x, e.y}, canvas);
        if (e.pointer == -1)  // only the mouse hovers; a finger is not there between touches
            for (Button* b : buttons) b->m_hovered = (b == under);
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                if (under) {
                    under->m_pressed = true;
                    // Remembered so that another finger's move or release does not end this press.
                    under->m_pressPointer = e.pointer;
                    took = true;
                }
                break;
            case InputEvent::Type::PointerUp:
                // A release ends the pointer's press wherever it happens, but only one over the
                // pressed button clicks.
                for (Button* b : buttons) {
                    if (!b->m_pressed || b->m_pressPointer != e.pointer) continue;
                    b->m_pressed = false;
                    // A click is a press and a release on the same button.
                    if (b == under) {
                        // Focus moves before the click runs, so a handler that sets the focus
                        // elsewhere has the last word.
                        SetFocus(scene, b);
                        b->Click();
                        took = true;
                    }
                }
                break;
            case InputEvent::Type::PointerMove:
                // Sliding off the button drops the press for good; sliding back does not restore
                // it.
                for (Button* b : buttons)
                    if (b->m_pressed && b->m_pressPointer == e.pointer && b != under) b->m_pressed = false;
                break;
            default: break;
        }
    }
    // A button disabled during a press or hover would otherwise still carry the old flags when
    // enabled again.
    for (Button* b : buttons)
        if (!Usable(b)) b->m_pressed = b->m_hovered = false;
    return took;
}

std::vector<Button*> UiSystem::FocusList(Scene& scene) {
    std::vector<Button*> list;
    for (Button* b : scene.FindObjectsOfType<Button>())
        if (Usable(b)) list.push_back(b);
    // The sort must be stable: buttons with equal focusOrder keep the order in which the scene
    // listed them.
    std::stable_sort(list.begin(), list.end(), [](Button* a, Button* b) { return a->focusOrder < b->focusOrder; });
    return list;
}

Button* UiSystem::Focused(Scene& scene) {
    // The cast holds because SetFocus() stores only Button handles. A focused button that is
    // unusable or in another scene counts as none, yet m_focus is kept, so it can be reported
    // again later.
    auto* b = static_cast<Button*>(m_focus.Get());
    if (b && (&b->GetScene() != &scene || !Usable(b))) b = nullptr;
    return b;
}

void UiSystem::SetFocus(Scene& scene, Button* button) {
    // Rewriting the flag on each button leaves at most one focused in the scene; a null button
    // clears them all.
    for (Button* b : scene.FindObjectsOfType<Button>()) b->m_focused = (b == button);
    m_focus = button ? button->GetHandle() : Handle<Behaviour>{};
}

void UiSystem::MoveFocus(Scene& scene, int step) {
    const std::vector<Button*> list = FocusList(scene);
    if (list.empty()) {
        SetFocus(scene, nullptr);
        return;
    }
    Button* current = Focused(scene);
    const auto it = std::find(list.begin(), list.end(), current);
    const int n = static_cast<int>(list.size());
    // The remainder is shifted by n because it can be negative in C++: with 3 buttons, stepping -1
    // from index 0 gives (-1 % 3 + 3) % 3 = 2, the last one.
    int index = 0;
    if (it == list.end()) index = step > 0 ? 0 : n - 1;  // the first press focuses an end of the list
    else index = ((static_cast<int>(it - list.begin()) + step) % n + n) % n;
    SetFocus(scene, list[index]);
}

bool UiSystem::Activate(Scene& scene) {
    Button* b = Focused(scene);
    if (!b) return false;
    b->PressByKey();
    return true;
}

}  // namespace engine
