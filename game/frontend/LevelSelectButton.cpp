/*
 * Picks a button's picture from its state each frame, after the updates.
 */
#include "game/frontend/LevelSelectButton.hpp"

#include "engine/gfx/Ui.hpp"

namespace game {

const engine::SpriteFrame* ButtonSprites::For(const engine::Button& button) const {
    const engine::SpriteFrame* look = nullptr;
    // The order decides: a disabled button shows as disabled even under the mouse, and pressed
    // wins over highlighted.
    if (!button.interactable)
        look = disabled;
    else if (button.Pressed())
        look = pressed;
    else if (button.Hovered() || button.Focused())
        look = highlighted;
    return look ? look : normal;
}

void ButtonLook::OnAfterUpdate() {
    if (auto* button = TryGet<engine::Button>()) button->sprite = sprites.For(*button);
}

}  // namespace game
