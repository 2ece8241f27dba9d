#pragma once
// One save slot's card on the save-slot screen: the button the player presses, the panel with the
// save's details and the texts in it. The card's picture follows the button's state (normal,
// highlighted, pressed, disabled) in the look of its slot (empty, saved, damaged).
#include <array>

#include "engine/core/Engine.hpp"
#include "engine/gfx/Atlas.hpp"

namespace engine {
class Button;
class ScreenText;
}  // namespace engine

namespace game {

// The pictures of a button in each of its states; a missing one falls back to `normal`.
struct ButtonSprites {
    const engine::SpriteFrame* normal = nullptr;
    const engine::SpriteFrame* highlighted = nullptr;
    const engine::SpriteFrame* pressed = nullptr;
    const engine::SpriteFrame* disabled = nullptr;
    const engine::SpriteFrame* For(const engine::Button& button) const;
};

// Shows a button's state through its picture: the button on the same object draws `sprites`.
class ButtonLook : public engine::Behaviour {
public:
    ButtonSprites sprites;
    void OnAfterUpdate() override;  // after the frame's input, before it is drawn
};

class LevelSelectButton final : public ButtonLook {
public:
    engine::GameObject* loadData = nullptr;  // the details of a saved slot
    // [0] life, [1] gold, [2] wave, [3] played time, [4] last save time.
    std::array<engine::ScreenText*, 5> texts{};
    engine::GameObject* emptyNote = nullptr;    // what an empty slot says instead of details
    engine::ScreenText* damagedNote = nullptr;  // "damaged save", shown on a slot that could not be read
};

}  // namespace game
