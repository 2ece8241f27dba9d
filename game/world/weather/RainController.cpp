#include "game/world/weather/RainController.hpp"

#include <algorithm>

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/Particles.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "game/hero/PlayerControl.hpp"

namespace game {

namespace {
constexpr float SKY_DARKNESS = 0.62f;    // alpha of the sky's shade in the full storm
constexpr float VILLAGE_DIM = 0.24f;     // alpha of the shade over the village
constexpr float SPLASH_RATE = 70;        // splashes a second at full strength
constexpr float RAIN_VOLUME = 0.45f;
constexpr float LIGHTNING_DELAY = 4;     // seconds after the downpour

void SetAlpha(engine::GameObject* o, float a) {
    if (!o) return;
    if (auto* sr = o->TryGet<engine::SpriteRenderer>()) sr->color.a = a;
}
}  // namespace

const engine::CallTable& RainController::Calls() {
    static const auto table = engine::MakeCalls<RainController>({
        {"StartRain", &RainController::StartRain},
        {"StopRain", &RainController::StopRain},
        {"StartThunderLight", &RainController::StartThunderLight},
        {"LightXCoords", &RainController::LightXCoords},
        {"ShowLight", &RainController::ShowLight},
        {"Thunder", &RainController::Thunder},
        {"DeactivateRain", &RainController::DeactivateRain},
    });
    return table;
}

void RainController::OnCreate() { anim = TryGet<engine::Animator>(); }

engine::Animator* RainController::Anim() {
    if (!anim) anim = TryGet<engine::Animator>();
    return anim;
}

void RainController::StartRain() {
    // A storm still fading (or one never stopped) gives way to the new one from its first moment.
    CancelCall("StartThunderLight");
    CancelCall("DeactivateRain");
    m_stopped = false;
    for (engine::ParticleSystem* d : drops) d->Clear();
    if (rainSplash)
        if (auto* ps = rainSplash->TryGet<engine::ParticleSystem>()) ps->Clear();
    Object().SetActive(true);
    if (engine::Animator* a = Anim()) {
        a->SetBool("light", false);
        a->SetBool("stop", false);
        a->Play("Build");
    }
    Pose(0, 0);
    if (aud && rainLoop) {
        aud->clip = rainLoop;
        aud->loop = true;
        aud->volume = 0;
        aud->Play();
    }
    CallLater("StartThunderLight", double(startRainSec) + LIGHTNING_DELAY);
}

void RainController::StopRain() {
    // A boss that dies before the first lightning takes it with him.
    CancelCall("StartThunderLight");
    m_stopped = true;
    m_fadeRain = m_rain;
    m_fadeDark = m_dark;
    if (engine::Animator* a = Anim()) {
        a->SetBool("light", false);
        a->SetBool("stop", true);
    }
    CancelCall("DeactivateRain");
    CallLater("DeactivateRain", FADE_SECONDS);
}

void RainController::StartThunderLight() {
    if (engine::Animator* a = Anim()) a->SetBool("light", true);
}

void RainController::LightXCoords() {
    engine::GameObject* bolt = lightening1.Get();
    if (!bolt) return;
    const engine::Vec3 at = bolt->Position();
    float x = at.x;
    if (const PlayerControl* hero = player.Get()) {
        const float hx = hero->Object().Position().x;
        x = m_dice.Range(hx - LIGHTNING_REACH, hx + LIGHTNING_REACH);
    }
    bolt->SetPosition(engine::Vec3{x, at.y, at.z});
}

void RainController::ShowLight() {
    engine::GameObject* bolt = lightening1.Get();
    if (!bolt) return;
    if (bolt->ActiveSelf()) {
        if (auto* a = bolt->TryGet<engine::Animator>()) a->Play("Strike");  // a second strike on the first
    } else {
        bolt->SetActive(true);
    }
}

void RainController::Thunder() {
    if (!aud || thunder.empty()) return;
    aud->PlayOneShot(thunder[m_thunders++ % thunder.size()]);  // in turn: the game's dice stay the storm's strikes
}

void RainController::DeactivateRain() {
    m_stopped = true;
    Pose(0, 0);
    if (aud) aud->Stop();
    Object().SetActive(false);
}

void RainController::PoseBuild(float t) {
    // The sky darkens over the first startRainSec seconds; the rain begins halfway and is a
    // downpour when the rain's sound comes in.
    const float seconds = t * (startRainSec + LIGHTNING_DELAY);
    const float lead = std::max(0.1f, startRainSec);
    const float dark = std::clamp(seconds / lead, 0.0f, 1.0f);
    Pose(std::clamp((seconds - lead * 0.5f) / (lead * 0.5f), 0.0f, 1.0f), dark * dark * (3 - 2 * dark));
}

void RainController::PoseFade(float t) {
    // The rain stops within two seconds, the sky clears more slowly.
    Pose(m_fadeRain * std::max(0.0f, 1 - t * 2.5f), m_fadeDark * (1 - t));
}

bool RainController::Raining() const { return !m_stopped && Object().ActiveInHierarchy(); }

void RainController::Pose(float rain, float dark) {
    m_rain = std::clamp(rain, 0.0f, 1.0f);
    m_dark = std::clamp(dark, 0.0f, 1.0f);
    for (size_t i = 0; i < drops.size(); ++i)
        drops[i]->emissionRate = (i < dropRates.size() ? dropRates[i] : 0) * m_rain;
    if (rainSplash)
        if (auto* ps = rainSplash->TryGet<engine::ParticleSystem>()) ps->emissionRate = SPLASH_RATE * m_rain;
    SetAlpha(darken, SKY_DARKNESS * m_dark);
    if (darken)
        if (engine::GameObject* dim = darken->FindChild("Dim")) SetAlpha(dim, VILLAGE_DIM * m_dark);
    if (aud && aud->clip == rainLoop) aud->volume = RAIN_VOLUME * m_rain;
}

}  // namespace game
