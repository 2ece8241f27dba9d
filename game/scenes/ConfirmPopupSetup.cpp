/*
 * Builds a yes-or-no question as a tree of screen panels, texts and buttons under one root object.
 * AddLine and AddChoice make the texts and the buttons, and BuildConfirmPopup stacks them over a
 * dimmed screen and a box. The ConfirmPopup component on the root takes the clicks, so the buttons
 * carry no logic of their own. Offsets count from the middle of the screen, with y growing
 * downwards.
 */
#include "game/scenes/ConfirmPopupSetup.hpp"

#include "engine/gfx/Ui.hpp"
#include "game/frontend/ConfirmPopup.hpp"
#include "game/scenes/Assets.hpp"

namespace game {

namespace {
using engine::Anchor;

// Over everything the pages and the level's panels draw (they stay below 70).
constexpr int ORDER_POPUP = 80;

// The order of two above ORDER_POPUP puts the words over both box panels, which sit at one above
// it. The wrap width of 620 leaves 20 units free on each side of the 660 wide box.
engine::ScreenText& AddLine(engine::Scene& scene, engine::GameObject& parent, const char* name, float y,
                            float size, engine::Color color, const std::string& text, bool bold) {
    auto& t = scene.CreateObject(name, &parent).Add<engine::ScreenText>();
    t.anchor = Anchor::Center;
    t.align = engine::TextAlign::Center;
    t.offset = {0, y};
    t.size = size;
    t.color = color;
    t.bold = bold;
    t.maxWidth = 620;
    t.order = ORDER_POPUP + 2;
    t.text = text;
    return t;
}

// The two choices are 230 wide and stand at x -125 and 125, which leaves a gap of 20 between them.
engine::Button& AddChoice(engine::Scene& scene, engine::GameObject& parent, const char* name, float x,
                          const char* label, int focus) {
    auto& b = scene.CreateObject(name, &parent).Add<engine::Button>();
    b.anchor = Anchor::Center;
    b.offset = {x, 62};
    b.size = {230, 56};
    b.label = label;
    b.labelSize = 24;
    b.focusOrder = focus;
    b.order = ORDER_POPUP + 2;
    return b;
}
}  // namespace

ConfirmPopup& BuildConfirmPopup(engine::Scene& scene, engine::GameObject* parent, const std::string& question,
                                const std::string& detail, const char* yesLabel, const char* noLabel) {
    auto& root = scene.CreateObject("ConfirmPopup", parent);
    // The page behind stays in sight, dimmed: the question is about leaving it.
    auto& dim = root.Add<engine::Panel>();
    dim.anchor = Anchor::Center;
    dim.size = {engine::UiCanvas::REFERENCE_WIDTH, engine::UiCanvas::REFERENCE_HEIGHT};
    dim.color = {0, 0, 0, 0.45f};
    dim.order = ORDER_POPUP;
    // An opaque ground under the framed box: the page's own texts must not show through it.
    const engine::Vec2 boxSize{660, 260};
    auto& ground = scene.CreateObject("BoxGround", &root).Add<engine::Panel>();
    ground.anchor = Anchor::Center;
    // Eight units smaller than the box on each side (644 by 244), the same as the box's slice
    // border, so the ground stays inside the frame.
    ground.size = {boxSize.x - 16, boxSize.y - 16};
    ground.color = {0.07f, 0.06f, 0.11f, 1};
    ground.order = ORDER_POPUP + 1;
    auto& box = scene.CreateObject("Box", &root).Add<engine::Panel>();
    box.anchor = Anchor::Center;
    box.size = boxSize;
    box.color = {0.07f, 0.06f, 0.11f, 1};
    box.sprite = Sprite("hud/panel");
    box.sliceBorder = 8;
    box.order = ORDER_POPUP + 1;
    // Without a detail the question sits at -40; with one it moves up to -72 to make room for the
    // small print at -22.
    AddLine(scene, root, "Question", detail.empty() ? -40.0f : -72.0f, 36, {1, 0.86f, 0.4f, 1}, question,
            true);
    if (!detail.empty()) AddLine(scene, root, "Detail", -22, 22, {0.85f, 0.85f, 0.9f, 1}, detail, false);

    auto& popup = root.Add<ConfirmPopup>();
    popup.yesButton = &AddChoice(scene, root, "Yes", -125, yesLabel, 0);
    popup.noButton = &AddChoice(scene, root, "No", 125, noLabel, 1);
    // The handlers keep a reference to the component on the root, so the popup must live as long
    // as its buttons can be clicked.
    popup.yesButton->onClick = [&popup] { popup.Yes(); };
    popup.noButton->onClick = [&popup] { popup.No(); };
    root.SetActive(false);
    return popup;
}

}  // namespace game
