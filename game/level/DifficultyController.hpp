#pragma once
// Carries the difficulty chosen on the save-slot screen across the scene change into the level.
#include "engine/core/Engine.hpp"

namespace game {

class DifficultyController final : public engine::Behaviour {
public:
    int difficulty = 0;  // 0 = none chosen; 1, 2 or 3

    void OnCreate() override { GetScene().KeepAcrossScenes(Object()); }
    void SetDifficulty(int diff) { difficulty = diff; }
    int GetDifficulty() const { return difficulty; }

    // Enemy health and damage factors of a difficulty, applied once when an enemy is created.
    static float HealthFactor(int difficulty);
    static float DamageFactor(int difficulty);
};

}  // namespace game
