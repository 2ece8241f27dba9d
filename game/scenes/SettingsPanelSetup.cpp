/*
 * Builds the settings overlay as a tree of UI objects under one root: a dimming sheet, a box and
 * two pages, one for general settings and one for key bindings. The page builders store pointers
 * to their widgets in the SettingsPanel component and give the buttons handlers that call back
 * into it, so the panel holds the behaviour and this code the layout. MenuButton also lists its
 * buttons in ownButtons, and once both pages exist a last pass wraps their handlers. The root is
 * switched off at the end, so the overlay starts hidden.
 */
#include "game/scenes/SettingsPanelSetup.hpp"

#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Ui.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/frontend/SettingsPanel.hpp"
#include "game/hero/PlayerControls.hpp"
#include "game/scenes/Assets.hpp"
#include "game/scenes/MenuStyle.hpp"

namespace game {

namespace {
using engine::Anchor;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;

using namespace menu;

// Over the pages and the level's panels, under the questions (80 and up).
constexpr int ORDER = 70;
constexpr Vec2 BOX{1060, 680};
constexpr float LABEL_X = -470;  // left edge of the row names, from the middle

engine::ScreenText& Text(Scene& scene, GameObject& parent, const std::string& name, Vec2 at, float size,
                         engine::Color color, const std::string& text, bool centred = true) {
    auto& t = scene.CreateObject(name, &parent).Add<engine::ScreenText>();
    // Row names stand left-aligned from a fixed edge: a text anchored at the canvas's left middle.
    t.anchor = centred ? Anchor::Center : Anchor::Left;
    t.align = centred ? engine::TextAlign::Center : engine::TextAlign::Left;
    // Callers give x from the middle in both cases. A left anchor counts from the canvas edge
    // instead, so half the reference width is added: LABEL_X becomes half the width minus 470.
    t.offset = centred ? at : Vec2{engine::UiCanvas::REFERENCE_WIDTH / 2 + at.x, at.y};
    t.size = size;
    t.color = color;
    t.outline = RIM;
    t.order = ORDER + 3;
    t.text = text;
    return t;
}

engine::Button& MenuButton(Scene& scene, GameObject& parent, SettingsPanel& panel, const std::string& name, Vec2 at,
                           Vec2 size, const std::string& label, float labelSize) {
    GameObject& o = scene.CreateObject(name, &parent);
    auto& b = o.Add<engine::Button>();
    b.anchor = Anchor::Center;
    b.offset = at;
    b.size = size;
    b.label = label;
    b.labelSize = labelSize;
    b.labelColor = PALE;
    b.order = ORDER + 2;
    b.sliceBorder = 8;
    b.SetLooks(Sprite("menu/button/plain/normal"), Sprite("menu/button/plain/highlighted"),
               Sprite("menu/button/plain/pressed"), Sprite("menu/button/plain/disabled"));
    // The wrapping pass in BuildSettingsPanel walks this list; a button missing from it would run
    // its handler without taking the focus.
    panel.ownButtons.push_back(&b);
    return b;
}

// A row of the first page: its name on the left, the value as a button, and for a volume the
// smaller "-" and "+" beside it for the mouse.
engine::Button& ValueRow(Scene& scene, GameObject& page, SettingsPanel& panel, const char* name, const char* label,
                         float y, bool steps, void (SettingsPanel::*change)(int)) {
    // With steps false, change is not used: such callers pass null and must set onClick on the
    // returned button themselves.
    Text(scene, page, std::string(name) + "Label", {LABEL_X + 40, y}, 26, PALE, label, false);
    engine::Button& value = MenuButton(scene, page, panel, name, {200, y}, {320, 54}, "", 24);
    if (steps) {
        // The value button spans x 40 to 360 around its middle at 200; "-" ends at 22 and "+"
        // starts at 378, which leaves a gap of 18 on both sides.
        auto& less = MenuButton(scene, page, panel, std::string(name) + "Down", {-5, y}, {54, 54}, "-", 28);
        auto& more = MenuButton(scene, page, panel, std::string(name) + "Up", {405, y}, {54, 54}, "+", 28);
        less.onClick = [&panel, change] { (panel.*change)(-1); };
        more.onClick = [&panel, change] { (panel.*change)(+1); };
        // A press on the value itself steps up, the same as "+".
        value.onClick = [&panel, change] { (panel.*change)(+1); };
    }
    return value;
}

void BuildGeneralPage(Scene& scene, GameObject& root, SettingsPanel& panel) {
    GameObject& page = scene.CreateObject("General", &root);
    panel.generalPage = &page;
    auto& title = Text(scene, page, "Title", {0, -280}, 48, GOLD, "Settings");
    title.bold = true;
    float y = -185;
    constexpr float STEP = 72;
    panel.musicButton = &ValueRow(scene, page, panel, "MusicVolume", "Music volume", y, true, &SettingsPanel::ChangeMusic);
    // y moves on inside the argument, so the order of these statements is the order on the page:
    // rows at -185, -113, -41, 31 and 103, then the two buttons at 185.
    panel.effectsButton =
        &ValueRow(scene, page, panel, "EffectsVolume", "Effects volume", y += STEP, true, &SettingsPanel::ChangeEffects);
    panel.fullscreenButton = &ValueRow(scene, page, panel, "Fullscreen", "Display", y += STEP, false, nullptr);
    panel.fullscreenButton->onClick = [&panel] { panel.ToggleFullscreen(); };
    panel.scalingButton = &ValueRow(scene, page, panel, "PixelScaling", "Pixel scaling", y += STEP, false, nullptr);
    panel.scalingButton->onClick = [&panel] { panel.ToggleScaling(); };
    panel.focusPauseButton =
        &ValueRow(scene, page, panel, "PauseOnFocusLoss", "Pause on focus loss", y += STEP, false, nullptr);
    panel.focusPauseButton->onClick = [&panel] { panel.ToggleFocusPause(); };
    y += STEP + 10;
    panel.controlsButton = &MenuButton(scene, page, panel, "Controls", {-170, y}, {300, 56}, "Controls", 26);
    panel.controlsButton->onClick = [&panel] { panel.ShowControls(); };
    panel.backButton = &MenuButton(scene, page, panel, "Back", {170, y}, {300, 56}, "Back  (Esc)", 26);
    panel.backButton->onClick = [&panel] { panel.Close(); };
    auto& detail = Text(scene, page, "Detail", {0, 280}, 22, SOFT, "");
    detail.maxWidth = 900;
    panel.detailText = &detail;
}

void BuildControlsPage(Scene& scene, GameObject& root, SettingsPanel& panel) {
    GameObject& page = scene.CreateObject("ControlsPage", &root);
    panel.controlsPage = &page;
    auto& title = Text(scene, page, "Title", {0, -300}, 40, GOLD, "Controls");
    title.bold = true;
    // Middles and widths belong together: the cells span -155 to 35, 50 to 240 and 255 to 475, so
    // 15 units stay free between columns. Change one array and the other must follow.
    constexpr float COLUMN_X[SettingsPanel::COLUMNS] = {-60, 145, 365};
    constexpr float COLUMN_W[SettingsPanel::COLUMNS] = {190, 190, 220};
    const char* const HEADS[SettingsPanel::COLUMNS] = {"Key", "Key 2", "Pad"};
    const char* const SUFFIX[SettingsPanel::COLUMNS] = {"/Key", "/Key 2", "/Pad"};
    constexpr float HEAD_Y = -252, FIRST_Y = -218, STEP = 32;
    Text(scene, page, "ActionHead", {LABEL_X, HEAD_Y}, 20, SOFT, "Action", false);
    for (int c = 0; c < SettingsPanel::COLUMNS; ++c)
        Text(scene, page, std::string(HEADS[c]) + "Head", {COLUMN_X[c], HEAD_Y}, 20, SOFT, HEADS[c]);

    // The rows follow the set's own order of its button actions.
    engine::InputSystem scratch;
    // This set lives on a throwaway input system and serves only for the names and order of its
    // actions. Each row copies the name, so nothing points into the set after the function ends.
    const auto names = PlayerControls::CreateWithDefaultBindings(scratch);
    float y = FIRST_Y;
    for (const auto& action : names->Actions()) {
        // Actions of other kinds get no row and leave no gap, since y moves on only after a row is
        // made.
        if (!dynamic_cast<const engine::ButtonAction*>(action.get())) continue;
        // The index this row will have after the push_back below. The cell handlers capture it for
        // Rebind, so bindingRows must not be reordered later.
        const int row = int(panel.bindingRows.size());
        SettingsPanel::BindingRow r;
        r.action = action->Name();
        Text(scene, page, r.action + "/Label", {LABEL_X, y}, 20, PALE, ActionLabel(r.action), false);
        for (int c = 0; c < SettingsPanel::COLUMNS; ++c) {
            engine::Button& cell = MenuButton(scene, page, panel, r.action + SUFFIX[c], {COLUMN_X[c], y},
                                              {COLUMN_W[c], STEP - 3}, "-", 18);
            cell.onClick = [&panel, row, c] { panel.Rebind(row, c); };
            r.cells[size_t(c)] = &cell;
        }
        panel.bindingRows.push_back(std::move(r));
        y += STEP;
    }
    // y is already one STEP past the last row, so the message moves down with each added action,
    // while the buttons below stay at 272 with their top edge at 247. Twelve rows would put it at
    // -218 + 12 * 32 + 14 = 180.
    auto& message = Text(scene, page, "Message", {0, y + 14}, 20, GOLD, "");
    message.maxWidth = 980;
    panel.messageText = &message;
    panel.resetButton = &MenuButton(scene, page, panel, "ResetDefaults", {-170, 272}, {320, 50}, "Reset to defaults", 20);
    panel.resetButton->onClick = [&panel] { panel.ResetToDefaults(); };
    panel.controlsBackButton = &MenuButton(scene, page, panel, "ControlsBack", {170, 272}, {320, 50}, "Back  (Esc)", 20);
    panel.controlsBackButton->onClick = [&panel] { panel.ShowGeneral(); };
}
}  // namespace

SettingsPanel& BuildSettingsPanel(Scene& scene, GameObject* parent) {
    GameObject& root = scene.CreateObject("SettingsPanel", parent);
    // The page behind stays in sight, dimmed.
    auto& dim = root.Add<engine::Panel>();
    dim.anchor = Anchor::Center;
    // Twice the reference size, so the sheet still reaches past the canvas edges when the window's
    // shape differs from the reference.
    dim.size = {engine::UiCanvas::REFERENCE_WIDTH * 2, engine::UiCanvas::REFERENCE_HEIGHT * 2};
    dim.color = {0, 0, 0, 0.55f};
    dim.order = ORDER;
    auto& box = scene.CreateObject("Box", &root).Add<engine::Panel>();
    box.anchor = Anchor::Center;
    box.size = BOX;
    box.color = {1, 1, 1, 1};
    box.sprite = Sprite("menu/popup");
    box.sliceBorder = 10;
    // The overlay stacks as sheet 70, box 71, buttons 72 and texts 73, all below the questions at
    // 80.
    box.order = ORDER + 1;

    // Must exist before the pages: their builders fill its pointers and their handlers capture it
    // by reference.
    auto& panel = root.Add<SettingsPanel>();
    panel.aud = &root.Add<engine::AudioSource>();
    panel.sounds = {Sound("ui_highlight"), Sound("ui_click")};
    BuildGeneralPage(scene, root, panel);
    BuildControlsPage(scene, root, panel);
    // Every press of the panel's buttons clicks and takes the focus, as the keys' Enter does.
    for (engine::Button* b : panel.ownButtons) {
        // Takes the page's handler out and keeps it inside the new one. This has to come after
        // both pages are built, as an onClick assigned later would replace the wrapper and lose
        // the focus step.
        auto click = std::move(b->onClick);
        b->onClick = [&panel, b, click] {
            panel.TakeFocus(b);
            if (click) click();
        };
    }
    root.SetActive(false);
    return panel;
}

}  // namespace game
