#pragma once
// The arena's fighter. Nobody posts a gladiator: it marches to one of the village's two outer ends,
// beyond the outermost walls, fights every enemy it meets on the way and there like a foot soldier,
// and after each fight marches on to the same end.
#include "game/allies/InfantryController.hpp"

namespace game {

class GladiatorController final : public InfantryController {
public:
    // The two ends, beyond the outer walls: a new point is drawn from these for every march.
    static constexpr float LEFT_END_MIN = -47.0f, LEFT_END_MAX = -46.0f;
    static constexpr float RIGHT_END_MIN = 181.5f, RIGHT_END_MAX = 182.5f;
    static constexpr double FREEZE_TIME = 4.0;  // seconds an ice blast holds it

    int directionNum = 0;                // 1 the left end, 2 the right end; drawn before its first update
    engine::GameObject* box = nullptr;   // its children are hidden when it dies

    void OnCreate() override;
    void OnStart() override;

    void TakeDamage(float damage) override;
    // A thrown rock: as for every other soldier, the rock goes through armour.
    void TakeDamage2(float damage) override;
    void ReturnColor() override {}
    void Highlight() override {}
    void GetTypeId() override { typeId = 7; }
    void Hitted(float damage) override;
    void Hitted2(float damage) override;
    // An ice blast: it stands frozen (no step, no blow) for FREEZE_TIME, then goes on.
    void Freeze() override;
    void UnFreeze() override;
    bool CanBeUpgraded() const override { return false; }

    void GoToDestionation1();
    void GoToDestionation2();
    void RestoreRange();
    void OnFixedStep() override;
    ENGINE_CALLS()

protected:
    void Die() override;

public:
    bool Frozen() const { return m_frozen; }

private:
    void March();
    bool m_frozen = false;
};

}  // namespace game
