/*
 * Fades the screen flash as the strike goes on, and clears it whenever the bolt is hidden.
 */
#include "game/world/weather/LightCont.hpp"

#include <algorithm>

#include "engine/gfx/SpriteRenderer.hpp"

namespace game {

const engine::CallTable& LightCont::Calls() {
    static const auto table = engine::MakeCalls<LightCont>({{"HideLight", &LightCont::HideLight}});
    return table;
}

void LightCont::HideLight() { Object().SetActive(false); }

void LightCont::Glow(float t) {
    engine::SpriteRenderer* sr = flash.Get();
    if (!sr) return;
    // Squared below, so most of the flash goes early: at t 0.5 an alpha of 0.55 is down to 0.1375.
    const float left = 1 - std::clamp(t, 0.0f, 1.0f);
    sr->color.a = flashAlpha * left * left;
}

void LightCont::OnDisable() {
    // The flash is not the bolt's own, so a strike cut short would leave it on the screen.
    if (engine::SpriteRenderer* sr = flash.Get()) sr->color.a = 0;
}

}  // namespace game
