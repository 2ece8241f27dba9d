#pragma once
// Which season the level scene is dressed for, and what weather the player sees now.
#include "engine/core/Engine.hpp"

namespace game {

class GAMEController;

class LevelSeason final : public engine::Behaviour {
public:
    bool winter = false;
};

// "winter" or "summer" (a scene without a season is summer).
const char* SeasonName(engine::Scene& scene);
// "rain", "snow" or "none": the level controller's storm or snowfall while it is falling.
const char* WeatherName(const GAMEController& gc);

}  // namespace game
