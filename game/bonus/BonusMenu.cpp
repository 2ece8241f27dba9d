/*
 * Runs the bonus panel while a level plays: covers and lights are switched on by index, a freshly
 * shown light flares and fades, and multipliers become percent texts. ShowLight activates a slot's
 * object and restarts its BonusLight, whose OnUpdate then ages the flare and writes Alpha into the
 * glow's colour. Missing objects and out-of-range indexes are passed over without effect.
 */
#include "game/bonus/BonusMenu.hpp"

#include <cmath>

#include "engine/gfx/Ui.hpp"
#include "game/level/GAMEController.hpp"

namespace game {

std::string BonusPercent(float multiplier) {
    // nearbyint rounds halves to even in the default rounding mode.
    const double whole = std::nearbyint(double(multiplier) * 100.0 - 100.0);
    // 1.25 gives 25%, 0.9 gives -10%; the integer cast keeps to_string from printing decimals.
    return std::to_string(static_cast<long long>(whole)) + "%";
}

void BonusLight::Flare() {
    ++flares;
    age = 0;
}

float BonusLight::Alpha() const {
    if (age >= FLARE) return SOFT_ALPHA;
    // Three bright pulses that settle into the soft glow.
    const float t = age / FLARE;
    // The cosine turns three times over the flare: at age 0 alpha is 1, at 2 s the pulse is 0 and
    // alpha 0.6.
    const float pulse = 0.5f + 0.5f * std::cos(t * 3 * 6.2831853f);
    return SOFT_ALPHA + (1 - SOFT_ALPHA) * (1 - t) * pulse;
}

void BonusLight::OnUpdate() {
    // Unscaled time: the wheel and a paused game still let the light settle.
    age += float(GetTime().UnscaledFrameTime());
    if (glow) glow->color.a = Alpha();
}

void BonusMenu::OnStart() {
    if (GAMEController* gc = GetScene().FindObjectOfType<GAMEController>()) gc->RestoreBonuses();
}

void BonusMenu::ShowLight(int index) {
    if (index < 0 || index >= int(lights.size()) || !lights[size_t(index)]) return;
    engine::GameObject& light = *lights[size_t(index)];
    light.SetActive(true);
    if (auto* l = light.TryGet<BonusLight>()) l->Flare();
}

void BonusMenu::ShowCover(int index) {
    if (index >= 0 && index < int(covers.size()) && covers[size_t(index)]) covers[size_t(index)]->SetActive(true);
}

bool BonusMenu::LightShown(int index) const {
    return index >= 0 && index < int(lights.size()) && lights[size_t(index)] && lights[size_t(index)]->ActiveSelf();
}

bool BonusMenu::CoverShown(int index) const {
    return index >= 0 && index < int(covers.size()) && covers[size_t(index)] && covers[size_t(index)]->ActiveSelf();
}

void BonusMenu::SetText(engine::ScreenText* text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace game
