#pragma once
// The sign above a building: a title line and a second line (the next price, "MAXED").
#include <string>

#include "engine/core/Engine.hpp"

namespace engine {
class WorldText;
}

namespace game {

class BuildingsSign final : public engine::Behaviour {
public:
    engine::WorldText* title = nullptr;
    engine::WorldText* title2 = nullptr;

    void OnStart() override { SetTitle("", ""); }
    void SetTitle(const std::string& title_, const std::string& title2_);
    std::string Title() const;
    std::string Title2() const;
};

// One shadow object per level under a building; the current level's is shown.
class BuildingShadow final : public engine::Behaviour {
public:
    std::vector<engine::GameObject*> shadows;
    void ShowShadow(int shadowId);
};

// An information box with a picture, a damage text and a bonus-damage text; shown where the scene says.
class BuildingInfoBox final : public engine::Behaviour {
public:
    engine::GameObject* image = nullptr;
    engine::WorldText* damageText = nullptr;
    engine::WorldText* damagePlusText = nullptr;
    engine::GameObject* box = nullptr;
    void SetDamageText();
};

}  // namespace game
