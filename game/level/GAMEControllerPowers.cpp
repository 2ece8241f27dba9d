// The level controller's side of the three summoned powers: their buttons (ready, used, waiting)
// and the arrow rain and the summoned warrior that the hero calls. When a power may be cast is
// the hero's rule; the active waves are the numbers both sides read.
#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "game/allies/Soldier.hpp"
#include "game/level/GAMEController.hpp"
#include "game/level/TouchKey.hpp"
#include "game/powers/ArrowRain.hpp"
#include "game/waves/WaveController.hpp"

namespace game {

namespace {
constexpr float WARRIOR_Y = 0.78f;      // the foot line of every foot soldier
constexpr float WARRIOR_MARCH = 6.0f;   // how far out from where he appears the warrior takes his post
}  // namespace

int GAMEController::CurrentWave() const { return waveC ? waveC->waveId : 0; }

// The picture says ready or not; a power waiting for its wave also counts the waves left on its
// button ("2" in the wave it was cast, "1" in the next), a locked one shows neither.
void GAMEController::SetPowerButton(TouchKey* button, int power, bool ready, int level, int activeWave) {
    if (!button) return;
    const size_t sprite = size_t(ready ? power + 3 : power);  // magicsSprites: 0-2 not ready, 3-5 ready
    if (sprite < magicsSprites.size()) button->SetIcon(magicsSprites[sprite]);
    const int wait = activeWave - CurrentWave();
    button->SetLabel(!ready && level > 0 && wait > 0 && wait <= 2 ? std::to_string(wait) : "");
}

void GAMEController::UnlockArrowRainButton() { SetPowerButton(arrorRainBtn, 0, true, arrowRainUnlocked, arrowRainActiveWave); }
void GAMEController::UnlockVikingButton() { SetPowerButton(vikingBtn, 1, true, vikingsUnlocked, vikingActiveWave); }
void GAMEController::UnlockEaglesButton() { SetPowerButton(eaglesBtn, 2, true, eaglesUnlocked, eaglesActiveWave); }
void GAMEController::DisableArrowRainButton() { SetPowerButton(arrorRainBtn, 0, false, arrowRainUnlocked, arrowRainActiveWave); }
void GAMEController::DisableVikingButton() { SetPowerButton(vikingBtn, 1, false, vikingsUnlocked, vikingActiveWave); }
void GAMEController::DisableEaglesButton() { SetPowerButton(eaglesBtn, 2, false, eaglesUnlocked, eaglesActiveWave); }

void GAMEController::RefreshPowerButtons() {
    const int wave = CurrentWave();
    // Eagles, warrior, arrow rain: each lit once its wave has come, else shown waiting (or locked).
    if (eaglesUnlocked > 0 && wave >= eaglesActiveWave) UnlockEaglesButton();
    else DisableEaglesButton();
    if (vikingsUnlocked > 0 && wave >= vikingActiveWave) UnlockVikingButton();
    else DisableVikingButton();
    if (arrowRainUnlocked > 0 && wave >= arrowRainActiveWave) UnlockArrowRainButton();
    else DisableArrowRainButton();
}

void GAMEController::CallArrowRain(float x) {
    ArrowRain* rain = arrowRainObj.Get();
    if (!rain) {
        engine::LogWarning("arrow rain at x " + NumberText(x) + ": the volley is gone from the level; nothing falls");
        return;
    }
    rain->CallArrowRain({x, ARROW_RAIN_Y, 0});
}

Soldier* GAMEController::CallViking(float x) {
    if (!viking) return nullptr;
    engine::GameObject& o = GetScene().Instantiate(*viking, {x - 1, WARRIOR_Y, 0}, Object().Rotation());
    Soldier* unit = o.TryGet<Soldier>();
    if (!unit) return nullptr;
    // He faces away from the middle, towards the gate of his half, and marches a little that way.
    const bool left = x <= 72;
    unit->FlipControl(left ? -500.0f : 500.0f);
    unit->health = moreSoldiersHP * unit->baseHealth;
    unit->speed = 0;  // he stands while the summoning's flash fades, then sets out (SetPreviousAction)
    unit->SetPreviousAction(1);
    unit->GoToDestionation2(o.Position().x + (left ? -WARRIOR_MARCH : WARRIOR_MARCH));
    if (summonFlash) GetScene().Instantiate(*summonFlash, o.Position(), Object().Rotation());
    o.SendCall("PlayAppearSound");
    AddInfantry(unit);
    return unit;
}

}  // namespace game
