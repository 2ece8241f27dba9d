/*
 * Turns one strength, m_snow, into the flakes' emission and the alpha of both shades. StartSnow
 * and StopSnow switch the state and the animation, the animation's poses then set the strength
 * through Pose, and a delayed call hides the object after the stop. The object stays active while
 * it fades, so m_stopped is what tells falling from fading.
 */
#include "game/world/weather/SnowController.hpp"

#include <algorithm>

#include "engine/gfx/Animator.hpp"
#include "engine/gfx/Particles.hpp"
#include "engine/gfx/SpriteRenderer.hpp"

namespace game {

namespace {
constexpr float SKY_GREY = 0.5f;     // alpha of the sky's shade in the full snowfall
constexpr float VILLAGE_PALE = 0.16f;

void SetAlpha(engine::GameObject* o, float a) {
    if (!o) return;
    if (auto* sr = o->TryGet<engine::SpriteRenderer>()) sr->color.a = a;
}
}  // namespace

const engine::CallTable& SnowController::Calls() {
    static const auto table = engine::MakeCalls<SnowController>({
        {"StartSnow", &SnowController::StartSnow},
        {"StopSnow", &SnowController::StopSnow},
        {"DeactivateRain", &SnowController::DeactivateRain},
    });
    return table;
}

void SnowController::OnCreate() { anim = TryGet<engine::Animator>(); }

engine::Animator* SnowController::Anim() {
    // Looked up again while null, so a call that comes before OnCreate can still find it.
    if (!anim) anim = TryGet<engine::Animator>();
    return anim;
}

void SnowController::StartSnow() {
    // A hide still pending from the last stop would switch the new snowfall off partway.
    CancelCall("DeactivateRain");
    m_stopped = false;
    for (engine::ParticleSystem* f : flakes) f->Clear();
    Object().SetActive(true);
    if (engine::Animator* a = Anim()) {
        a->SetBool("stop", false);
        a->Play("Snow");
    }
    Pose(0);
}

void SnowController::StopSnow() {
    m_stopped = true;
    // PoseFade scales from this: snow stopped at 0.4 is at 0.2 halfway through the fade, with no
    // jump to full strength.
    m_fadeFrom = m_snow;
    if (engine::Animator* a = Anim()) a->SetBool("stop", true);
    // A repeated stop leaves one pending hide, counted from the latest stop.
    CancelCall("DeactivateRain");
    CallLater("DeactivateRain", FADE_SECONDS);
}

void SnowController::DeactivateRain() {
    m_stopped = true;
    Pose(0);
    Object().SetActive(false);
}

void SnowController::PoseFade(float t) { Pose(m_fadeFrom * (1 - std::clamp(t, 0.0f, 1.0f))); }

bool SnowController::Snowing() const { return !m_stopped && Object().ActiveInHierarchy(); }

void SnowController::Pose(float snow) {
    m_snow = std::clamp(snow, 0.0f, 1.0f);
    // A layer without a rate of its own emits nothing, and flakeRates is not read past its end.
    for (size_t i = 0; i < flakes.size(); ++i)
        flakes[i]->emissionRate = (i < flakeRates.size() ? flakeRates[i] : 0) * m_snow;
    SetAlpha(darken, SKY_GREY * m_snow);
    if (darken)
        if (engine::GameObject* dim = darken->FindChild("Dim")) SetAlpha(dim, VILLAGE_PALE * m_snow);
}

}  // namespace game
