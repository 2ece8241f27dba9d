#include "game/world/weather/SnowWind.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/SpriteRenderer.hpp"

namespace game {

namespace {
constexpr float HALF_VIEW = 9.5f;   // streaks enter and leave just outside the picture
constexpr float CROSSING = 0.55f;   // part of the gust one streak takes to cross
constexpr float STAGGER = 0.06f;    // between one streak's start and the next
}  // namespace

const engine::CallTable& SnowWind::Calls() {
    static const auto table = engine::MakeCalls<SnowWind>({
        {"StartWind", &SnowWind::StartWind},
        {"StopWind", &SnowWind::StopWind},
        {"PlayGust", &SnowWind::PlayGust},
    });
    return table;
}

void SnowWind::OnCreate() {
    anim = TryGet<engine::Animator>();
    Blow(-1);
}

void SnowWind::OnStart() { CallRepeating("StartWind", FIRST_GUST, GUST_PERIOD); }

void SnowWind::StartWind() {
    ++m_gusts;
    if (anim) anim->SetBool("wind", true);
}

void SnowWind::StopWind() {
    if (anim) anim->SetBool("wind", false);
}

void SnowWind::PlayGust() {
    if (!aud || gustSounds.empty()) return;
    // Taken in turn, not drawn: scenery leaves the game's dice alone.
    aud->PlayOneShot(gustSounds[size_t(m_gusts) % gustSounds.size()], gustVolume);
}

void SnowWind::Blow(float t) {
    // From the right to the left, one after another, each at its own height and pace; t < 0: calm.
    for (size_t i = 0; i < streaks.size(); ++i) {
        engine::SpriteRenderer* s = streaks[i];
        const float u = (t - float(i) * STAGGER) / CROSSING;
        if (t < 0 || u <= 0 || u >= 1) {
            s->color.a = 0;
            continue;
        }
        const float pace = 1 + float(i % 3) * 0.15f;
        const float x = HALF_VIEW - std::min(1.0f, u * pace) * 2 * HALF_VIEW;
        const float y = -2.6f + float((i * 5) % 7) * 0.85f;
        s->Object().SetLocalPosition({x, y + std::sin(u * 5 + float(i)) * 0.15f, 0});
        s->color.a = std::sin(u * 3.14159f);
    }
}

bool SnowWind::Blowing() const { return anim && anim->IsPlaying("Gust"); }

}  // namespace game
