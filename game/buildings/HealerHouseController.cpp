/*
 * Applies a level to the healer tent and spawns its healers. A finished upgrade and a restored
 * save both go through SetHealerHouse, which sets level, price, picture and shadow, then makes the
 * healers and ends with FinishApply. CreateHealer checks the level, so the level must be set
 * before it is called.
 */
#include "game/buildings/HealerHouseController.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "game/buildings/BuildingsSign.hpp"

namespace game {

const engine::CallTable& HealerHouseController::Calls() {
    static const auto table = engine::MakeCalls<HealerHouseController>(
        Building::Calls(), {{"CreateHealer", &HealerHouseController::CreateHealer}});
    return table;
}

HealerHouseController::HealerHouseController() {
    cost = 8;
    buildTime = BUILD_TIME;
}

void HealerHouseController::OnCreate() {
    Building::OnCreate();
    // The index is capped at the last row: with the default table, a level above 3 takes the price
    // 12.
    cost = mills[size_t(std::min(level, int(mills.size()) - 1))];
    SetSignText();
}

void HealerHouseController::SetHealerHouse(int lvl, bool startGame) {
    if (lvl < 0 || lvl > TopLevel()) {
        engine::LogWarning("healer tent: no level " + std::to_string(lvl));
        return;
    }
    level = lvl;
    cost = mills[size_t(lvl)];
    if (spriteRenderer && lvl < int(tentSprites.size())) spriteRenderer->sprite = tentSprites[size_t(lvl)];
    if (shadows) shadows->ShowShadow(lvl);
    // Restoring level 3 makes three healers; finishing the upgrade to level 3 makes just one.
    const int healers = startGame ? lvl : 1;
    for (int i = 0; i < healers; ++i) CreateHealer();
    FinishApply(lvl, BUILD_TIME, startGame);
}

void HealerHouseController::CreateHealer() {
    if (level <= 0) return;
    if (!healer) {
        engine::LogWarning("healer tent: no healer template; no healer made");
        return;
    }
    const engine::Vec3 at = Object().Position();
    const float x = at.x + GetRandom().Range(-1.0f, 1.0f);
    GetScene().Instantiate(*healer, {x, HEALER_Y, at.z}, Object().Rotation());
}

}  // namespace game
