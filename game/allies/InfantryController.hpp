#pragma once
// The kingdom's melee unit: the foot soldier of the barracks (levels 1 to 4) and the summoned
// warrior (level 5). It stops at the first enemy its range meets and fights until that one is dead.
#include <vector>

#include "game/allies/Soldier.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class CircleCollider;
class Collider;
}  // namespace engine

namespace game {

class EnemyController;
class GAMEController;

class InfantryController : public Soldier {
public:
    GAMEController* gameController = nullptr;
    engine::SpriteRenderer* sp = nullptr;
    float range = 0.7f;
    engine::Handle<EnemyController> fightEnemy;
    engine::CircleCollider* mCollider = nullptr;
    engine::AudioSource* aud = nullptr;
    std::vector<const engine::AudioClip*> callSounds, dieSounds, victorySounds, fightSounds, hurtSounds;
    const engine::AudioClip* appearSound = nullptr;
    float hitRate = 0.15f;
    float beforeAttack = 0;
    engine::GameObject* upgradeArrow = nullptr;

    void OnCreate() override;
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void CallSoldier(engine::Vec3 defPos) override;
    void Attacking() override;
    void TakeDamage(float damage) override;
    void TakeDamage2(float damage) override;
    void ReturnColor() override;
    void Highlight() override;
    void GetTypeId() override { typeId = 1; }
    void Hitted(float damage) override;
    void Hitted2(float damage) override;
    void Freeze() override;
    void UnFreeze() override;
    void MakeDamage() override;

    void SetSoldierBonuses();
    void SetBonusHP(float m);
    void SetBonusAttack(float m);
    void SetBonusDefense(float m);
    void CheckAndAttack();
    void Victory();
    void StopHit();
    void RestoreRange();
    void ReturnAnim();
    void RemoveArrows();
    void DieSound();
    void PlayAppearSound();
    void SetVikingCnt();
    // Foot soldiers below the barracks' level, or of level 3 with the barracks at 3; never the
    // summoned warrior.
    bool CanBeUpgraded() const override;
    ENGINE_CALLS()

private:
    void PlayRandom(const std::vector<const engine::AudioClip*>& clips, bool skipLast = false);
    bool m_vikingCounted = false;
};

}  // namespace game
