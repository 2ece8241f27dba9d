#pragma once
// What the ten bosses share: they walk and meet targets like any enemy, but bring their weather,
// choose between two attacks of fixed damage (three chances in ten for the heavy one), react to the
// floors without tints, keep a killing blow back for their blow delay and, when they die, end their
// weather and tell the wave once.
//
// The fight flag (the animation parameter that holds the fight) is "hit" for most bosses; the tree
// fights with "attack1" and the necromancer has none. The ranged bosses (archer, warlock) keep the
// height they were spawned at and end their fights through the short and long endings.
#include <vector>

#include "game/enemies/EnemyController.hpp"

namespace game {

enum class BossWeather { Rain, HeavySnow };

// The boss table: what differs from boss to boss in the shared behaviour.
struct BossProfile {
    const char* name;      // the class name, as the state report shows it
    BossWeather weather;
    float hitRate;         // set before the first update; < 0 keeps the template's
    float normalDamage;    // "attack1", 7 in 10
    float heavyDamage;     // "attack2", 3 in 10
    bool arrowSlows;       // an arrow hit slows it (Hitted) after the hurt sound
    int rainLow;           // arrow-rain damage is a whole number in [a + rainLow, a + rainLow + 4)
    bool ranged;           // archer and warlock
    const char* fightFlag;  // "hit", "attack1" or nullptr
};

class BossController : public EnemyController {
public:
    int randomAttack = 0;  // the last attack roll, 1 to 10
    double lastSh = 0;     // game time of the last poison or fire tick
    float range1 = 0;      // the ranged bosses' trigger radius, used instead of `range`
    // Seconds from death to the removal of the boss, as long as its death animation lasts.
    float removeAfter = 2.5f;
    const engine::AudioClip* arrivalSound = nullptr;  // the sting as it comes on

    void OnCreate() override;
    void OnStart() override;
    void OnFixedStep() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void BodyEnter(engine::Collider& other) override;
    void BodyExit(engine::Collider& other) override;
    void KillEnemy() override;
    void TakeDamage(float dmg) override;
    using EnemyController::TakeDamage;

    virtual void PerformAttack();
    void MakeDamage();
    void CheckAndAttack();
    void CheckAndAttack2();
    void CheckAndAttackDog();
    void CheckAndAttackEmperor();
    void Victory();
    void StopHit();
    void StopHitting();
    virtual void RestoreRange();
    void ReturnColor2();
    void RemoveArrows();
    void RemoveBoss();
    void EndFlinch();
    // The hurt sound an arrow hit picks among `count` clips: any but the last (a single clip: it).
    int HurtClip(int count);

    virtual const BossProfile& Profile() const = 0;
    // The lives a boss has left (the warlock rises once); the state report shows it.
    virtual int Lives() const { return health > 0 ? 1 : 0; }
    bool Dead() const { return m_killed; }
    ENGINE_CALLS()

protected:
    float TriggerRadius() const { return Profile().ranged ? range1 : range; }
    void SetRadius(float r);
    void SetFightFlag(bool value);
    void Engage(int target);
    void StartWeather();
    void StopWeather();
    // The common steps of a death: weather, zeroing, die sound, the death animation. The caller
    // tells the wave.
    void DieSteps();
    void TellWave();
    void StickArrow(engine::Collider& arrowCollider);
    virtual void ArrowHits(engine::Collider& arrowCollider);
    engine::Handle<engine::Collider> colArrow;  // the arrow that hit last (archer and warlock)

private:
    bool m_told = false;
};

// The seven melee bosses.
class BossWarriorController final : public BossController {
public:
    const BossProfile& Profile() const override;
    ENGINE_CALLS()
};
class BossBanditController final : public BossController {
public:
    const BossProfile& Profile() const override;
    ENGINE_CALLS()
};
class BossCyclopController final : public BossController {
public:
    const BossProfile& Profile() const override;
    ENGINE_CALLS()
};
class BossDeathKnightController final : public BossController {
public:
    const BossProfile& Profile() const override;
    ENGINE_CALLS()
};

class BossDamageObject2;
class SnowRocksController;
class HealAreaController;

class BossGolemController final : public BossController {
public:
    engine::Handle<BossDamageObject2> ice;           // shown for 1 s with the heavy attack
    engine::Handle<SnowRocksController> snowRocksCont;
    engine::Handle<engine::GameObject> snowEffect1;  // the attack's snow flash

    void OnCreate() override;
    void PerformAttack() override;
    void StartSnowRocks();
    void HideIce();
    void ShowFireEffect();
    void HideFireEffect();
    const BossProfile& Profile() const override;
    ENGINE_CALLS()
};

class BossMinotaurController final : public BossController {
public:
    engine::Handle<engine::GameObject> fireEffect;  // the attack's fire flash

    void ShowFireEffect();
    void HideFireEffect();
    const BossProfile& Profile() const override;
    ENGINE_CALLS()
};

class BossTreeController final : public BossController {
public:
    float healTime = 7;  // seconds between heals
    engine::Handle<HealAreaController> healArea;
    engine::ParticleSystem* healParticle = nullptr;  // on a child of the tree
    const engine::AudioClip* magicSound = nullptr;
    engine::Handle<engine::GameObject> fireEffect;

    void OnStart() override;
    virtual void StartTree();
    void PerformAttack() override {}  // the tree always fights with its template damage
    void Heal();
    void HealMagic();
    void ShowFireEffect();
    void HideFireEffect();
    const BossProfile& Profile() const override;
    ENGINE_CALLS()
};

// The two ranged bosses: their shots are scheduled by ShootArrow (attackType 1: the normal attack).
class BossRangedController : public BossController {
public:
    void ShootArrow(int attackType);
    void RestoreRange() override;
    virtual void CreateArrowAndShoot() = 0;
    virtual void CreateArrowAndShoot2() = 0;
    void ArrowCollide();
    ENGINE_CALLS()

protected:
    virtual double StraightDelay() const = 0;
    virtual double ArchedDelay() const = 0;
    virtual bool DogAlive() const;
    void EndShort();
    void EndLong();
    void ArrowHits(engine::Collider& arrowCollider) override;
};

class TrippleArrow;
class WarlockMagics;

class BossArcherController final : public BossRangedController {
public:
    engine::Handle<engine::GameObject> arrowObj;     // marks the launch point
    std::shared_ptr<engine::Template> arrow;         // one arrow (a BossDamageObject2)
    engine::Handle<TrippleArrow> trippleArrowObj;

    void OnCreate() override;
    void CreateArrowAndShoot() override;
    void CreateArrowAndShoot2() override;
    const BossProfile& Profile() const override;
    ENGINE_CALLS()

protected:
    double StraightDelay() const override { return 1.05; }
    double ArchedDelay() const override { return 1.2; }
};

class BossWarlockController final : public BossRangedController {
public:
    std::vector<engine::Handle<WarlockMagics>> magics;  // at least three
    bool revived = false;
    engine::Handle<BossDamageObject2> bossMagicDamage;  // the blast around the warlock
    engine::Handle<engine::GameObject> box;             // its hit box, hidden while it lies dead
    float riseLife = 0;  // the life the rising animation gives (GainLife's argument)

    void KillEnemy() override;
    void CreateArrowAndShoot() override;
    void CreateArrowAndShoot2() override;
    void HideDamageMagicObj();
    void ReviveBoss();
    void GainLife(float lifeGain);
    int Lives() const override;
    const BossProfile& Profile() const override;
    ENGINE_CALLS()

protected:
    double StraightDelay() const override { return 0.55; }
    double ArchedDelay() const override { return 1.1; }
    bool DogAlive() const override;
};

class BossNecromancerController final : public BossController {
public:
    engine::Handle<engine::GameObject> summonMagic;  // the summoning effect
    std::vector<std::shared_ptr<engine::Template>> summonEnemies;  // two enemy templates
    std::vector<engine::Handle<engine::Collider>> colliders;       // what touches the boss now
    float magicDelay = 12.4f;  // seconds until the next summoning

    void OnStart() override;
    virtual void StartCasting();
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void PerformAttack() override;
    void SummonEnemy1();
    void SummonEnemy2();
    void HideMagic();
    void CheckIfHasCollision();
    const BossProfile& Profile() const override;
    ENGINE_CALLS()

private:
    void Summon(int which, const char* flag);
    void Hold(engine::Collider& other);
};

}  // namespace game
