// The level controller's weather hooks, called by the bosses as they arrive and die. Each level has
// one kind of storm: the summer level a thunderstorm, the winter level heavy snow; a boss that
// brings the other kind gets the level's own (snow in place of rain in winter, rain in place of
// snow in summer). A hook whose weather object is missing or gone does nothing.
#include "engine/audio/AudioSource.hpp"
#include "game/level/GAMEController.hpp"
#include "game/world/weather/RainController.hpp"
#include "game/world/weather/SnowController.hpp"

namespace game {

namespace {
constexpr engine::Color WIND_CALM{0.5f, 0.5f, 0.5f, 0.2f};
constexpr engine::Color WIND_SNOWSTORM{0.5f, 0.5f, 0.5f, 0.5f};
constexpr double RAIN_SOUND_DELAY = 6;
}  // namespace

void GAMEController::StartRain() {
    RainController* storm = rain.Get();
    if (!storm && snow2) {
        StartHeavySnow();  // winter: the rain boss's storm is a snowstorm
        return;
    }
    CallLater("StartRainSound", RAIN_SOUND_DELAY);
    if (globalSounds) globalSounds->Play();
    if (storm) storm->StartRain();
}

void GAMEController::StopRain() {
    CancelCall("StartRainSound");  // a storm over within 6 s brings no downpour after it
    if (RainController* storm = rain.Get()) {
        storm->StopRain();
    } else if (snow2) {
        StopHeavySnow();
    }
}

void GAMEController::StartHeavySnow() {
    if (!snow2 && rain) {
        StartRain();  // summer: the snow boss's storm is a thunderstorm
        return;
    }
    if (windMat) windMat->SetColor("_TintColor", WIND_SNOWSTORM);
    if (SnowController* snow = snow2.Get()) snow->StartSnow();
}

void GAMEController::StopHeavySnow() {
    if (!snow2 && rain) {
        StopRain();
        return;
    }
    if (windMat) windMat->SetColor("_TintColor", WIND_CALM);
    if (SnowController* snow = snow2.Get()) snow->StopSnow();
}

}  // namespace game
