// The bosses with specials: the golem (ice and the rock fall), the tree (the heal), the two ranged
// bosses (the archer's arrows and volley, the warlock's magic and second life) and the necromancer,
// who fights only by summoning.
#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/Particles.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/allies/DogController.hpp"
#include "game/allies/Soldier.hpp"
#include "game/buildings/EmperorController.hpp"
#include "game/buildings/ObjectHealth.hpp"
#include "game/enemies/bosses/BossController.hpp"
#include "game/enemies/bosses/BossSpecials.hpp"
#include "game/level/GAMEController.hpp"
#include "game/waves/WaveController.hpp"
#include "game/world/RandomSound.hpp"

namespace game {

namespace {
void Show(const engine::Handle<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.Get()) g->SetActive(on);
}
}  // namespace

// --- Golem -------------------------------------------------------------------------------------

const engine::CallTable& BossGolemController::Calls() {
    static const auto table = engine::MakeCalls<BossGolemController>(
        BossController::Calls(), {
                                     {"StartSnowRocks", &BossGolemController::StartSnowRocks},
                                     {"HideIce", &BossGolemController::HideIce},
                                     {"ShowFireEffect", &BossGolemController::ShowFireEffect},
                                     {"HideFireEffect", &BossGolemController::HideFireEffect},
                                 });
    return table;
}

const BossProfile& BossGolemController::Profile() const {
    static const BossProfile p{"BossGolemController", BossWeather::HeavySnow, 0.35f, 50, 80, true, 3, false, "hit"};
    return p;
}

void BossGolemController::OnCreate() {
    BossController::OnCreate();
    if (!snowRocksCont.Get())
        if (auto* rocks = Object().GetInChildren<SnowRocksController>(true))
            snowRocksCont = rocks->Object().HandleOf(*rocks);
    const engine::Vec3 at = Object().Position();
    Object().SetPosition(engine::Vec3{at.x, YPos, at.z});
    CallRepeating("StartSnowRocks", 5, 20);
}

void BossGolemController::PerformAttack() {
    BossController::PerformAttack();
    if (!Alive() || !anim || !anim->GetBool("attack2")) return;
    if (BossDamageObject2* i = ice.Get()) {
        i->Object().SetActive(true);
        i->PlayAppearSound();
        CallLater("HideIce", 1.0);
    }
}

void BossGolemController::StartSnowRocks() {
    if (SnowRocksController* rocks = snowRocksCont.Get()) rocks->StartSnowRocksFalling();
}

void BossGolemController::HideIce() {
    if (BossDamageObject2* i = ice.Get()) i->Object().SetActive(false);
}

void BossGolemController::ShowFireEffect() {
    Show(snowEffect1, true);
    CallLater("HideFireEffect", 0.18);
}

void BossGolemController::HideFireEffect() { Show(snowEffect1, false); }

// --- Tree --------------------------------------------------------------------------------------

const engine::CallTable& BossTreeController::Calls() {
    static const auto table = engine::MakeCalls<BossTreeController>(
        BossController::Calls(), {
                                     {"Heal", &BossTreeController::Heal},
                                     {"HealMagic", &BossTreeController::HealMagic},
                                     {"ShowFireEffect", &BossTreeController::ShowFireEffect},
                                     {"HideFireEffect", &BossTreeController::HideFireEffect},
                                 });
    return table;
}

const BossProfile& BossTreeController::Profile() const {
    static const BossProfile p{"BossTreeController", BossWeather::HeavySnow, -1, 0, 0, true, 3, false, "attack1"};
    return p;
}

void BossTreeController::OnStart() { StartTree(); }

void BossTreeController::StartTree() {
    if (HealAreaController* area = healArea.Get()) area->Object().SetActive(true);
    CallLater("Heal", healTime);
    BossController::OnStart();
}

void BossTreeController::Heal() {
    if (!Alive()) return;
    speed = 0;
    SetAnim("attack2", true);
    CallLater("Heal", healTime);
}

void BossTreeController::HealMagic() {
    if (!Alive()) return;
    if (healParticle) {
        healParticle->Emit(40);
        healParticle->Play();
    }
    if (aud && magicSound) aud->PlayOneShot(magicSound);
    if (HealAreaController* area = healArea.Get()) area->HealEnemiesInRange();
    SetAnim("attack2", false);
    if (anim && !anim->GetBool("attack1")) SetAnim("moving", true);
    speed = mspeed;
}

void BossTreeController::ShowFireEffect() {
    Show(fireEffect, true);
    CallLater("HideFireEffect", 0.23);
}

void BossTreeController::HideFireEffect() { Show(fireEffect, false); }

// --- The ranged bosses -------------------------------------------------------------------------

const engine::CallTable& BossRangedController::Calls() {
    static const auto table = engine::MakeCalls<BossRangedController>(
        BossController::Calls(), {
                                     {"ShootArrow", &BossRangedController::ShootArrow},
                                     {"RestoreRange", &BossRangedController::RestoreRange},
                                     {"CreateArrowAndShoot", &BossRangedController::CreateArrowAndShoot},
                                     {"CreateArrowAndShoot2", &BossRangedController::CreateArrowAndShoot2},
                                     {"ArrowCollide", &BossRangedController::ArrowCollide},
                                 });
    return table;
}

bool BossRangedController::DogAlive() const {
    const DogController* d = fightDog.Get();
    return d && !d->dead;
}

bool BossWarlockController::DogAlive() const {
    const DogController* d = fightDog.Get();
    return d && d->health > 0;
}

void BossRangedController::ShootArrow(int attackType) {
    if (!Alive()) return;
    bool shoot = false;
    switch (hit) {
        case 1:
            if (objHealth && objHealth->health > 0) shoot = true;
            else EndShort();
            break;
        case 2: {
            const Soldier* s = fightSoldier.Get();
            if (!s) EndShort();
            else if (s->health > 0) shoot = true;
            else EndLong();
            break;
        }
        case 3:
            shoot = gameController && gameController->health > 0;
            break;
        case 4:
            if (!fightDog.Get()) EndShort();
            else if (DogAlive()) shoot = true;
            else EndLong();
            break;
        default:
            break;
    }
    if (!shoot) return;
    if (attackType == 1) CallLater("CreateArrowAndShoot", StraightDelay());
    else CallLater("CreateArrowAndShoot2", ArchedDelay());
}

void BossRangedController::EndShort() {
    SetRadius(0);
    SetAnim("attack1", false);
    SetAnim("attack2", false);
    SetAnim("hit", false);
    hit = 0;
    CallLater("RestoreRange", 1.0);
}

void BossRangedController::EndLong() {
    EndShort();
    CancelCall("RestoreRange");
    fightSoldier = {};
    CallLater("RestoreRange", 2.0);
}

void BossRangedController::RestoreRange() {
    if (Alive()) {
        FlipControl(EMPEROR_X);
        SetAnim("moving", true);
        speed = mspeed;
    }
    SetRadius(range1);
}

void BossRangedController::ArrowHits(engine::Collider& arrowCollider) {
    // The arrow sticks a moment later, by ArrowCollide; the rest is as for every boss.
    colArrow = arrowCollider.Object().HandleOf(arrowCollider);
    BossController::ArrowHits(arrowCollider);
}

void BossRangedController::ArrowCollide() {
    if (engine::Collider* c = colArrow.Get()) StickArrow(*c);
}

// --- Archer ------------------------------------------------------------------------------------

const engine::CallTable& BossArcherController::Calls() {
    static const auto table = engine::MakeCalls<BossArcherController>(
        BossRangedController::Calls(), {
                                           {"CreateArrowAndShoot", &BossArcherController::CreateArrowAndShoot},
                                           {"CreateArrowAndShoot2", &BossArcherController::CreateArrowAndShoot2},
                                       });
    return table;
}

const BossProfile& BossArcherController::Profile() const {
    static const BossProfile p{"BossArcherController", BossWeather::Rain, 0.35f, 27, 27, false, 3, true, "hit"};
    return p;
}

void BossArcherController::OnCreate() {
    BossRangedController::OnCreate();
    if (!trippleArrowObj.Get())
        if (auto* volley = Object().GetInChildren<TrippleArrow>(true))
            trippleArrowObj = volley->Object().HandleOf(*volley);
}

namespace {
engine::Vec3 LaunchPoint(const engine::Handle<engine::GameObject>& marker, const engine::GameObject& boss) {
    if (const engine::GameObject* m = marker.Get()) return m->Position();
    const engine::Vec3 p = boss.Position();
    return {p.x, p.y + 1.2f, p.z};
}

BossDamageObject2* Fly(engine::Scene& scene, const engine::Template& recipe, engine::Vec3 at, float rotation,
                       engine::Vec2 velocity, bool flip, bool setFlip) {
    engine::GameObject& o = scene.Instantiate(recipe, at, rotation);
    auto* shot = o.TryGet<BossDamageObject2>();
    if (!shot) return nullptr;
    if (setFlip) shot->flip = flip;
    if (flip) {
        // Facing right: the arrow, drawn pointing left, is turned about.
        const engine::Vec2 s = o.LocalScale();
        o.SetLocalScale({-std::abs(s.x), s.y});
    }
    if (shot->rb) shot->rb->velocity = velocity;
    return shot;
}
}  // namespace

void BossArcherController::CreateArrowAndShoot() {
    if (!fightSounds.empty() && aud) aud->PlayOneShot(fightSounds[0]);
    if (!arrow) return;
    const engine::Vec3 from = LaunchPoint(arrowObj, Object());
    const engine::Vec3 at{from.x - 0.2f, from.y, Object().Position().z};
    if (flipLeft) Fly(GetScene(), *arrow, at, 0, {-14, 0}, false, true);
    else Fly(GetScene(), *arrow, at, 0, {14, 0}, true, true);
}

void BossArcherController::CreateArrowAndShoot2() {
    if (!fightSounds.empty() && aud) aud->PlayOneShot(fightSounds[0]);
    const float x = Object().Position().x;
    if (arrow) {
        const engine::Vec3 from = LaunchPoint(arrowObj, Object());
        const engine::Vec3 at{from.x - 0.35f, from.y + 1.1f, Object().Position().z};
        // Launched up and forwards, tilted along its flight.
        if (flipLeft) Fly(GetScene(), *arrow, at, -45, {-10, 10}, false, false);
        else Fly(GetScene(), *arrow, at, 45, {10, 10}, true, false);
    }
    if (TrippleArrow* volley = trippleArrowObj.Get()) volley->SetXPositionAndEnable(flipLeft ? x - 7.5f : x + 7.5f);
}

// --- Warlock -----------------------------------------------------------------------------------

const engine::CallTable& BossWarlockController::Calls() {
    static const auto table = engine::MakeCalls<BossWarlockController>(
        BossRangedController::Calls(), {
                                           {"CreateArrowAndShoot", &BossWarlockController::CreateArrowAndShoot},
                                           {"CreateArrowAndShoot2", &BossWarlockController::CreateArrowAndShoot2},
                                           {"HideDamageMagicObj", &BossWarlockController::HideDamageMagicObj},
                                           {"ReviveBoss", &BossWarlockController::ReviveBoss},
                                           {"GainLife", &BossWarlockController::GainLife},
                                           {"KillEnemy", &BossWarlockController::KillEnemy},
                                       });
    return table;
}

const BossProfile& BossWarlockController::Profile() const {
    static const BossProfile p{"BossWarlockController", BossWeather::Rain, 0.35f, 45, 45, false, 3, true, "hit"};
    return p;
}

int BossWarlockController::Lives() const {
    if (health > 0) return revived ? 1 : 2;
    return revived || Dead() ? 0 : 1;  // lying dead the first time: it will rise
}

void BossWarlockController::KillEnemy() {
    if (Dead()) return;
    if (!revived) {
        // The first death: the rain ends, it falls, and rises 5 s later. The wave is not told.
        if (IsCallPending("ReviveBoss")) return;
        DieSteps();
        Show(box, false);
        CallLater("ReviveBoss", 5.0);
        return;
    }
    DieSteps();
    TellWave();
    CallLater("RemoveEnemy", 2.0);
}

void BossWarlockController::ReviveBoss() { SetAnim("hurt", false); }

void BossWarlockController::GainLife(float lifeGain) {
    if (Dead() || revived) return;
    revived = true;
    health = lifeGain;
    SetRadius(0);
    SetAnim("attack1", false);
    SetAnim("attack2", false);
    SetAnim("hit", false);
    Show(box, true);
    hit = 0;
    CallLater("RestoreRange", 1.0);
}

void BossWarlockController::CreateArrowAndShoot() {
    PlayRandom(fightSounds);
    WarlockMagics* strike = magics.empty() ? nullptr : magics[0].Get();
    auto cast = [&](float x) {
        if (strike) strike->CastMagic(1, x);
    };
    if (Soldier* s = fightSoldier.Get(); s && s->health > 0) {
        cast(s->Object().Position().x);
        s->Hitted2(damage);
    } else if (DogController* d = fightDog.Get(); d && d->health > 0) {
        cast(d->Object().Position().x);
        d->TakeDamage(damage);
    } else if (objHealth && objHealth->health > 0) {
        cast(objHealth->Object().Position().x);
        if (!objHealth->SetHealth(damage)) {
            hit = 0;
            StopHitting();
        }
    } else if (emperor) {
        cast(emperor->Object().Position().x);
        emperor->MakeEmperorDamage(damage);
    }
}

void BossWarlockController::CreateArrowAndShoot2() {
    PlayRandom(fightSounds);
    if (BossDamageObject2* blast = bossMagicDamage.Get()) blast->Object().SetActive(true);
    for (size_t i = 1; i < 3 && i < magics.size(); ++i)
        if (WarlockMagics* m = magics[i].Get()) m->CastMagic(2, Object().Position().x);
    CallLater("HideDamageMagicObj", 0.3);
}

void BossWarlockController::HideDamageMagicObj() {
    if (BossDamageObject2* blast = bossMagicDamage.Get()) blast->Object().SetActive(false);
}

// --- Necromancer -------------------------------------------------------------------------------

const engine::CallTable& BossNecromancerController::Calls() {
    static const auto table = engine::MakeCalls<BossNecromancerController>(
        BossController::Calls(), {
                                     {"PerformAttack", &BossNecromancerController::PerformAttack},
                                     {"SummonEnemy1", &BossNecromancerController::SummonEnemy1},
                                     {"SummonEnemy2", &BossNecromancerController::SummonEnemy2},
                                     {"HideMagic", &BossNecromancerController::HideMagic},
                                     {"CheckIfHasCollision", &BossNecromancerController::CheckIfHasCollision},
                                 });
    return table;
}

const BossProfile& BossNecromancerController::Profile() const {
    static const BossProfile p{"BossNecromancerController", BossWeather::Rain, -1, 0, 0, false, 3, false, nullptr};
    return p;
}

void BossNecromancerController::OnStart() { StartCasting(); }

void BossNecromancerController::StartCasting() {
    CallLater("PerformAttack", magicDelay);
    BossController::OnStart();
}

void BossNecromancerController::Hold(engine::Collider& other) {
    for (const auto& c : colliders)
        if (c.Get() == &other) return;
    colliders.push_back(other.Object().HandleOf(other));
}

void BossNecromancerController::OnTriggerEnter(engine::Collider& other) {
    if (!Alive()) return;
    const std::string& tag = other.Tag();
    auto stand = [this](int target) {
        speed = 0;
        SetAnim("moving", false);
        hit = target;
    };
    if (tag == "BuildingFrontBox") {
        objHealth = other.Object().GetInChildren<ObjectHealth>(true);
        if (objHealth && objHealth->health > 0) {
            Hold(other);
            stand(1);
        }
    }
    if (tag == "BoxSoldier") {
        Hold(other);
        if (!fightSoldier.Get())
            if (Soldier* s = other.Object().GetInParents<Soldier>()) {
                fightSoldier = s->Object().HandleOf(*s);
                if (s->health > 0) stand(2);
            }
    }
    if (tag == "BoxDog" && !fightSoldier.Get()) {
        Hold(other);
        if (DogController* d = other.Object().GetInParents<DogController>()) {
            fightDog = d->Object().HandleOf(*d);
            if (!d->dead && d->health > 0) stand(4);
        }
    }
    if (tag == "Emperor") {
        Hold(other);
        emperor = other.Object().GetInParents<EmperorController>();
        stand(3);
    }
}

void BossNecromancerController::OnTriggerExit(engine::Collider& other) {
    const std::string& tag = other.Tag();
    if (tag == "BuildingFrontBox" || tag == "BoxSoldier" || tag == "BoxDog" || tag == "Emperor")
        colliders.erase(std::remove_if(colliders.begin(), colliders.end(),
                                       [&](const engine::Handle<engine::Collider>& c) { return c.Get() == &other; }),
                        colliders.end());
}

void BossNecromancerController::PerformAttack() {
    if (!Alive()) return;
    magicDelay += 0.83f;
    SetAnim("moving", false);
    randomAttack = GetRandom().Range(1, 11);
    speed = 0;
    if (randomAttack < 4) {
        SetAnim("cast1", false);
        SetAnim("cast2", true);
        CallLater("SummonEnemy2", 2.4);
    } else {
        SetAnim("cast2", false);
        SetAnim("cast1", true);
        CallLater("SummonEnemy1", 1.4);
    }
    CallLater("PerformAttack", magicDelay);
}

void BossNecromancerController::SummonEnemy1() { Summon(0, "cast1"); }
void BossNecromancerController::SummonEnemy2() { Summon(1, "cast2"); }

void BossNecromancerController::Summon(int which, const char* flag) {
    if (!Alive()) return;
    if (!victorySounds.empty() && aud) aud->PlayOneShot(victorySounds[0]);
    Show(summonMagic, true);
    CallLater("HideMagic", 1.0);
    if (which < int(summonEnemies.size()) && summonEnemies[size_t(which)]) {
        const engine::Vec3 p = Object().Position();
        const float x = flipLeft ? p.x - 1.2f : p.x + 1.2f;
        GetScene().Instantiate(*summonEnemies[size_t(which)], engine::Vec3{x, 0.67f, p.z}, Object().Rotation());
        // The wave now waits for the creature too; it counts itself off when it dies.
        if (waveC) ++waveC->enemyCnt;
    }
    SetAnim(flag, false);
    CheckIfHasCollision();
}

void BossNecromancerController::HideMagic() { Show(summonMagic, false); }

void BossNecromancerController::CheckIfHasCollision() {
    colliders.erase(std::remove_if(colliders.begin(), colliders.end(),
                                   [](const engine::Handle<engine::Collider>& c) {
                                       const engine::Collider* col = c.Get();
                                       return !col || col->Object().GetInParents<DogController>() != nullptr;
                                   }),
                    colliders.end());
    if (!colliders.empty()) return;  // it stands where it is, casting
    hit = 0;
    SetAnim("cast1", false);
    SetAnim("cast2", false);
    SetAnim("moving", true);
    speed = mspeed;
}

}  // namespace game
