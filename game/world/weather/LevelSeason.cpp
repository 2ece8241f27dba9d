/*
 * Answers with fixed words for the season and the weather, and falls back to summer and none when
 * nothing is found.
 */
#include "game/world/weather/LevelSeason.hpp"

#include "game/level/GAMEController.hpp"
#include "game/world/weather/RainController.hpp"
#include "game/world/weather/SnowController.hpp"

namespace game {

const char* SeasonName(engine::Scene& scene) {
    const LevelSeason* season = scene.FindObjectOfType<LevelSeason>();
    return season && season->winter ? "winter" : "summer";
}

const char* WeatherName(const GAMEController& gc) {
    // Rain is asked first, so it wins if both are falling.
    if (const RainController* rain = gc.rain.Get(); rain && rain->Raining()) return "rain";
    if (const SnowController* snow = gc.snow2.Get(); snow && snow->Snowing()) return "snow";
    return "none";
}

}  // namespace game
