/*
 * Turns the hero's input into walking, unit calls, training and powers. The fixed step reads the
 * Move axis and pushes the body; the frame update first settles which building serves him, then
 * handles the pressed keys. A power has two halves: the key starts the pose and sound, and a call
 * made by name half a second later sets the waiting time and releases it. The trigger callbacks
 * keep the one training candidate, which TrainCandidate replaces with a new unit. The paused flag
 * shuts out most commands, so whatever opens a panel has to set it.
 */
#include "game/hero/PlayerControl.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/allies/Soldier.hpp"
#include "game/buildings/Building.hpp"
#include "game/frontend/GameSettings.hpp"
#include "game/hero/PlayerControls.hpp"
#include "game/level/GAMEController.hpp"
#include "game/level/TouchKey.hpp"
#include "game/powers/EaglesController.hpp"
#include "game/waves/WaveController.hpp"

namespace game {

// CallLater is given these names as strings, so a renamed method needs its entry here and the
// strings at its callers changed together.
const engine::CallTable& PlayerControl::Calls() {
    static const auto table = engine::MakeCalls<PlayerControl>({
        {"Flip", &PlayerControl::Flip},
        {"SetMaxSpeed", &PlayerControl::SetMaxSpeed},
        {"SetMaxSpeedZero", &PlayerControl::SetMaxSpeedZero},
        {"SetMaxSpeedZero2", &PlayerControl::SetMaxSpeedZero2},
        {"SetMaxSpeed2", &PlayerControl::SetMaxSpeed2},
        {"SetPlayerBonuses", &PlayerControl::SetPlayerBonuses},
        {"ReturnBehaviour", &PlayerControl::ReturnBehaviour},
        {"PlayThrowSpearSound", &PlayerControl::PlayThrowSpearSound},
        {"HideDust", &PlayerControl::HideDust},
        {"PauseGame", &PlayerControl::PauseGame},
        {"FastForward", &PlayerControl::FastForward},
        {"CallArrowRainDelay", &PlayerControl::CallArrowRainDelay},
        {"CallVikingDelay", &PlayerControl::CallVikingDelay},
        {"CallEaglesDelay", &PlayerControl::CallEaglesDelay},
    });
    return table;
}

void PlayerControl::OnCreate() {
    if (!gamecontroller) gamecontroller = GetScene().FindObjectOfType<GAMEController>();
    if (!anim) anim = TryGet<engine::Animator>();
    if (!aud1) aud1 = TryGet<engine::AudioSource>();
    if (!rb) rb = TryGet<engine::Rigidbody>();
    maxSpeed = mSpeed;
}

// The set of actions is built anew at each enable and destroyed at disable, so no reference to an
// action may be kept across the two. The defaults go in first because the stored bindings are laid
// over them.
void PlayerControl::OnEnable() {
    engine::InputSystem* input = GetEngine().Service<engine::InputSystem>();
    if (!input) return;  // a scene without input (some tests) has a hero that only stands
    pControls = PlayerControls::CreateWithDefaultBindings(*input);
    ApplyStoredBindings(*pControls, GetEngine().GetSettings());  // what the player rebound
    // An unplugged game-pad must not leave the hero running into the enemy: pause.
    m_detached = input->OnDeviceDetached([this](const auto&) { PauseGame(); });
}

void PlayerControl::OnDisable() {
    m_detached.Reset();
    pControls.reset();
}

void PlayerControl::SetAnimBool(const char* name, bool value) {
    if (anim) anim->SetBool(name, value);
}

void PlayerControl::PlaySound(int index) {
    if (aud1 && index >= 0 && index < int(sounds.size())) aud1->PlayOneShot(sounds[size_t(index)]);
}

int PlayerControl::WaveId() const { return gamecontroller && gamecontroller->waveC ? gamecontroller->waveC->waveId : 0; }

// Back onto the strip, with no speed outwards: the body may have stepped past an end in the last move.
void PlayerControl::KeepOnStrip() {
    // The inner max keeps the clamp's bounds in order even if the strip's ends are set the wrong
    // way round. Only outward speed is cleared: at the left end a velocity of -3 becomes 0, while
    // +2, which leads back inside, stays.
    engine::Vec3 at = Object().Position();
    const float x = std::clamp(at.x, walkMinX, std::max(walkMinX, walkMaxX));
    if (x == at.x) return;
    at.x = x;
    Object().SetPosition(at);
    if (rb && (x <= walkMinX ? rb->velocity.x < 0 : rb->velocity.x > 0)) rb->velocity.x = 0;
}

void PlayerControl::OnFixedStep() {
    KeepOnStrip();
    // Walked off before the new unit's box ever met his: there is no stay to wait out.
    if (Soldier* trained = m_trainedHere.Get(); trained && ++m_trainedSteps > 1 && !TouchingBox(*trained))
        m_trainedHere = {};
    h = pControls ? pControls->Move.Value() : 0;
    // At an end of the strip a push outwards is no push: he stands, without walking on the spot.
    const float x = Object().Position().x;
    // KeepOnStrip has just put him exactly on the end if he was past it, so these comparisons
    // include equality. Clearing h here also ends the walking animation and the dust below.
    if ((x <= walkMinX && h < 0) || (x >= walkMaxX && h > 0)) h = 0;
    if (h != 0 && !moving) {
        moving = true;
        SetAnimBool("moving", true);
        if (dustObj) dustObj->SetActive(true);
    } else if (h == 0 && moving) {
        moving = false;
        SetAnimBool("moving", false);
        CallLater("HideDust", 0.2);
    }
    if (!rb) return;
    // Pushed twice below top speed (or against the motion), once at it: a quick start, a firm cap.
    if (h * rb->velocity.x < maxSpeed) rb->AddForce({h * moveForce, 0});
    rb->AddForce({h * moveForce, 0});
    // The cap keeps the direction: with a maxSpeed of 3.45, a velocity of -4.1 becomes -3.45.
    if (std::fabs(rb->velocity.x) > maxSpeed) rb->velocity.x = std::copysign(maxSpeed, rb->velocity.x);
    // He turns by the push, not by the velocity, so he already faces the new way while still
    // sliding the old one. With h at 0 he keeps his last facing.
    if ((h > 0 && !facingRight) || (h < 0 && facingRight)) Flip();
}

void PlayerControl::OnUpdate() {
    ChooseBuilding();  // he may have walked nearer to the other of two buildings; before they read Build
    if (!pControls || !gamecontroller) return;
    PlayerControls& c = *pControls;
    GAMEController& gc = *gamecontroller;
    // Read once, before the keys, and used only to decide whether a call sound starts; the unit is
    // called either way. The powers below ask the source again, so a call sound begun in this same
    // frame counts against them.
    const bool audBusy = aud1 && aud1->IsPlaying();
    const float x = Object().Position().x;

    if (c.CallInfantry.WentDown() && !paused) {
        if (!audBusy && sounds.size() > 2 && aud1) {
            aud1->clip = sounds[2];
            aud1->Play();
        }
        SetAnimBool("callInfantry", true);
        CallLater("ReturnBehaviour", 0.45);
        // Three choices in order: a unit with action 0, then one with action 2 from the other
        // sector, then any with action 2. The short circuit stops at the first success, so one
        // press sends one unit at most.
        if (!ReturnSector0Soldier() && !ReturnOpositeSectorSoldier(SectorOf(x))) CallAnyDefender(gc.infantries, false);
    }
    if (c.CallArcher.WentDown() && !paused) {
        if (!audBusy && sounds.size() > 3 && aud1) {
            aud1->clip = sounds[3];
            aud1->Play();
        }
        SetAnimBool("callArcher", true);
        CallLater("ReturnBehaviour", 0.45);
        if (!ReturnSector0Archer() && !ReturnOpositeSectorArcher(SectorOf(x))) CallAnyDefender(gc.archers, true);
    }
    if (c.ArrowRain.WentDown() && !(aud1 && aud1->IsPlaying()) && !paused) {
        // Locked or between waves is refused aloud. A power still waiting for its wave is ignored
        // without a sound or a message: cast in wave 5, it stays silent in wave 6 and answers
        // again in wave 7.
        if (gc.arrowRainUnlocked < 1 || gc.betweenWaves) RefusePower(gc.arrowRainUnlocked, "Arrow rain");
        else if (WaveId() >= gc.arrowRainActiveWave && !(aud1 && aud1->IsPlaying())) CastPower("CallArrowRainDelay");
    }
    if (c.CallViking.WentDown() && !paused) {
        if (gc.vikingsUnlocked < 1 || gc.betweenWaves) {
            RefusePower(gc.vikingsUnlocked, "The summoned warrior");
        } else if (WaveId() >= gc.vikingActiveWave && gc.vikingsCount <= 1 && !(aud1 && aud1->IsPlaying())) {
            CastPower("CallVikingDelay");
            // Counted at the key press, not when the warrior comes half a second later, so a
            // second press in between already sees the new number. A cast can start at a count of
            // 0 or 1, but not at 2.
            gc.vikingsCount += 1;
        }
    }
    if (c.CallEagles.WentDown() && !paused) {
        if (gc.eaglesUnlocked < 1 || gc.betweenWaves) RefusePower(gc.eaglesUnlocked, "Wrath of Gods");
        else if (WaveId() >= gc.eaglesActiveWave && !(aud1 && aud1->IsPlaying())) CastPower("CallEaglesDelay");
    }
    if (c.skipWave.WentDown() && !paused && !gc.betweenWaves) FastForward();
    if (c.Encyclopedia.WentDown() && !(aud1 && aud1->IsPlaying()) && !PanelShown(gc.wheel) &&
        !PanelShown(gc.pauseGame) && !paused) {
        gc.DisableTouchControls();
        paused = true;
        gc.ShowEncyclopedia();
    }
    // A first test at the infantry price only. With trainCost 2 and 2 coins an archer passes here,
    // but TrainCandidate asks 3 for it and turns it down.
    if (c.Train.WentDown() && gc.coins >= float(trainCost) && !paused && inSoldierRange) TrainCandidate();
    // Exit looks at the panels instead of the paused flag, so that the pause menu does not open on
    // top of one of them.
    if (c.Exit.WentDown() && !PanelShown(gc.wheel) && !PanelShown(gc.encyclopedia) && !PanelShown(gc.turorialC) &&
        !PanelShown(gc.pauseGame)) {
        paused = true;
        gc.DisableTouchControls();
        GetEngine().GetTime().SetScale(0);
        if (gc.pauseGame) gc.pauseGame->SetActive(true);
    }
}

// After the frame's steps, so that no frame is drawn with the hero past an end.
void PlayerControl::OnAfterUpdate() { KeepOnStrip(); }

// The refusal sound, and the reason on the error line, so that a player learns why nothing came.
void PlayerControl::RefusePower(int level, const std::string& power) {
    if (!gamecontroller) return;
    gamecontroller->PlayNoMoneySound2();
    // The lock is named first, even between waves, since waiting for a wave would not help with a
    // power not yet won.
    gamecontroller->SignError(level < 1 ? power + POWER_LOCKED : POWER_BETWEEN_WAVES);
}

// Nothing is spent here; the delayed method sets the waiting time. The callMagic pose stays on
// until SetMaxSpeed2 clears it.
void PlayerControl::CastPower(const char* delayedCall) {
    PlaySound(0);
    SetAnimBool("callMagic", true);
    CallLater(delayedCall, 0.5);
}

void PlayerControl::Flip() {
    facingRight = !facingRight;
    engine::Vec2 s = Object().LocalScale();
    s.x = -s.x;
    Object().SetLocalScale(s);
}

// SetMaxSpeed and SetMaxSpeedZero change the speed cap, while SetMaxSpeedZero2 and SetMaxSpeed2
// change the pushing force. With the force at 0 the input no longer moves him, though he can still
// turn.
void PlayerControl::SetMaxSpeed() { maxSpeed = mSpeed; }
void PlayerControl::SetMaxSpeedZero() { maxSpeed = 0.5f; }
void PlayerControl::SetMaxSpeedZero2() { moveForce = 0; }
void PlayerControl::SetMaxSpeed2() {
    SetAnimBool("callMagic", false);
    moveForce = moveForem;
}
void PlayerControl::SetPlayerBonuses() {
    const float bonus = gamecontroller ? gamecontroller->morePlayerSpeed : 0;
    // Worked out from baseSpeed each time, so repeated calls do not add up: a bonus of 3 gives
    // 3.45 + 0.6 = 4.05. mSpeed has to change too, because SetMaxSpeed restores the cap from it.
    mSpeed = maxSpeed = baseSpeed + bonus * 0.2f;
}
void PlayerControl::ReturnBehaviour() {
    SetAnimBool("callInfantry", false);
    SetAnimBool("callArcher", false);
}
void PlayerControl::PlayThrowSpearSound() { PlaySound(1); }
void PlayerControl::HideDust() {
    if (dustObj) dustObj->SetActive(false);
}

// This only ever stops the game and is no toggle: a second call, say from a game-pad unplugged in
// the menu, leaves it paused.
void PlayerControl::PauseGame() {
    paused = true;
    GetEngine().GetTime().SetScale(0);
    if (gamecontroller && gamecontroller->pauseGame) gamecontroller->pauseGame->SetActive(true);
}

void PlayerControl::FastForward() {
    if (!gamecontroller) return;
    TouchKey* ff = gamecontroller->fastForwardKey;
    // While the fast-forward key is hidden, the first press only brings it up and leaves the speed
    // alone; the next one changes the speed.
    if (ff && !ff->Shown()) {
        ff->Object().SetActive(true);
        return;
    }
    if (GetEngine().GetTime().Scale() != 1) {
        gamecontroller->NormalTime();
        GetEngine().GetTime().SetScale(1);
    } else {
        gamecontroller->SpeedTime();
        GetEngine().GetTime().SetScale(1.8f);
    }
}

// The second half of a cast, 0.5 s after the key: the power waits two waves from now, its
// button goes dark, and the power comes where the hero stands at this moment.
void PlayerControl::CallArrowRainDelay() {
    if (!gamecontroller) return;
    // The wave is read now, not at the key press, so if a new wave began during the half second,
    // the wait counts from that one.
    gamecontroller->arrowRainActiveWave = WaveId() + 2;
    gamecontroller->DisableArrowRainButton();
    const float x = Object().Position().x;
    // The rain is aimed ahead of him: from x = 40 it is called at 45.3 when he faces right and at
    // 37.5 when he faces left.
    gamecontroller->CallArrowRain(facingRight ? x + 5.3f : x - 2.5f);
}
void PlayerControl::CallVikingDelay() {
    if (!gamecontroller) return;
    gamecontroller->vikingActiveWave = WaveId() + 2;
    gamecontroller->DisableVikingButton();
    gamecontroller->CallViking(Object().Position().x);
}
void PlayerControl::CallEaglesDelay() {
    if (!gamecontroller) return;
    gamecontroller->eaglesActiveWave = WaveId() + 2;
    gamecontroller->DisableEaglesButton();
    // The waiting time and the dark button are already set by now, so they apply even when the
    // flight is gone. An unlock level of 1 passes 8 on, level 2 passes 9.
    if (EaglesController* e = eagles.Get()) e->CallEagles(float(gamecontroller->eaglesUnlocked + 7));
    else engine::LogWarning("eagles: the flight is gone from the level; nothing strikes");
}

namespace {
// Sends the first unit of `list` that `qualifies` to a spot within `spread` of x; false if none does.
template <class Qualifies>
bool CallFirst(const UnitRegistry<Soldier>& list, Qualifies qualifies, float x, float spread, engine::Random& random) {
    // The first match in the registry's order is taken, not the nearest one. The random spread
    // keeps units called one after another from all heading for the same point; each keeps its own
    // height.
    for (Soldier* unit : list) {
        if (!qualifies(*unit)) continue;
        unit->CallSoldier({random.Range(x - spread, x + spread), unit->Object().Position().y, 0});
        return true;
    }
    return false;
}
}  // namespace

bool PlayerControl::ReturnSector0Soldier() {
    if (!gamecontroller) return false;
    return CallFirst(gamecontroller->infantries, [](Soldier& u) { return u.action == 0; }, Object().Position().x, 0.2f,
                     GetRandom());
}

bool PlayerControl::ReturnSector0Archer() {
    if (!gamecontroller) return false;
    // Archers above level 2 are never called, here or in the two fallbacks.
    return CallFirst(gamecontroller->archers, [](Soldier& u) { return u.action == 0 && u.level <= 2; },
                     Object().Position().x, 0.3f, GetRandom());
}

bool PlayerControl::ReturnOpositeSectorSoldier(int sector) {
    if (!gamecontroller) return false;
    return CallFirst(gamecontroller->infantries, [sector](Soldier& u) { return u.sector != sector && u.action == 2; },
                     Object().Position().x, 0.2f, GetRandom());
}

bool PlayerControl::ReturnOpositeSectorArcher(int sector) {
    if (!gamecontroller) return false;
    return CallFirst(gamecontroller->archers,
                     [sector](Soldier& u) { return u.sector != sector && u.action == 2 && u.level <= 2; },
                     Object().Position().x, 0.3f, GetRandom());
}

// The flag adds the level limit; the kind of unit comes from the list passed in. If nothing
// qualifies, the press has only played its pose and sound.
void PlayerControl::CallAnyDefender(const UnitRegistry<Soldier>& list, bool archersOnly) {
    CallFirst(list, [archersOnly](Soldier& u) { return u.action == 2 && (!archersOnly || u.level <= 2); },
              Object().Position().x, 0.3f, GetRandom());
}

void PlayerControl::TrainCandidate() {
    inSoldierRange = false;  // before any test: a refused attempt also ends the candidacy
    Soldier* unit = collSoldiers.empty() ? nullptr : collSoldiers.front().Get();
    if (!unit || unit->health <= 0 || !gamecontroller) return;  // a candidate that died meanwhile
    GAMEController& gc = *gamecontroller;
    // The same rule as the unit's upgrade marker; archers cost one more.
    if (!unit->CanBeUpgraded()) return;
    const bool infantry = unit->typeId == 1;
    const int price = infantry ? trainCost : trainCost + 1;
    if (gc.coins < float(price)) return;
    if (unit->anim) {
        unit->anim->SetBool("walking", false);
        unit->anim->SetBool("attacking", false);
        unit->anim->SetBool("upgrade", true);
    }
    // Zero health marks the old unit as spent for its last half second: TrainCandidate refuses it
    // and OnTriggerExit ignores it. Its action is saved before being overwritten, because the new
    // unit takes it over along with the position and destination.
    unit->health = 0;
    soldAction = unit->action;
    unit->action = -1;
    if (unit->rb) unit->rb->velocity = {0, 2};
    const float x = unit->Object().Position().x;
    const float destination = unit->destination.x;
    const int level = unit->level;
    // The old unit leaves the field as the new one takes its place.
    unit->CallLater("RemoveSoldier", 0.5);
    Soldier* next = nullptr;
    if (infantry) {
        gc.RemoveInfantry(unit);
        // No coins are taken in this method; the price is handed on with the new unit.
        next = gc.SetSoldier(level, x, price, soldAction, destination);
    } else {
        gc.RemoveArcher(unit);
        next = gc.SetArcher(level, x, price, soldAction, destination);
    }
    m_trainedHere = next ? next->Object().HandleOf(*next) : engine::Handle<Soldier>{};
    // Training happens in the frame update. The next fixed step raises this to 1 and tests
    // nothing; from the second step on, a unit whose box does not touch the hero is released.
    m_trainedSteps = 0;
}

bool PlayerControl::TouchingBox(Soldier& unit) const {
    const engine::Collider* mine = TryGet<engine::Collider>();
    if (!mine) return false;
    for (engine::GameObject* child : unit.Object().Children())
        if (child->Tag() == "BoxSoldier")
            if (const engine::Collider* box = child->TryGet<engine::Collider>())
                if (GetEngine().Physics().Touching(*mine, *box)) return true;
    return false;
}

void PlayerControl::EnterBuilding(Building& building) {
    // A building reported twice is listed once, so a single leave is enough to take it off.
    for (const auto& h : m_buildingsIn)
        if (h.Get() == &building) return;
    m_buildingsIn.push_back(building.Object().HandleOf(building));
    ChooseBuilding();
}

void PlayerControl::LeaveBuilding(Building& building) {
    std::erase_if(m_buildingsIn, [&building](const auto& h) { return h.Get() == &building || h.Gone(); });
    // The building is off the list and no longer the serving one before it is told, so
    // AtBuilding() is already null inside HeroLeft, and ChooseBuilding cannot pick it again.
    if (m_atBuilding.Get() == &building) {
        m_atBuilding = {};
        building.HeroLeft();
    }
    ChooseBuilding();
}

void PlayerControl::ChooseBuilding() {
    // Dropping dead handles first is what lets the loop below use each building without a null
    // test.
    std::erase_if(m_buildingsIn, [](const auto& h) { return h.Gone(); });
    const float x = Object().Position().x;
    Building* current = m_atBuilding.Get();
    Building* best = current;
    float bestDistance = current ? std::fabs(current->Object().Position().x - x) : 0;
    for (const auto& h : m_buildingsIn) {
        Building* b = h.Get();
        const float d = std::fabs(b->Object().Position().x - x);
        // Strictly nearer, so a tie changes nothing. Served at x = 10 with another building at 14,
        // he stays with the first at 12; at 12.1 the distances are 2.1 and 1.9, and the second
        // takes over.
        if (!best || d < bestDistance) {
            best = b;
            bestDistance = d;
        }
    }
    if (best == current) return;
    // The old building is told before the new one, so two never serve him at once.
    if (current) current->HeroLeft();
    m_atBuilding = best ? best->Object().HandleOf(*best) : engine::Handle<Building>{};
    if (best) best->HeroArrived();
}

void PlayerControl::OnTriggerEnter(engine::Collider& other) {
    if (other.Tag() != "BoxSoldier") return;
    for (auto& h : collSoldiers)
        if (Soldier* s = h.Get()) s->ReturnColor();
    // The earlier candidate loses its colour and its place even if the new box is then turned
    // down, which keeps the list at one entry at most.
    collSoldiers.clear();
    Soldier* unit = other.Object().GetInParents<Soldier>();
    if (!unit) return;
    if (unit == m_trainedHere.Get()) return;  // the unit just trained here: not before he has left it
    collSoldiers.push_back(unit->Object().HandleOf(*unit));
    inSoldierRange = true;
    unit->Highlight();
}

void PlayerControl::OnTriggerExit(engine::Collider& other) {
    if (other.Tag() != "BoxSoldier") return;
    Soldier* unit = other.Object().GetInParents<Soldier>();
    if (unit && unit == m_trainedHere.Get()) {
        m_trainedHere = {};  // he has left it: it may be chosen again; it was no candidate
        return;
    }
    // A unit that died or was just trained must not clear the range flag when its box goes, as
    // another unit may have set it since.
    if (!unit || unit->health <= 0) return;
    inSoldierRange = false;
    unit->ReturnColor();
}

}  // namespace game
