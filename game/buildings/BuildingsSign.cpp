/*
 * Writes the two text lines of a building's sign, skipping a text that isn't set, and switches the
 * ground shadow to the building's level.
 */
#include "game/buildings/BuildingsSign.hpp"

#include "engine/gfx/Text.hpp"

namespace game {

void BuildingsSign::SetTitle(const std::string& title_, const std::string& title2_) {
    if (title) title->SetText(title_);
    if (title2) title2->SetText(title2_);
}

std::string BuildingsSign::Title() const { return title ? title->text : std::string{}; }
std::string BuildingsSign::Title2() const { return title2 ? title2->text : std::string{}; }

void BuildingShadow::ShowShadow(int shadowId) {
    // Level 2 turns shadow 2 on and shadow 1 off; level 0 has none below it to hide.
    if (shadowId >= 0 && shadowId < int(shadows.size()) && shadows[size_t(shadowId)])
        shadows[size_t(shadowId)]->SetActive(true);
    if (shadowId > 0 && shadowId - 1 < int(shadows.size()) && shadows[size_t(shadowId - 1)])
        shadows[size_t(shadowId - 1)]->SetActive(false);
}

void BuildingInfoBox::SetDamageText() {
    if (damagePlusText) damagePlusText->SetText("+2");
}

}  // namespace game
