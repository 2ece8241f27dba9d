/*
 * Shows a prize wheel between two waves, spins it on a press and hands out what it stops at. Each
 * showing pauses the hero and sets the wheel back to zero; OnUpdate then waits for a press, and
 * StartSpin settles the sector before anything moves. The SpinWheel routine plays the way to that
 * sector, grants the prize and calls HideWheel, which frees the hero and ends the wave. The flag
 * spinning stays true from StartSpin to HideWheel, so presses during the spin or the prize display
 * do nothing. A small pointer class ticks and flicks as sectors pass.
 */
#include "game/wheel/WheelController.hpp"

#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/Ui.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/level/GAMEController.hpp"
#include "game/waves/WaveController.hpp"
#include "game/wheel/WheelPrizes.hpp"

namespace game {

namespace {
constexpr double ARROW_DELAY = 1, HIDE_DELAY = 2.2;
constexpr float SPIN_SECONDS_PER_TURN = 5;
}  // namespace

void WheelArrow::PegPassed() {
    ++ticks;
    m_since = 0;
    if (audio && wheel && int(wheel->sounds.size()) > WHEEL_TICK_CLIP) audio->PlayOneShot(wheel->sounds[WHEEL_TICK_CLIP]);
}

void WheelArrow::OnUpdate() {
    m_since += float(GetTime().UnscaledFrameTime());
    const float t = std::min(1.0f, m_since / FLICK_TIME);
    // A passing peg resets m_since, which puts the pointer at REST minus FLICK; from there it
    // returns in a straight line, so halfway through FLICK_TIME half of FLICK is left. t stops at
    // 1, which then holds it at REST.
    const float rotation = REST - FLICK * (1 - t);
    Object().SetLocalRotation(rotation);
    // The pointer's picture points down; at REST (178) it leans two degrees, a flick tilts it more.
    if (picture) picture->rotation = rotation - 180;
}

const engine::CallTable& WheelController::Calls() {
    static const auto table = engine::MakeCalls<WheelController>({
        {"HideWheel", &WheelController::HideWheel},
        {"ShowArrow", &WheelController::ShowArrow},
        {"ResetArrow", &WheelController::ResetArrow},
    });
    return table;
}

void WheelController::OnCreate() {
    if (!wheel) wheel = &Object();
    if (prizeObj && !prizeRenderer) prizeRenderer = prizeObj->TryGet<engine::Panel>();
    if (!gameController) gameController = GetScene().FindObjectOfType<GAMEController>();
    // Starts fast and slows to a stop: at half the time the wheel has made 0.875 of its way. The
    // curve must end at 1, or the disc would jump when SpinWheel sets the final angle.
    if (!animationCurve) animationCurve = [](float t) { return 1 - (1 - t) * (1 - t) * (1 - t); };
}

void WheelController::OnStart() {
    spinning = false;
    // 24 sectors give 15 degrees each; the same 15 is the fallback that avoids dividing by zero.
    anglePerItem = priceCnt > 0 ? 360 / priceCnt : 15;
}

WaveController* WheelController::Waves() const { return gameController ? gameController->waveC : nullptr; }

void WheelController::ReadForcedPrize() {
    // Set afresh at each showing. Any negative value leaves the sector to chance, because the
    // later tests ask only whether NAGRADA is at least 0.
    NAGRADA = -1;
    const engine::Settings* settings = GetEngine().GetSettings();
    if (!settings || !settings->Has("NAGRADA")) return;
    const int forced = settings->GetInt("NAGRADA", -1);
    if (forced >= priceCnt) {
        engine::LogWarning("wheel: NAGRADA " + std::to_string(forced) + " names no sector (0 to " +
                           std::to_string(priceCnt - 1) + "); the prize is left to chance");
        return;
    }
    NAGRADA = forced;
}

void WheelController::OnEnable() {
    ReadForcedPrize();
    engine::LogInfo("wheel: shown at " + std::to_string(int(GetTime().UnscaledTime())) + " s" +
                    (NAGRADA >= 0 ? ", every spin stops at sector " + std::to_string(NAGRADA) : ""));
    // 1.
    if (gameController) {
        gameController->DisableTouchControls();
        if (gameController->player) gameController->player->paused = true;
    }
    // 2.
    if (arrow) {
        arrow->SetLocalRotation(WheelArrow::REST);
        arrow->SetActive(false);
    }
    // 3.
    if (WaveController* waves = Waves(); waves && waves->blackFadeScreen) {
        waves->blackFadeScreen->SetActive(true);
        if (auto* anim = waves->blackFadeScreen->TryGet<engine::Animator>()) anim->Play("FadeToBlack");
    }
    // 4-5.
    SetAngle(0);
    if (PrizeWon) PrizeWon->SetActive(false);
    if (wheelText) wheelText->SetActive(true);
    CallLater("ShowArrow", ARROW_DELAY);
}

void WheelController::ShowArrow() {
    if (arrow) arrow->SetActive(true);
}

void WheelController::ResetArrow() {
    if (arrow) arrow->SetLocalRotation(WheelArrow::REST);
}

// Any key, pad control or pointer can start the spin, but only in the frame where it goes down;
// one held since earlier does not count.
bool WheelController::SomethingWentDown() const {
    const engine::InputSystem* input = GetEngine().Service<engine::InputSystem>();
    if (!input) return false;
    using engine::ControlPath;
    for (int k = 1; k < engine::KEY_CODE_COUNT; ++k)
        if (input->Read(ControlPath::Of(engine::Key(k))).wentDown) return true;
    for (int c = 0; c < engine::PAD_CONTROL_COUNT; ++c)
        if (input->Read(ControlPath::Of(engine::PadControl(c))).wentDown) return true;
    for (const engine::PointerSample& p : input->FramePointerEvents())
        if (p.type == engine::InputEvent::Type::PointerDown) return true;
    return false;
}

void WheelController::OnUpdate() {
    countdown -= float(GetTime().UnscaledFrameTime());
    if (countdown <= 0 && !spinning && SomethingWentDown()) StartSpin();
}

void WheelController::StartSpin() {
    // 1-4.
    spinning = true;
    ++spins;
    if (!animationCurve) animationCurve = [](float t) { return 1 - (1 - t) * (1 - t) * (1 - t); };
    if (wheelText) wheelText->SetActive(false);
    randomTime = GetRandom().Range(1, 4);
    itemNumber = GetRandom().Range(0, priceCnt);
    if (NAGRADA >= 0) itemNumber = NAGRADA;
    // Whole turns leave the sector under the pointer unchanged; only anglePerItem * itemNumber
    // chooses it. With 15 degrees per sector, randomTime 2 and sector 5, the spin takes 10 s and
    // ends at 75 + 720 = 795 degrees.
    StartRoutine(SpinWheel(float(randomTime) * SPIN_SECONDS_PER_TURN,
                           float(anglePerItem * itemNumber + randomTime * 360)));
}

void WheelController::SetAngle(float degrees) {
    angle = degrees;
    // The disc turns counter-clockwise as the angle grows; sector i sits i x 15 degrees clockwise
    // from the top of the disc, so it stands under the pointer once the wheel has turned i x 15.
    if (disc) disc->rotation = -degrees;
    if (!disc) return;
    const float radius = disc->size.x * 0.375f;
    for (size_t i = 0; i < prizePictures.size(); ++i) {
        engine::Panel* p = prizePictures[i];
        if (!p) continue;
        // For sector 3 with the wheel at 30 this is 45 - 30 = 15 degrees, a little to the right of
        // the top. Only the offsets change below, so the pictures circle the hub without tilting.
        const float a = (float(anglePerItem) * float(i) - degrees) * 3.14159265f / 180;
        p->offset = {disc->offset.x + radius * std::sin(a), disc->offset.y - radius * std::cos(a)};
        // A gold sector's amount stands nearer the hub, on the same spoke as its coins.
        const float inner = radius - p->size.y * 0.78f;
        if (i < prizeLabels.size() && prizeLabels[i])
            prizeLabels[i]->offset = {disc->offset.x + inner * std::sin(a), disc->offset.y - inner * std::cos(a)};
    }
}

engine::Routine WheelController::SpinWheel(float time, float maxAngle) {
    // 1.
    PlayerControl* hero = gameController ? gameController->player : nullptr;
    if (hero) {
        // Must be read before the force is set to 0, since HideWheel gives the hero this value
        // back.
        tempHeroForce = hero->moveForce;
        hero->moveForce = 0;
    }
    if (aud && spinSound) aud->PlayOneShot(spinSound);
    // 2-3.
    const float start = angle, turn = maxAngle - start;
    const float half = float(anglePerItem) / 2;
    // The pegs stand on the borders between sectors, half a sector from the centres: at 15 degrees
    // per sector, an angle of 7 still gives 0 and 8 gives 1. A frame that passes several pegs
    // ticks once.
    auto pegs = [&](float a) { return int(std::floor((a + half) / float(anglePerItem))); };
    int lastPeg = pegs(start);
    double timer = 0;
    WheelArrow* pointer = arrow ? arrow->TryGet<WheelArrow>() : nullptr;
    while (timer < time) {
        SetAngle(start + turn * animationCurve(float(timer / time)));
        if (const int peg = pegs(angle); peg != lastPeg) {
            lastPeg = peg;
            if (pointer) pointer->PegPassed();
        }
        co_await engine::NextFrame{};
        timer += GetTime().UnscaledFrameTime();
    }
    // 4.
    SetAngle(start + turn);
    spinSeconds = timer;
    if (prizeRenderer && itemNumber >= 0 && itemNumber < int(prizesSpr.size())) prizeRenderer->sprite = prizesSpr[size_t(itemNumber)];
    if (PrizeWon) PrizeWon->SetActive(true);
    if (WaveController* waves = Waves()) waves->FadeOutBlackScreen();
    // 5.
    lastSector = itemNumber;
    // Granted before HideWheel calls EndWave, so that the save made there comes after the prize.
    lastPrize = gameController ? GrantWheelPrize(*gameController, itemNumber) : "";
    if (prizeText) prizeText->SetText(lastPrize);
    if (itemNumber >= 0 && itemNumber < WHEEL_SECTORS && aud) {
        const int clip = WheelSectors()[size_t(itemNumber)].sound;
        if (clip < int(sounds.size())) aud->PlayOneShot(sounds[size_t(clip)]);
    }
    engine::LogInfo("wheel: sector " + std::to_string(itemNumber) + " after " + std::to_string(randomTime) +
                    " turns: " + lastPrize);
    // The prize stays on show for 2.2 s of unscaled time, then the wave ends.
    co_await engine::WaitUnscaledSeconds(HIDE_DELAY);
    HideWheel();
}

void WheelController::HideWheel() {
    if (!spinning) return;  // closed already
    // 1.
    if (PrizeWon) PrizeWon->SetActive(false);
    // From here on a second HideWheel returns at the top, so the wave is not ended twice, and the
    // next showing can spin again.
    spinning = false;
    WaveController* waves = Waves();
    // 3 before 2's hiding of this panel, so nothing below depends on a running routine.
    PlayerControl* hero = gameController ? gameController->player : nullptr;
    if (hero) {
        hero->moveForce = tempHeroForce;
        hero->paused = false;
    }
    if (waves && waves->blackFadeScreen) waves->blackFadeScreen->SetActive(false);
    if (gameController) gameController->EnableTouchControls();
    // 2.
    if (waves) waves->EndWave();
    if (wheel) wheel->SetActive(false);
}

}  // namespace game
