#pragma once
// What the bosses' special attacks create: the damaging objects (arrows, falling rocks, ice, the
// warlock's blast), the archer's volley, the golem's rock fall, the warlock's magic effects, the
// tree's heal area, and the bar over every boss.
//
// Each of these is either a copy made at run time that removes itself (a flying arrow or rock) or
// a child of its boss, shown and hidden by it. Whatever they keep of other objects (the wall and the
// emperor last hit aside, which never leave the level) they keep by weak handles.
#include <memory>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Template.hpp"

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

class EmperorController;
class EnemyController;
class ObjectHealth;

class BossDamageObject2 final : public engine::Behaviour {
public:
    engine::Rigidbody* rb = nullptr;  // may be absent (a child area)
    float damage = 10;
    bool isRock = false;
    bool isIce = false;
    engine::Animator* anim = nullptr;
    engine::AudioSource* aud1 = nullptr;
    engine::SpriteRenderer* sr = nullptr;
    std::vector<const engine::AudioClip*> sounds;  // 0: appearing / ground impact; 1: a rock's start
    engine::ParticleSystem* particle = nullptr;    // the trail
    EmperorController* emperor = nullptr;
    ObjectHealth* objHealth = nullptr;
    bool flip = false;
    int flipCnt = 0;
    bool notDestoyOnStart = false;
    // The level's ground line: a falling object that comes down to it lands as on a "ground" box.
    float groundY = -1e9f;

    void OnCreate() override;
    void OnStart() override;
    void OnFixedStep() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void PlayAppearSound();
    void HitTrue();
    void HitGround();
    void Destroy();
    void DestroyWithDelay();
    ENGINE_CALLS()

private:
    void Turn();
    void Stop(engine::GameObject* stickTo);
    bool m_landed = false;
};

// The archer's volley: three arrows falling on a spot in front of it.
class TrippleArrow final : public engine::Behaviour {
public:
    engine::GameObject* transfrom = nullptr;  // not read
    std::shared_ptr<engine::Template> tArrow;

    void SetXPositionAndEnable(float x);
    ENGINE_CALLS()
};

// The golem's rock fall: `count` rocks every 20 s anywhere along the village.
class SnowRocksController final : public engine::Behaviour {
public:
    engine::GameObject* transfrom = nullptr;  // not read
    std::shared_ptr<engine::Template> tArrow;
    int count = 3;

    void StartSnowRocksFalling();
    void SetXPositionAndEnable(float x);
    ENGINE_CALLS()
};

// One of the warlock's magic effects ("MagicNum" 1: the blast, 3: the strike on a target).
class WarlockMagics final : public engine::Behaviour {
public:
    engine::Animator* anim2 = nullptr;
    engine::AudioSource* aud2 = nullptr;
    std::vector<const engine::AudioClip*> magicSounds;  // at least two

    void OnCreate() override;
    void CastMagic(int magicId, float posX1);
    void ReturnMagicState();
    ENGINE_CALLS()
};

// The tree's heal area: heals every living enemy listed, the tree itself always among them.
class HealAreaController final : public engine::Behaviour {
public:
    std::vector<engine::Handle<EnemyController>> enemiesInRange;
    engine::CircleCollider* cColl = nullptr;
    float healRadius = 6.5f;
    engine::Handle<EnemyController> tempEnemy;
    float healPoints = 40;

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void HealEnemiesInRange();
    bool Lists(const EnemyController* e) const;
    ENGINE_CALLS()
};

// A marker with no behaviour; nothing looks for it.
class FireFloorEnemy final : public engine::Behaviour {
public:
    ENGINE_CALLS()
};

// The bar over a boss: its fill follows the boss's health, it stays upright when the boss turns
// and goes with the boss's death.
class BossHealthBar final : public engine::Behaviour {
public:
    engine::GameObject* holder = nullptr;  // the child with the trough and the fill, hidden while dead
    engine::GameObject* fill = nullptr;    // its child whose x scale is the share of health left
    float fullScale = 1;

    void OnCreate() override;
    void OnUpdate() override;
    ENGINE_CALLS()

private:
    EnemyController* m_boss = nullptr;  // the parent; lives as long as this child
};

}  // namespace game
