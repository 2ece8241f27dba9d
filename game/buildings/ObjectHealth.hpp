#pragma once
// A wall's hit points and health bar (a child object of the wall; its x scale shows the hit points).
// Enemies strike it with SetHealth, villagers repair it with SetRepair.
#include "engine/core/Engine.hpp"

namespace game {

class WallController;

class ObjectHealth final : public engine::Behaviour {
public:
    static constexpr float FULL_BAR = 0.45f;

    engine::GameObject* parent = nullptr;  // the wall object
    WallController* wc = nullptr;
    float health = 0;
    float scaleX = FULL_BAR;
    float ind = 0;  // bar scale per hit point
    float repairSp = 1;
    int repearVillagersCnt = 0;
    int wallDamageLevel = 0;  // 0 intact, 1 light, 2 heavy, 3 fallen

    void OnCreate() override;
    void OnStart() override;

    bool SetHealth(float damage);  // true while the wall still stands after the hit
    bool SetRepair();              // one stroke; false when already full
    bool SetRepair(int timeLeft);  // the skipped rest of the countdown; false when already full
    bool isWallDamaged() const;

private:
    void SetBar();
    void ShowStage(int stage, float damage);
    bool m_repairScaled = false;
};

}  // namespace game
