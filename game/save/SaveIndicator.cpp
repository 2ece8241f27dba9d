/*
 * Builds the on-screen notice for a running save as one scene object with a single text component,
 * and returns it so that the caller can switch it on and off.
 */
#include "game/save/SaveIndicator.hpp"

#include "engine/gfx/Ui.hpp"
#include "game/scenes/Assets.hpp"

namespace game {

engine::GameObject& BuildSaveIndicator(engine::Scene& scene, engine::GameObject* parent) {
    auto& o = scene.CreateObject("SaveIndicator", parent);
    auto& t = o.Add<engine::ScreenText>();
    t.text = "Saving...";
    t.anchor = engine::Anchor::BottomRight;
    t.align = engine::TextAlign::Right;
    t.offset = {-24, -22};
    t.size = 24;
    t.bold = true;
    t.order = 10;
    t.color = {0.85f, 0.9f, 1, 1};
    t.outline = {0.07f, 0.05f, 0.11f, 1};
    t.background = {0.05f, 0.04f, 0.08f, 0.7f};
    t.backgroundSprite = Sprite("hud/panel");
    t.backgroundSlice = 8;
    t.padding = {14, 6};
    // Switched off once it is fully set up; the notice appears only when the returned object is
    // activated.
    o.SetActive(false);
    return o;
}

}  // namespace game
