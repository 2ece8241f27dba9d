#pragma once
// The base of every fighting unit of the kingdom (foot soldiers, the summoned warrior, archers,
// ballistas, gladiators): statistics, movement along the village's one axis by `action`, the post
// and sector it guards, facing, and an orderly death. The fight belongs to each subclass.
#include "engine/core/Engine.hpp"

namespace engine {
class Animator;
class Rigidbody;
class SpriteRenderer;
}  // namespace engine

namespace game {

class GAMEController;

class Soldier : public engine::Behaviour {
public:
    static constexpr float MIDDLE_X = 72;

    int typeId = 1;  // 1 foot soldier, 2 archer, 7 gladiator
    float health = 20;
    float defense = 5;
    float maxHealth = 20;
    float damage = 2;
    float speed = 1;
    float rSpeed = 1;
    float fireRate = 2;
    int level = 1;
    float baseHealth = 20;
    float baseDefense = 5;
    float baseDamage = 2;
    engine::SpriteRenderer* spr = nullptr;
    engine::Vec3 destination;  // x = 0: none set yet
    engine::Vec3 newPosition;
    engine::Vec2 localScale{1, 1};
    bool flipLeft = false;
    engine::Rigidbody* rb = nullptr;
    engine::Animator* anim = nullptr;
    bool hit = false;
    bool moving = true;
    int action = 0;  // 0 wandering, 1 walking to a post, 2 guarding, 3 fighting
    int sector = 0;
    int balistaPos = 0;

    void OnFixedStep() override;
    // A unit removed while still listed (nobody took it off when it ended) leaves its registries
    // here, with a warning.
    void OnRemove() override;

    virtual void CallSoldier(engine::Vec3 defPos);
    virtual void Attacking() {}
    virtual void TakeDamage(float damage);
    virtual void TakeDamage2(float damage);
    virtual void ReturnColor() {}
    virtual void Highlight() {}
    virtual void MakeDamage() {}
    virtual void GetTypeId() {}
    virtual void RotateWheels() {}
    virtual void StopRotateWheels() {}
    virtual void Hitted(float /*damage*/) {}
    virtual void Hitted2(float /*damage*/) {}
    virtual void SetBalistaPos(int /*pos*/) {}
    virtual void Freeze() {}
    virtual void UnFreeze() {}
    // Whether the hero may train this unit now: the upgrade marker and the Train action both ask.
    virtual bool CanBeUpgraded() const { return false; }

    void ResetDestionation();
    void GoToDestionation2(float destX);
    void FlipControl(float x);
    void KillSoldier();
    void SetDefendingPosition(float posX);
    void SetPreviousAction(int act);
    void SetPreviousSpeed();
    void RemoveSoldier();

    // Where a post called to `x` ends: out of the wall footprints, on the middle's side.
    static float PostOutsideWalls(float x, engine::Random& random);
    ENGINE_CALLS()

protected:
    // The shared death: statistics to 0, off the registries, children hidden, removal 1.3 s later.
    virtual void Die();
    void SetAnimBool(const char* name, bool value);
    void BeginWalking();  // before the first update: wander unless guarding
    // Off every registry of the level controller that listed it; true if it was listed.
    bool LeaveRegistries();

private:
    friend class GAMEController;
    engine::Handle<GAMEController> m_listedBy;  // set when a registry of the level controller lists the unit
};

}  // namespace game
