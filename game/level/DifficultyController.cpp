/*
 * Turns a difficulty into enemy factors: any value outside 1 to 3 gives 1.0, and only 3 raises
 * damage.
 */
#include "game/level/DifficultyController.hpp"

namespace game {

float DifficultyController::HealthFactor(int difficulty) {
    switch (difficulty) {
        case 1: return 0.9f;
        case 2: return 1.03f;
        case 3: return 1.05f;
        default: return 1.0f;
    }
}

float DifficultyController::DamageFactor(int difficulty) { return difficulty == 3 ? 1.04f : 1.0f; }

}  // namespace game
