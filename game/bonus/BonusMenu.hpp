#pragma once
// The bonus panel: one slot for each kingdom bonus and power. A slot's cover (its picture in full
// colour over the greyed one) shows once the bonus is owned; its light (a glow behind the slot)
// shows when the bonus is won or the power becomes ready, flares for a moment and then glows
// softly. Nothing hides a cover or a light again. The nine texts under the slots tell how much of
// each bonus the kingdom has.
//
// Lights: 0 eagles, 1 summoned warrior, 2 arrow rain, 3 attack, 4 hit points, 5 defence, 6 tower
// damage, 7 wall strength, 8 repair speed, 9 hero speed, 10 wave time, 11 dog.
// Covers: 0 attack, 1 hit points, 2 defence, 3 tower damage, 4 wall strength, 5 repair speed,
// 6 hero speed, 7 wave time, 8 dog (the powers show their readiness on their own buttons).
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"

namespace engine {
class Panel;
class ScreenText;
}  // namespace engine

namespace game {

class BonusMenu;

// The glow of one slot. Shown, it flares for FLARE seconds (unscaled time) and settles to a soft glow.
class BonusLight final : public engine::Behaviour {
public:
    static constexpr float FLARE = 4.0f, SOFT_ALPHA = 0.6f;
    engine::Panel* glow = nullptr;
    int flares = 0;    // how often it has flared since the level began
    float age = 1e9f;  // seconds since the last flare

    void Flare();
    void OnUpdate() override;
    float Alpha() const;
};

class BonusMenu final : public engine::Behaviour {
public:
    static constexpr int LIGHTS = 12, COVERS = 9;
    std::vector<engine::GameObject*> covers;  // COVERS entries
    std::vector<engine::GameObject*> lights;  // LIGHTS entries, each with a BonusLight
    engine::ScreenText* moreSoldiersAttackText = nullptr;
    engine::ScreenText* moreSoldiersHPText = nullptr;
    engine::ScreenText* moreSoldiersDefenseText = nullptr;
    engine::ScreenText* moreTowerDamageText = nullptr;
    engine::ScreenText* moreWallHPText = nullptr;
    engine::ScreenText* moreRepairPointsText = nullptr;
    engine::ScreenText* moreHeroSpeedText = nullptr;
    engine::ScreenText* moreWaveTimeText = nullptr;
    engine::ScreenText* moreDogText = nullptr;

    // The level's bonuses are in place by now (a loaded game's too): the panel shows them.
    void OnStart() override;

    // Shows the light (and flares it); out-of-range indexes are ignored.
    void ShowLight(int index);
    void ShowCover(int index);
    bool LightShown(int index) const;
    bool CoverShown(int index) const;
    static void SetText(engine::ScreenText* text, const std::string& value);
};

// A multiplier as the panel shows it: the whole number of (m x 100 - 100), halves to even, then "%".
std::string BonusPercent(float multiplier);

}  // namespace game
