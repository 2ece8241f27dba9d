#include "game/powers/ArrowRain.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Particles.hpp"

namespace game {

const engine::CallTable& ArrowRain::Calls() {
    static const auto table = engine::MakeCalls<ArrowRain>({
        {"SetEmission", &ArrowRain::SetEmission},
        {"ShowDamageObj", &ArrowRain::ShowDamageObj},
        {"HideDamageObj", &ArrowRain::HideDamageObj},
        {"HideParticle", &ArrowRain::HideParticle},
    });
    return table;
}

void ArrowRain::OnCreate() {
    if (!aud1) aud1 = TryGet<engine::AudioSource>();
    if (!ps1) ps1 = TryGet<engine::ParticleSystem>();
    if (ps1) ps1->emissionRate = startEmission1;
}

void ArrowRain::CallArrowRain(engine::Vec3 pos) {
    // A new call restarts the whole sequence: no step of the last volley may land on this one.
    CancelCall("ShowDamageObj");
    CancelCall("HideParticle");
    HideDamageObj();
    CallLater("ShowDamageObj", GROUND_DELAY);
    Object().SetPosition(pos);
    // Hidden and shown again, so the animation that ends the volley starts from its beginning.
    if (Object().ActiveSelf()) Object().SetActive(false);
    Object().SetActive(true);
    if (aud1) aud1->Play();
    if (ps1) ps1->emissionRate = startEmission1;
    if (impacts) impacts->emissionRate = 0;
}

void ArrowRain::ShowDamageObj() {
    if (damageOjb) damageOjb->SetActive(true);
    if (impacts) impacts->emissionRate = startEmission1;
}

void ArrowRain::HideDamageObj() {
    if (damageOjb) damageOjb->SetActive(false);
}

void ArrowRain::SetEmission() {
    HideDamageObj();
    if (ps1) ps1->emissionRate = 0;
    if (impacts) impacts->emissionRate = 0;
    CallLater("HideParticle", LAST_ARROWS);
}

void ArrowRain::HideParticle() {
    CancelCall("ShowDamageObj");
    HideDamageObj();
    Object().SetActive(false);
}

}  // namespace game
