#pragma once
// A villager: an unarmed inhabitant born in a house. It wanders near its house, walks to the
// barracks or the archery range when the hero pays for a unit there (and on arrival turns into that
// unit), and between waves walks to a damaged wall of its side and mends it, one hammer stroke at a
// time. Villagers have no hit points; nothing attacks them.
//
// The level controller lists the free villagers (AddVillager / RemoveVillager); a villager on a
// training errand has already left that list. Walls live as long as the level, so the health
// component of the wall being repaired is kept as a plain pointer.
#include "engine/core/Engine.hpp"

namespace engine {
class Animator;
class Rigidbody;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ArcheryController;
class BarracksController;
class GAMEController;
class ObjectHealth;
class WallController;

class FarmerController final : public engine::Behaviour {
public:
    static constexpr float ERRAND_SPEED = 2.4f;  // errands go this many times faster than wandering
    static constexpr float BORN_Y = 0.76f;       // height at which a house puts a new villager
    static constexpr float WALK_Y = 0.75f;       // height of every walking target
    static constexpr float WANDER_RANGE = 7;     // wandering stays this close to the house's x

    // Errands, the values of goTrain (saved with the villager).
    static constexpr int WANDERING = 0, TO_BARRACKS = 1, TO_ARCHERY = 2, TO_WALL = 3, REPAIRING = 4;

    int typeId = 1;
    float speed = 1;  // wandering speed, world units a second
    bool moving = true;
    engine::Rigidbody* rb = nullptr;
    engine::Animator* anim = nullptr;  // parameter "repair"; its playback speed
    engine::SpriteRenderer* sp = nullptr;
    engine::Vec3 destination;    // the current wandering target
    engine::Vec3 housePosition;  // where the house put the villager
    engine::Vec2 localScale{1, 1};
    engine::Vec3 baracksPos, archerysPos, wallVector;
    ObjectHealth* objHealth = nullptr;  // the wall being (or last) repaired; null when none yet
    bool flipLeft = false;
    int goTrain = WANDERING;
    bool repairing = false;
    BarracksController* barracks = nullptr;  // the scene's single one, found at creation
    ArcheryController* archery = nullptr;
    GAMEController* gameController = nullptr;
    int fromHouse = 0;  // 1 to 3: a house on the left, 4 and above: on the right
    float randomNum = 0;  // side factor of the repair spot, drawn at every turn

    void OnCreate() override;
    void OnFixedStep() override;
    void OnRemove() override;

    // A training building has taken this villager from the free list and sends it to `barrackPos`;
    // on arrival the villager is removed and the building's TrainSoldier / TrainArcher is called.
    void GoTrainSoldier(engine::Vec3 barrackPos);
    void GoTrainArcher(engine::Vec3 archeryPos);
    // Walks to `wall` and repairs it. Ignored for a null wall and on a training errand.
    void GoRepairWall(WallController* wall);
    // One hammer stroke, called by the repair animation.
    void Repair();
    // Ends a repair errand and goes back to wandering; a training errand goes on.
    void StopRepearing();
    void FlipControl(float x);
    void ResetDestionation();

    bool OnTrainingErrand() const { return goTrain == TO_BARRACKS || goTrain == TO_ARCHERY; }
    ENGINE_CALLS()

private:
    void SetRepairAnim(bool on);
    void StartErrand(int errand, engine::Vec3 target, engine::Vec3& store);
    // One step towards `target`; true once the villager's x is the target's.
    bool StepTowards(engine::Vec3 target, float unitsPerSecond);
    void Arrive();
};

}  // namespace game
