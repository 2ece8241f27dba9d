#pragma once
// The bot's eyes: fill a BotView from the running scene with what the screen shows.
#include "engine/core/Engine.hpp"
#include "game/bot/BotView.hpp"

namespace game {
class GAMEController;
class WheelController;
}  // namespace game

namespace game::bot {

// What the eyes keep between looks: the level's controller and wheel, found once a scene (finding
// them means going through every behaviour of the scene).
struct EyeCache {
    const engine::Scene* scene = nullptr;
    engine::Handle<GAMEController> level;
    engine::Handle<WheelController> wheel;
};

// `full` false looks only at the hero and the panels (cheap, every frame); true also reads the
// strip: buildings, figures and coins.
BotView LookAt(engine::Engine& engine, bool full = true);
BotView LookAt(engine::Engine& engine, bool full, EyeCache& cache);

}  // namespace game::bot
