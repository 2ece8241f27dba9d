/*
 * Redraws the power medallions each frame from the level controller's unlock levels, active waves
 * and current wave. One function decides the look and the update only paints it, so no state is
 * kept between frames.
 */
#include "game/powers/PowerBar.hpp"

#include <string>

#include "engine/gfx/Ui.hpp"
#include "game/level/GAMEController.hpp"
#include "game/waves/WaveController.hpp"

namespace game {

// `power` indexes the arrays unchecked and must be 0 to 2. Being locked wins over waiting,
// whatever the wave.
PowerBar::Look PowerBar::LookOf(int power) const {
    if (!gc) return Look::Locked;
    const int levels[3] = {gc->arrowRainUnlocked, gc->vikingsUnlocked, gc->eaglesUnlocked};
    const int waves[3] = {gc->arrowRainActiveWave, gc->vikingActiveWave, gc->eaglesActiveWave};
    if (levels[power] < 1) return Look::Locked;
    const int wave = gc->waveC ? gc->waveC->waveId : 0;
    return wave >= waves[power] ? Look::Ready : Look::Waiting;
}

void PowerBar::OnUpdate() {
    if (!gc) return;
    const int wave = gc->waveC ? gc->waveC->waveId : 0;
    const int waves[3] = {gc->arrowRainActiveWave, gc->vikingActiveWave, gc->eaglesActiveWave};
    for (int i = 0; i < 3; ++i) {
        Slot& s = slots[size_t(i)];
        const Look look = LookOf(i);
        // Between waves a ready power still shows ready: it answers as soon as the wave starts.
        if (s.medallion) {
            s.medallion->sprite = look == Look::Ready ? s.ready : s.off;
            s.medallion->color = {1, 1, 1, look == Look::Locked ? 0.35f : 1.0f};
        }
        if (s.key) s.key->color.a = look == Look::Ready ? 1.0f : 0.0f;
        // With active wave 12 and current wave 9 this shows "3"; for the other looks the text is
        // emptied.
        if (s.wait) s.wait->SetText(look == Look::Waiting ? std::to_string(waves[i] - wave) : "");
    }
}

}  // namespace game
