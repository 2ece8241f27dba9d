#pragma once
// Every enemy: walks to the middle of the village, fights what its reach circle meets first (a
// soldier, the dog, a wall, the emperor), suffers the floors, takes arrows, spears and blows, dies
// once, tells the wave and drops a coin. Everything it is comes from its template; only the
// difficulty scales it, once, at creation.
//
// Two colliders: the reach circle on the enemy's own object (untagged, shrunk to 0 between fights)
// and the tagged body box on a child (EnemyBody), through which units find the enemy and projectiles,
// the arrow rain and the floors reach it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Template.hpp"
#include "game/level/KillCounts.hpp"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class CircleCollider;
class Collider;
class ParticleSystem;
class Rigidbody;
class SpriteRenderer;
}  // namespace engine

namespace game {

class DogController;
class EmperorController;
class GAMEController;
class ObjectHealth;
class Soldier;
class WaveController;

// The tags of an enemy's body box, as units, towers, the dog and the kid archers look for them.
inline bool IsEnemyTag(const std::string& tag) { return tag == "Enemy" || tag == "ArcherEnemy"; }

class EnemyController : public engine::Behaviour {
public:
    static constexpr float EMPEROR_X = 71.71f;

    int typeId = 1;
    float health = 20;
    float maxHealth = 20;
    float damage = 2;
    float speed = 1;
    float mspeed = 1;
    float fireRate = 2;
    float level = 1;
    int goldGain = 50;
    double lastShot = 0;
    int hit = 0;  // 0 walking, 1 wall, 2 soldier, 3 emperor, 4 dog
    engine::Rigidbody* rb = nullptr;
    engine::Animator* anim = nullptr;
    ObjectHealth* objHealth = nullptr;
    engine::SpriteRenderer* sp = nullptr;
    WaveController* waveC = nullptr;
    engine::Handle<Soldier> fightSoldier;
    engine::Handle<DogController> fightDog;
    EmperorController* emperor = nullptr;
    bool flipLeft = false;
    float range = 0.6f;
    float hitRate = 0.3f;
    bool poisoned = false, onfire = false, freezed = false;
    float timer = 0;
    int randomRainDamage = 0;
    engine::CircleCollider* mCollider = nullptr;
    std::shared_ptr<engine::Template> coin;
    engine::Vec3 emperorPos;
    GAMEController* gameController = nullptr;
    engine::AudioSource* aud = nullptr;
    std::vector<const engine::AudioClip*> fightSounds, victorySounds, dieSounds, hurtSounds;
    engine::ParticleSystem* greenBlood = nullptr;
    float YPos = 0.7f;
    engine::Vec2 empPos;

    void OnCreate() override;
    void OnStart() override;
    void OnFixedStep() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // Contacts of the body box, handed on by EnemyBody.
    virtual void BodyEnter(engine::Collider& other);
    virtual void BodyExit(engine::Collider& other);

    // Dies: the die sound, the death animation, removal 1.3 s later and the wave told. Only the
    // first call does anything, whoever makes it (a blow, the dog, a power), so the wave counts
    // each enemy off once.
    virtual void KillEnemy();
    // The same, with the kingdom's tally crediting `source` (the dog's killing bite goes straight here).
    void KillEnemyBy(KillSource source);
    virtual void TakeDamage(float dmg);
    virtual void TakeDamage(float dmg, bool isSpear);
    // A blow from a known source: should it kill, the kingdom's tally credits that source.
    void TakeDamage(float dmg, KillSource source);
    void HealEnemy(float healHP);
    void FlipControl(float x);
    void Hitted(float admg);
    void ReturnColor2();
    void ColorOrange();
    void ColorBlue();
    void ColorGreen();
    void ReturnColor();
    void RemoveArrows();
    void DropCoin();
    void MakeDamage();
    void CheckAndAttack();
    void CheckAndAttack2();
    void MakeDamageEmperor();
    void Victory();
    void StopHit();
    void StopHitting();
    void RestoreRange();
    void RemoveEnemy();
    bool Alive() const { return health > 0; }
    ENGINE_CALLS()

protected:
    void SetAnim(const char* name, bool value);
    void PlayRandom(const std::vector<const engine::AudioClip*>& clips);
    void EndFight(double restoreDelay);
    void ArrowHit(engine::Collider& arrowCollider);
    void SetTint(engine::Color c);
    // Takes the blow off `health`. True when it is the killing one: the enemy then stands still,
    // deals no more damage and bleeds `bloodBurst` particles; a dead enemy takes nothing (false).
    bool Wound(float dmg, int bloodBurst);

    bool m_killed = false;
    KillSource m_blow = KillSource::Other;  // the source of the blow being taken, while it is taken
};

}  // namespace game
