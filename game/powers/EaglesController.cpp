#include "game/powers/EaglesController.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Particles.hpp"
#include "game/enemies/EnemyController.hpp"

namespace game {

const engine::CallTable& EaglesController::Calls() {
    static const auto table = engine::MakeCalls<EaglesController>({
        {"SetEmission", &EaglesController::SetEmission},
        {"MakeDamage", &EaglesController::MakeDamage},
        {"HideParticle", &EaglesController::HideParticle},
    });
    return table;
}

void EaglesController::OnCreate() {
    if (!aud1) aud1 = TryGet<engine::AudioSource>();
}

void EaglesController::SetRates(float birds, float smoke) {
    for (engine::ParticleSystem* ps : {ps1, ps2})
        if (ps) ps->emissionRate = birds;
    for (engine::ParticleSystem* ps : {ps3, ps4})
        if (ps) ps->emissionRate = smoke;
}

void EaglesController::CallEagles(float damage) {
    CancelCall("MakeDamage");
    CancelCall("HideParticle");
    if (follow) {
        const engine::Vec3 at = Object().Position();
        Object().SetPosition(engine::Vec3{follow->Position().x, at.y, at.z});
    }
    // Shown afresh, so the flight's animation starts from its beginning.
    if (Object().ActiveSelf()) Object().SetActive(false);
    Object().SetActive(true);
    if (aud1) aud1->Play();
    SetRates(startEmission1, startEmissionSmoke);
    // The snapshot: enemies found now are struck; whoever comes later is not.
    allEnemies.clear();
    for (EnemyController* e : GetScene().FindObjectsOfType<EnemyController>())
        allEnemies.push_back(e->Object().HandleOf(*e));
    dmg = damage;
    CallLater("MakeDamage", STRIKE_DELAY);
}

void EaglesController::MakeDamage() {
    // In the order found. An enemy removed meanwhile is passed over and the others are still
    // struck; one that is down already ignores the blow itself.
    for (const auto& handle : allEnemies)
        if (EnemyController* e = handle.Get()) e->TakeDamage(dmg, KillSource::Eagles);
    allEnemies.clear();
}

void EaglesController::SetEmission() {
    SetRates(0, 0);
    CallLater("HideParticle", LAST_BIRDS);
}

void EaglesController::HideParticle() { Object().SetActive(false); }

}  // namespace game
