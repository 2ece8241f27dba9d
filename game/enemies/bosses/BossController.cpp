#include "game/enemies/bosses/BossController.hpp"

#include <algorithm>

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/Particles.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/allies/Arrow.hpp"
#include "game/allies/DogController.hpp"
#include "game/allies/Soldier.hpp"
#include "game/buildings/EmperorController.hpp"
#include "game/buildings/ObjectHealth.hpp"
#include "game/level/GAMEController.hpp"
#include "game/waves/WaveController.hpp"
#include "game/world/RandomSound.hpp"

namespace game {

namespace {
constexpr int HEAVY_BELOW = 4;  // rolls 1 to 3 of 1 to 10: the heavy attack
}

const engine::CallTable& BossController::Calls() {
    static const auto table = engine::MakeCalls<BossController>(
        EnemyController::Calls(), {
                                      {"PerformAttack", &BossController::PerformAttack},
                                      {"MakeDamage", &BossController::MakeDamage},
                                      {"CheckAndAttack", &BossController::CheckAndAttack},
                                      {"CheckAndAttack2", &BossController::CheckAndAttack2},
                                      {"CheckAndAttackDog", &BossController::CheckAndAttackDog},
                                      {"CheckAndAttackEmperor", &BossController::CheckAndAttackEmperor},
                                      {"StopHit", &BossController::StopHit},
                                      {"RestoreRange", &BossController::RestoreRange},
                                      {"ReturnColor2", &BossController::ReturnColor2},
                                      {"RemoveArrows", &BossController::RemoveArrows},
                                      {"RemoveEnemy", &BossController::RemoveBoss},
                                      {"KillEnemy", &BossController::KillEnemy},
                                      {"EndFlinch", &BossController::EndFlinch},
                                  });
    return table;
}

void BossController::OnCreate() {
    EnemyController::OnCreate();
    StartWeather();
    SetRadius(TriggerRadius());
    if (aud && arrivalSound) aud->PlayOneShot(arrivalSound);
}

void BossController::OnStart() {
    SetAnim("moving", true);
    const BossProfile& p = Profile();
    if (p.ranged) {
        // The ranged bosses keep the height they were spawned at.
        hitRate = 0.35f;
        empPos = {EMPEROR_X, Object().Position().y};
        return;
    }
    if (p.hitRate >= 0) hitRate = p.hitRate;
    const engine::Vec3 at = Object().Position();
    Object().SetPosition(engine::Vec3{at.x, YPos, at.z});
    empPos = {EMPEROR_X, YPos};
}

void BossController::SetRadius(float r) {
    if (mCollider) mCollider->radius = r;
}

void BossController::SetFightFlag(bool value) {
    if (const char* flag = Profile().fightFlag) SetAnim(flag, value);
}

void BossController::StartWeather() {
    if (!gameController) return;
    if (Profile().weather == BossWeather::Rain) gameController->StartRain();
    else gameController->StartHeavySnow();
}

void BossController::StopWeather() {
    if (!gameController) return;
    if (Profile().weather == BossWeather::Rain) gameController->StopRain();
    else gameController->StopHeavySnow();
}

void BossController::OnFixedStep() {
    if (hit == 0 && rb) {
        const float step = speed * float(GetTime().FixedStep());
        rb->MovePosition(engine::MoveTowards(rb->Position(), empPos, step));
    }
    const double now = GetTime().GameTime();
    if (poisoned && now > lastSh + 1.1) {
        TakeDamage(1.0f, KillSource::Other);
        lastSh = now;
    }
    if (onfire && now > lastSh + 1.1) {
        TakeDamage(1.5f, KillSource::Other);
        lastSh = now;
    }
}

void BossController::Engage(int target) {
    SetAnim("moving", false);
    SetFightFlag(true);
    hit = target;
}

void BossController::OnTriggerEnter(engine::Collider& other) {
    if (!Alive()) return;
    const std::string& tag = other.Tag();
    if (tag == "BuildingFrontBox") {
        objHealth = other.Object().GetInChildren<ObjectHealth>(true);
        if (objHealth && objHealth->health > 0) {
            speed = 0;
            FlipControl(objHealth->Object().Position().x);
            Engage(1);
        }
    }
    if (tag == "BoxSoldier" && !fightSoldier.Get()) {
        if (Soldier* s = other.Object().GetInParents<Soldier>()) {
            fightSoldier = s->Object().HandleOf(*s);
            if (s->health > 0) {
                FlipControl(s->Object().Position().x);
                speed = 0;
                Engage(2);
            }
        }
    }
    if (tag == "BoxDog" && !fightSoldier.Get()) {
        if (DogController* d = other.Object().GetInParents<DogController>()) {
            fightDog = d->Object().HandleOf(*d);
            if (!d->dead && d->health > 0) {
                FlipControl(d->Object().Position().x);
                speed = 0;
                Engage(4);
            }
        }
    }
    if (tag == "Emperor") {
        emperor = other.Object().GetInParents<EmperorController>();
        Engage(3);
    }
}

void BossController::OnTriggerExit(engine::Collider& other) {
    const std::string& tag = other.Tag();
    if (tag == "BuildingFront") {
        hit = 0;
        if (Profile().ranged) SetAnim("hit", false);
    }
    if (Profile().ranged && tag == "BoxSoldier") fightSoldier = {};
}

void BossController::BodyEnter(engine::Collider& other) {
    const std::string& tag = other.Tag();
    // The floors, without the tints of the ordinary enemies.
    if (tag == "FireFloor") onfire = true;
    if (tag == "IceFloor") speed *= 0.7f;
    if (tag == "PoisonFloor") poisoned = true;
    if (tag == "Arrow") ArrowHits(other);
    if (tag == "ArrowRainDamage" && health > 0) {
        const int a = gameController ? gameController->arrowRainUnlocked : 0;
        const int low = Profile().rainLow;
        randomRainDamage = GetRandom().Range(a + low, a + low + 4);
        TakeDamage(float(randomRainDamage), KillSource::ArrowRain);
    }
}

void BossController::BodyExit(engine::Collider& other) {
    const std::string& tag = other.Tag();
    if (tag == "IceFloor" || tag == "PoisonFloor" || tag == "FireFloor") {
        poisoned = false;
        onfire = false;
        speed = mspeed;
    }
}

int BossController::HurtClip(int count) {
    // All but the last clip; a single clip is that clip.
    return count <= 1 ? 0 : GetRandom().Range(0, count - 1);
}

void BossController::ArrowHits(engine::Collider& arrowCollider) {
    Arrow* arrow = arrowCollider.Object().GetInParents<Arrow>();
    if (!arrow) return;
    if (aud && !aud->IsPlaying() && !hurtSounds.empty())
        aud->PlayOneShot(hurtSounds[size_t(HurtClip(int(hurtSounds.size())))]);
    const float dmg = arrow->damage;
    if (hit == 0 && dmg > 0 && Alive()) {
        // A walking boss flinches (the hurt picture) for a moment.
        SetAnim("flinch", true);
        CallLater("EndFlinch", 0.2);
    }
    if (Profile().arrowSlows && dmg > 0) {
        // Hitted, whose own hurt sound is skipped: the first one is playing.
        speed *= 0.4f;
        CallLater("ReturnColor2", 0.3);
    }
    const KillSource source = arrow->isSpear ? KillSource::Hero : arrow->source;
    if (arrow->pierceEnemies <= 0 && Alive()) {
        StickArrow(arrowCollider);
        m_blow = source;
        TakeDamage(dmg);
        m_blow = KillSource::Other;
        GetScene().Remove(arrow->Object(), 0.5);
    } else if (arrow->pierceEnemies > 1000) {
        arrow->pierceEnemies -= 1;
        TakeDamage(dmg, source);
    }
}

void BossController::StickArrow(engine::Collider& arrowCollider) {
    Arrow* arrow = arrowCollider.Object().GetInParents<Arrow>();
    if (!arrow) return;
    engine::GameObject& a = arrow->Object();
    if (arrow->rb) arrow->rb->SetKinematic(true);
    if (arrow->hasHitAnimation) arrow->PlayHitAnimation();
    const float along = arrow->flip ? 0.2f : -0.2f;
    const engine::Vec3 p = a.Position();
    a.SetPosition(engine::Vec3{p.x + along, p.y, p.z});
    a.SetParent(&Object(), true);
    if (arrow->rb) arrow->rb->velocity = {};
}

void BossController::EndFlinch() { SetAnim("flinch", false); }

void BossController::ReturnColor2() {
    if (speed != 0) speed = mspeed;
}

void BossController::PerformAttack() {
    if (!anim || !anim->GetBool("hit") || !Alive()) return;
    SetAnim("moving", false);
    randomAttack = GetRandom().Range(1, 11);
    speed = 0;
    const BossProfile& p = Profile();
    if (randomAttack < HEAVY_BELOW) {
        SetAnim("attack1", false);
        SetAnim("attack2", true);
        damage = p.heavyDamage;
    } else {
        SetAnim("attack2", false);
        SetAnim("attack1", true);
        damage = p.normalDamage;
    }
}

void BossController::MakeDamage() {
    if (!Alive()) return;  // a blow event that comes with the fall is not a blow
    if (hit == 1) {
        if (!objHealth || !objHealth->SetHealth(damage)) {
            hit = 0;
            StopHitting();
        }
    } else if (hit == 2) {
        Soldier* s = fightSoldier.Get();
        if (s && health > 0 && s->health > 0 && s->health - damage + s->defense > 0) {
            CallLater("CheckAndAttack", hitRate);
        } else if (s && health > 0 && s->health > 0) {
            // The killing blow is kept back for the blow delay, like every other.
            SetRadius(0);
            Victory();
            CallLater("CheckAndAttack2", hitRate);
            CallLater("StopHit", 0.3);
            CallLater("RestoreRange", 2.0);
        } else {
            SetRadius(0);
            StopHit();
            CallLater("RestoreRange", 1.0);
        }
    } else if (hit == 4) {
        DogController* d = fightDog.Get();
        if (d && !d->dead) {
            CallLater("CheckAndAttackDog", hitRate);
        } else if (d) {
            SetRadius(0);
            if (d->health > 0) Victory();
            CallLater("CheckAndAttackDog", hitRate);
            CallLater("StopHit", 0.3);
            CallLater("RestoreRange", 2.0);
        } else {
            SetRadius(0);
            StopHit();
            CallLater("RestoreRange", 1.0);
        }
    } else {
        CallLater("CheckAndAttackEmperor", hitRate);
    }
}

void BossController::CheckAndAttack() {
    PlayRandom(fightSounds);
    if (Soldier* s = fightSoldier.Get()) s->TakeDamage(damage);
}

void BossController::CheckAndAttack2() {
    CheckAndAttack();
    fightSoldier = {};
}

void BossController::CheckAndAttackDog() {
    PlayRandom(fightSounds);
    if (DogController* d = fightDog.Get()) d->TakeDamage(damage);
}

void BossController::CheckAndAttackEmperor() {
    if (emperor) emperor->MakeEmperorDamage(damage);
}

void BossController::Victory() { PlayRandom(victorySounds); }

void BossController::StopHit() {
    SetAnim("attack1", false);
    SetAnim("attack2", false);
    SetFightFlag(false);
    hit = 0;
}

void BossController::StopHitting() {
    if (!Alive()) return;
    FlipControl(EMPEROR_X);
    const char* flag = Profile().fightFlag;
    if (!flag || std::string(flag) != "attack1") SetAnim("hit", false);  // the tree keeps it
    SetAnim("attack1", false);
    SetAnim("attack2", false);
    SetAnim("moving", true);
    speed = mspeed;
}

void BossController::RestoreRange() {
    StopHitting();
    SetRadius(range);
}

void BossController::RemoveArrows() {
    for (engine::GameObject* child : Object().Children())
        if (child->TryGet<Arrow>()) child->SetActive(false);
}

void BossController::RemoveBoss() { GetScene().Remove(Object()); }

void BossController::TakeDamage(float dmg) {
    if (Wound(dmg, 60)) KillEnemy();
}

void BossController::DieSteps() {
    StopWeather();
    damage = 0;
    speed = 0;
    health = 0;
    PlayRandom(dieSounds);
    SetAnim("attack1", false);
    SetAnim("attack2", false);
    SetAnim("moving", false);
    SetAnim("hit", false);
    SetAnim("hurt", true);
}

void BossController::TellWave() {
    if (m_told) return;  // the wave hears of a boss's death once, whichever path killed it
    m_told = true;
    m_killed = true;
    if (gameController) gameController->kills.Count(m_blow);
    if (waveC) waveC->Invoke("DestroyEnemy");
}

void BossController::KillEnemy() {
    if (m_killed) return;
    DieSteps();
    TellWave();
    CallLater("RemoveEnemy", removeAfter);
}

// --- The melee bosses --------------------------------------------------------------------------

const engine::CallTable& BossWarriorController::Calls() {
    static const auto table = engine::MakeCalls<BossWarriorController>(BossController::Calls(), {});
    return table;
}
const BossProfile& BossWarriorController::Profile() const {
    static const BossProfile p{"BossWarriorController", BossWeather::Rain, 0.3f, 33, 48, false, 4, false, "hit"};
    return p;
}

const engine::CallTable& BossBanditController::Calls() {
    static const auto table = engine::MakeCalls<BossBanditController>(BossController::Calls(), {});
    return table;
}
const BossProfile& BossBanditController::Profile() const {
    static const BossProfile p{"BossBanditController", BossWeather::Rain, 0.26f, 30, 45, true, 3, false, "hit"};
    return p;
}

const engine::CallTable& BossCyclopController::Calls() {
    static const auto table = engine::MakeCalls<BossCyclopController>(BossController::Calls(), {});
    return table;
}
const BossProfile& BossCyclopController::Profile() const {
    static const BossProfile p{"BossCyclopController", BossWeather::HeavySnow, 0.35f, 30, 45, true, 3, false, "hit"};
    return p;
}

const engine::CallTable& BossDeathKnightController::Calls() {
    static const auto table = engine::MakeCalls<BossDeathKnightController>(BossController::Calls(), {});
    return table;
}
const BossProfile& BossDeathKnightController::Profile() const {
    static const BossProfile p{"BossDeathKnightController", BossWeather::Rain, 0.35f, 40, 60, false, 3, false, "hit"};
    return p;
}

const engine::CallTable& BossMinotaurController::Calls() {
    static const auto table = engine::MakeCalls<BossMinotaurController>(
        BossController::Calls(), {
                                     {"ShowFireEffect", &BossMinotaurController::ShowFireEffect},
                                     {"HideFireEffect", &BossMinotaurController::HideFireEffect},
                                 });
    return table;
}
const BossProfile& BossMinotaurController::Profile() const {
    static const BossProfile p{"BossMinotaurController", BossWeather::HeavySnow, 0.35f, 45, 70, true, 3, false, "hit"};
    return p;
}
void BossMinotaurController::ShowFireEffect() {
    if (engine::GameObject* f = fireEffect.Get()) f->SetActive(true);
    CallLater("HideFireEffect", 0.23);
}
void BossMinotaurController::HideFireEffect() {
    if (engine::GameObject* f = fireEffect.Get()) f->SetActive(false);
}

}  // namespace game
