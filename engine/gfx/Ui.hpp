#pragma once
// Screen-space interface at the window's own resolution: panels, buttons and texts laid out in
// reference pixels of a 1280x720 screen, anchored to an edge, corner or the middle of the canvas
// and scaled with it. The canvas is the game's part of the window: the world picture's rectangle
// (SdlRenderer::Canvas()).
//
// Buttons are reached by pointer (mouse, touch: hit tests in window pixels) and by focus
// navigation (Next/Prev/Activate, which the app binds to arrows, Enter or the pad). A click calls
// the button's onClick and/or, by name, the operation `callName` on the `target` object.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/CallTable.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/gfx/Atlas.hpp"
#include "engine/gfx/Camera.hpp"
#include "engine/gfx/Text.hpp"

namespace engine {

class GameObject;
class Scene;
struct PointerSample;

enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;  // window pixels, top-left, y down
    bool Contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

// The area the interface is laid out in and its scale from the reference layout.
struct UiCanvas {
    static constexpr float REFERENCE_WIDTH = 1280, REFERENCE_HEIGHT = 720;
    UiRect area{0, 0, REFERENCE_WIDTH, REFERENCE_HEIGHT};
    float scale = 1;
    static UiCanvas For(const PixelRect& area);
    // The rectangle of an element: its own point `anchor` sits at the canvas's point `anchor`,
    // moved by `offset` (reference pixels, x right, y down).
    UiRect Place(Anchor anchor, Vec2 offset, Vec2 size) const;
    Vec2 AnchorPoint(Anchor anchor) const;
};

// A rectangle of colour or a sprite (stretched to the rectangle).
class Panel : public Behaviour {
public:
    Anchor anchor = Anchor::TopLeft;
    Vec2 offset{0, 0};      // reference pixels
    Vec2 size{100, 40};     // reference pixels
    Color color{0, 0, 0, 0.5f};
    const SpriteFrame* sprite = nullptr;
    int order = 0;          // higher draws later
    // Nine-slice drawing of `sprite`: corners of `sliceBorder` sprite pixels keep their shape, drawn
    // `slicePixel` reference pixels a sprite pixel; edges and middle stretch. 0: the whole sprite stretches.
    int sliceBorder = 0;
    float slicePixel = 3;
    // Degrees clockwise about the rectangle's middle (a whole sprite or a colour; not nine-sliced).
    float rotation = 0;

    UiRect Rect(const UiCanvas& canvas) const { return canvas.Place(anchor, offset, size); }
};

class Button : public Panel {
public:
    std::string label;
    float labelSize = 26;   // reference pixels; smaller when the label would not fit inside
    Color labelColor{1, 1, 1, 1};
    const SpriteFrame* icon = nullptr;  // drawn left of the label, or centred without one
    bool interactable = true;
    int focusOrder = 0;     // place in the focus list (then creation order)
    Color normalColor{0.12f, 0.14f, 0.22f, 0.85f};
    Color hoverColor{0.22f, 0.26f, 0.40f, 0.9f};
    Color pressedColor{0.55f, 0.42f, 0.12f, 0.95f};
    Color disabledColor{0.2f, 0.2f, 0.2f, 0.5f};
    Color focusFrameColor{1.0f, 0.84f, 0.3f, 1};
    // Pictures of the states, drawn white instead of the fill colours; a missing one falls back to
    // `sprite`. Hovered and focused buttons show `highlightedSprite`.
    const SpriteFrame* highlightedSprite = nullptr;
    const SpriteFrame* pressedSprite = nullptr;
    const SpriteFrame* disabledSprite = nullptr;
    static constexpr double KEY_PRESS_LOOK_SECONDS = 0.12;  // unscaled: also under a paused game

    std::function<void()> onClick;
    Handle<GameObject> target;  // called by name (its behaviours that have `callName`)
    std::string callName;
    CallArg callArg;

    // Runs the click: onClick, then the call by name. Nothing when not interactable.
    void Click();
    // A press by key or pad button: the pressed look for KEY_PRESS_LOOK_SECONDS, then the click.
    void PressByKey();

    bool Hovered() const { return m_hovered; }
    // Held down by a pointer, or pressed by a key a moment ago.
    bool Pressed() const;
    bool Focused() const { return m_focused; }
    // The fill colour for the current state.
    Color CurrentColor() const;
    // The picture for the current state (null without any).
    const SpriteFrame* CurrentSprite() const;
    // The same four pictures at once, e.g. "menu/button/plain/normal" ... "/disabled".
    void SetLooks(const SpriteFrame* normal, const SpriteFrame* highlighted, const SpriteFrame* pressed,
                  const SpriteFrame* disabled);

private:
    friend class UiSystem;
    bool m_hovered = false, m_pressed = false, m_focused = false;
    long long m_pressPointer = 0;
    double m_keyPressUntil = -1;  // unscaled seconds
};

// A text on the screen; `anchor` places the block, `align` lines it up inside.
//
// With `after` set to another screen text drawn before it (a lower order, or the same order and
// created earlier), the block follows that one's on its line instead: its left edge `offset.x`
// right of the other's right edge, both centred on one height (moved by `offset.y`). A row of
// counters laid out so never overlaps, whatever the texts' lengths and the font's whole-pixel sizes.
// With `below` set instead, the block keeps its own place across but starts `offset.y` under the
// other's bottom edge: a column of paragraphs.
class ScreenText : public Behaviour {
public:
    std::string text;
    Anchor anchor = Anchor::TopLeft;
    Vec2 offset{0, 0};      // reference pixels
    float size = 28;        // reference pixels
    TextAlign align = TextAlign::Left;
    Color color{1, 1, 1, 1};
    Color shadow{0, 0, 0, 0.7f};
    Color outline{0, 0, 0, 0};  // a one-font-pixel rim all round; alpha 0 for none
    bool bold = false;
    float maxWidth = 0;     // reference pixels, 0 for no wrapping
    int order = 0;
    Handle<Behaviour> after;  // a ScreenText to follow on its line, or none
    Handle<Behaviour> below;  // a ScreenText to stand under, or none
    // A plate behind a non-empty text: `background` (nine-sliced when `backgroundSprite` is set,
    // `backgroundSlice` sprite pixels of corner), `padding` reference pixels round the block. Its
    // alpha is multiplied by the text's, so it fades with it.
    Color background{0, 0, 0, 0};
    const SpriteFrame* backgroundSprite = nullptr;
    int backgroundSlice = 0;
    Vec2 padding{10, 6};

    void SetText(std::string t) { text = std::move(t); }
};

// Pointer and focus handling of the current scene's buttons. The app calls Process() once a
// frame after the input latched (pointer events in window pixels), and Next/Prev/Activate from
// its navigation actions.
class UiSystem {
public:
    // Hover, press and click from the frame's pointer events. Events a touch button took are
    // ignored. Returns true when a button took any of them.
    bool Process(Scene& scene, const std::vector<PointerSample>& events, const UiCanvas& canvas);
    // The button under a point (the topmost interactable one), or null.
    static Button* HitTest(Scene& scene, Vec2 point, const UiCanvas& canvas);

    // The focus list: interactable buttons of the scene by focusOrder, then creation order.
    static std::vector<Button*> FocusList(Scene& scene);
    Button* Focused(Scene& scene);
    void FocusNext(Scene& scene) { MoveFocus(scene, +1); }
    void FocusPrev(Scene& scene) { MoveFocus(scene, -1); }
    void SetFocus(Scene& scene, Button* button);
    bool Activate(Scene& scene);  // clicks the focused button; false when none

private:
    void MoveFocus(Scene& scene, int step);
    Handle<Behaviour> m_focus;
};

}  // namespace engine
