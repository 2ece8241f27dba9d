#pragma once
// The kingdom's ranged unit: archers of the archery range (levels 1 and 2) and the ballista of the
// ballista factory (level 3), which rolls to one of two fixed posts and shoots piercing bolts. The
// first enemy its range meets becomes its target; the shooting animation draws and looses at it.
#include <memory>
#include <vector>

#include "game/allies/ArrowTemplate.hpp"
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

class ArcherController : public Soldier {
public:
    static constexpr float LEFT_POST_X = 38.1f;  // the ballistas' posts (balistaPos 1 and 2)
    static constexpr float RIGHT_POST_X = 95.5f;

    GAMEController* gameController = nullptr;
    engine::GameObject* arrowObj = nullptr;  // the launch point, a child
    std::shared_ptr<ArrowTemplate> arrow;    // made this unit's own at creation; damage = `damage`
    float range = 6;
    engine::CircleCollider* mCollider = nullptr;
    engine::Handle<EnemyController> fightEnemy;
    engine::AudioSource* audio = nullptr;
    engine::AudioSource* aud2 = nullptr;  // the ballista's rolling, a loop
    std::vector<const engine::AudioClip*> callSounds, dieSounds, fightSounds, hurtSounds;
    const engine::AudioClip* shootArrow = nullptr;
    int arrowSpeed = 10;
    engine::SpriteRenderer* sp = nullptr;
    engine::GameObject* wheel1 = nullptr;
    engine::GameObject* wheel2 = nullptr;
    engine::GameObject* wheel1T = nullptr;  // taken before the first update (ballista only)
    engine::GameObject* wheel2T = nullptr;
    bool isUpgraded = false;
    engine::GameObject* upgradeArrow = nullptr;

    void OnCreate() override;
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void CallSoldier(engine::Vec3 defPos) override;
    void Attacking() override;
    void TakeDamage(float damage) override;
    void TakeDamage2(float damage) override;
    void ReturnColor() override;
    void Highlight() override;
    void GetTypeId() override { typeId = 2; }
    void RotateWheels() override;
    void StopRotateWheels() override;
    void Hitted(float damage) override;
    void Hitted2(float damage) override;
    void Freeze() override;
    void UnFreeze() override;
    // Only a level-1 archer, and only with the archery range at level 3.
    bool CanBeUpgraded() const override;

    void SetSoldierBonuses();
    void SetBonusHP(float m);
    void SetBonusDefense(float m);
    void SetBonusAttack(float m);
    void GoToDestionation(float x);
    void ShootArrow();           // called by the shooting animation as the string is drawn
    void CreateArrowAndShoot();  // 0.29 s later: the release
    void RestoreRange();
    void ReturnAnim();
    void RemoveArrows();
    void DieSound();
    void PlayRotateSound();
    void PlayBalistaReload();  // called by the ballista's shooting animation
    bool IsBallista() const { return level == 3; }
    float PostX() const { return balistaPos == 2 ? RIGHT_POST_X : LEFT_POST_X; }
    ENGINE_CALLS()

protected:
    void Die() override;

private:
    void PlayRandom(const std::vector<const engine::AudioClip*>& clips, bool skipLast = false);
};

}  // namespace game
