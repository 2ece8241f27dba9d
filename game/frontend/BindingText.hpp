#pragma once
// Texts that name the keys and pad buttons actually bound to the hero's actions, filled from the live
// input set again in the first update after any binding changed, so a rebound key shows at once on
// every page that names it.
//
// A template names an action by its field in PlayerControls between braces: "{Build}" becomes
// "E (pad A)", "{key:Build}" only the keys ("E"), "{pad:Build}" only the pad buttons ("A"), "{key1:Left}" the first key alone.
// Several bindings of one kind are joined with " / "; an action without one reads "-".
#include <string>
#include <string_view>

#include "engine/core/Engine.hpp"

namespace engine {
class ButtonAction;
class ScreenText;
}  // namespace engine

namespace game {

class PlayerControl;
class PlayerControls;

// The action of the set named by its field ("Build", "skipWave", "Left"...), or null.
const engine::ButtonAction* ActionByField(const PlayerControls& controls, std::string_view field);
// The bound keys, or the bound pad controls, of an action as a player reads them.
std::string KeyNames(const engine::ButtonAction& action);
std::string PadNames(const engine::ButtonAction& action);
// The template with every {token} filled in; unknown tokens stay as they are.
std::string FillBindings(std::string_view text, const PlayerControls& controls);

// On an object with a ScreenText: keeps the text filled from `templateText` while it is shown.
class BindingText final : public engine::Behaviour {
public:
    std::string templateText;
    PlayerControl* hero = nullptr;  // whose input set is read
    engine::ScreenText* text = nullptr;  // taken from the same object when not set

    void OnEnable() override { Refresh(); }
    void OnUpdate() override { Refresh(); }
    void Refresh();

private:
    // The text is filled again only when what it is filled from changed: the template, whose
    // controls, any binding (ButtonAction::BindingChanges), or the shown text itself.
    bool Holds() const;
    std::string m_filledFrom, m_filled;
    const PlayerControls* m_filledControls = nullptr;
    const engine::ScreenText* m_filledText = nullptr;
    uint64_t m_filledBindings = 0;  // 0: never filled
};

}  // namespace game
