#pragma once
// The hero: walks the village strip under the Move axis (forces in the fixed step, a top speed),
// and handles the commands that are his own: calling units, training the unit at hand, the three
// powers, fast forward, the encyclopedia and the pause menu. Buildings and the spear read his
// action set and his input lock.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/hero/PlayerControls.hpp"
#include "game/level/UnitRegistry.hpp"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class Building;
class EaglesController;
class GAMEController;
class Soldier;

class PlayerControl final : public engine::Behaviour {
public:
    static constexpr float VILLAGE_MIDDLE = 72;
    // The error line when a power key is refused: after the power's name while it is locked; the
    // other while the countdown runs.
    static constexpr const char* POWER_LOCKED = " is locked: win it on the fortune wheel";
    static constexpr const char* POWER_BETWEEN_WAVES = "Powers answer only while a wave is on";

    std::unique_ptr<PlayerControls> pControls;
    GAMEController* gamecontroller = nullptr;
    bool facingRight = true;
    float moveForce = 100;
    float moveForem = 100;
    float mSpeed = 3.45f;
    float maxSpeed = 3.45f;
    float baseSpeed = 3.45f;
    int trainCost = 2;
    float h = 0;
    bool moving = false;
    bool paused = false;
    bool inSoldierRange = false;
    std::vector<engine::Handle<Soldier>> collSoldiers;  // at most one: the training candidate
    int soldAction = 0;
    engine::GameObject* dustObj = nullptr;
    engine::Handle<EaglesController> eagles;  // the eagles power (scene), weakly held
    engine::Animator* anim = nullptr;
    engine::AudioSource* aud1 = nullptr;
    std::vector<const engine::AudioClip*> sounds;  // [0] cast, [1] spear throw, [2] call infantry, [3] call archer
    engine::Rigidbody* rb = nullptr;
    // The walkable strip (scene values): the hero stands still at either end, however long he pushes.
    float walkMinX = -1e6f, walkMaxX = 1e6f;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFixedStep() override;
    void OnUpdate() override;
    void OnAfterUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void Flip();
    void SetMaxSpeed();
    void SetMaxSpeedZero();
    void SetMaxSpeedZero2();
    void SetMaxSpeed2();
    void SetPlayerBonuses();
    void ReturnBehaviour();
    void PlayThrowSpearSound();
    void HideDust();
    void PauseGame();
    void FastForward();
    void CallArrowRainDelay();
    void CallVikingDelay();
    void CallEaglesDelay();
    // The unit calls return whether a unit was sent; with no units registered they find none.
    bool ReturnSector0Soldier();
    bool ReturnSector0Archer();
    bool ReturnOpositeSectorSoldier(int sector);
    bool ReturnOpositeSectorArcher(int sector);

    // Buildings report the hero entering and leaving their boxes; of those he stands in, the one whose
    // middle is nearest serves him (ties keep the one already serving). Null when he is at none.
    void EnterBuilding(Building& building);
    void LeaveBuilding(Building& building);
    Building* AtBuilding() const { return m_atBuilding.Get(); }

    static int SectorOf(float x) { return x < VILLAGE_MIDDLE ? 1 : 2; }
    ENGINE_CALLS()

private:
    void SetAnimBool(const char* name, bool value);
    void PlaySound(int index);
    void CastPower(const char* delayedCall);
    void RefusePower(int level, const std::string& power);
    int WaveId() const;
    void CallAnyDefender(const UnitRegistry<Soldier>& list, bool archersOnly);
    void TrainCandidate();
    void KeepOnStrip();
    void ChooseBuilding();
    bool TouchingBox(Soldier& unit) const;
    bool PanelShown(engine::GameObject* panel) const { return panel && panel->ActiveInHierarchy(); }
    engine::Subscription m_detached;
    std::vector<engine::Handle<Building>> m_buildingsIn;  // whose boxes he stands in
    engine::Handle<Building> m_atBuilding;
    // The unit that replaced the one trained last. It appears under the hero, so its box meets his
    // at once; it becomes a candidate only after he has left it and come back (one training a stay).
    engine::Handle<Soldier> m_trainedHere;
    int m_trainedSteps = 0;  // fixed steps since that training: contacts are known after the first
};

}  // namespace game
