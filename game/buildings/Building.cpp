/*
 * Carries a building through a visit and an upgrade. The trigger box reports to the hero, who
 * chooses the building that serves him; HeroArrived and HeroLeft then switch tint, sign and
 * playerInside. When Build is pressed, OnAfterUpdate takes the price and UpgradeBuilding starts a
 * delayed call to Upgrade. That passes the new level to the subclass through ApplyLevel, and the
 * subclass must end with FinishApply, which clears `upgrading` and lets Build work again.
 */
#include "game/buildings/Building.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/physics/Colliders.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/hero/PlayerControls.hpp"
#include "game/level/GAMEController.hpp"

namespace game {

const engine::CallTable& Building::Calls() {
    static const auto table = engine::MakeCalls<Building>({
        {"Upgrade", &Building::Upgrade},
        {"UpgradeBuilding", &Building::UpgradeBuilding},
        {"SetSignText", &Building::SetSignText},
        {"PlaySound", &Building::PlaySound},
    });
    return table;
}

void Building::OnCreate() {
    if (!gameController) gameController = GetScene().FindObjectOfType<GAMEController>();
    if (!spriteRenderer) spriteRenderer = TryGet<engine::SpriteRenderer>();
    if (!aud) aud = TryGet<engine::AudioSource>();
    if (!shadows) shadows = Object().GetInChildren<BuildingShadow>(true);
}

PlayerControl* Building::Hero() const { return gameController ? gameController->player : nullptr; }

void Building::OnTriggerEnter(engine::Collider& other) {
    if (other.Tag() != "Player") return;
    // Set before the hero is told, so HeroInBox() is already true while EnterBuilding runs.
    m_heroInBox = true;
    PlayerControl* hero = other.Object().GetInParents<PlayerControl>();
    if (hero) hero->EnterBuilding(*this);
    else HeroArrived();  // a stand-in for the hero without his controller: served at once
}

void Building::OnTriggerExit(engine::Collider& other) {
    if (other.Tag() != "Player") return;
    m_heroInBox = false;
    PlayerControl* hero = other.Object().GetInParents<PlayerControl>();
    if (hero) hero->LeaveBuilding(*this);
    else HeroLeft();
}

void Building::HeroArrived() {
    m_heroAt = true;
    // At the top level most buildings only say so: no tint, and Build has nothing to do.
    if (ServesHero()) {
        if (spriteRenderer) spriteRenderer->color = HERO_TINT;
        playerInside = true;
    }
    ShowSign();
}

void Building::HeroLeft() {
    m_heroAt = false;
    ShowSign();
    // Reset without asking ServesHero, since the building may have reached its top level while the
    // hero stood here tinted.
    if (spriteRenderer) spriteRenderer->color = {1, 1, 1, 1};
    playerInside = false;
}

std::pair<std::string, std::string> Building::SignLines() const {
    if (maxed) return MaxedSign();
    return {signTitle, signText2};
}

void Building::ShowSign() {
    if (!bSign) return;
    if (!m_heroAt) {
        bSign->SetTitle("", "");
        return;
    }
    const auto lines = SignLines();
    bSign->SetTitle(lines.first, lines.second);
}

void Building::SetSignText() {
    // An armory at level 1 reads "Armory lvl. 1" with the price of row 2, 10 gold. At the top
    // level there is no next row, so the second line stays empty.
    signTitle = level > 0 ? SignName() + "lvl. " + std::to_string(level) : SignName();
    signText2 = level < TopLevel() ? SignLine2() : "";
}

std::string Building::SignLine2() const { return "Upgrade <sprite=0>" + std::to_string(RowCost(level + 1)) + "\n\n"; }

// After all updates, so that the hero's own commands of this frame have been read first.
void Building::OnAfterUpdate() {
    PlayerControl* hero = Hero();
    if (!hero || !hero->pControls || !hero->pControls->Build.WentDown()) return;
    // `upgrading` stops a second payment during construction, and the level check keeps
    // RowCost(level + 1) inside the table.
    if (!playerInside || maxed || hero->paused || upgrading || level >= TopLevel()) return;
    const int price = RowCost(level + 1);
    if (gameController->coins - float(price) >= 0) {
        gameController->PayCoins(price);
        gameController->PlayBuildingUpgrade();
        UpgradeBuilding();
    } else {
        gameController->SignError(gameController->NOT_ENOUGH_MONEY);
        gameController->PlayNoMoneySound();
    }
}

void Building::UpgradeBuilding() {
    const float time = buildTime;  // the row the building had before this upgrade
    // The level rises at once, though its effects wait for Upgrade. An armory going from 1 to 2
    // waits row 1's time of 5, not row 2's 6.
    level += 1;
    if (upgradeAnim) {
        const engine::Vec3 at = Object().Position();
        upgAnim = GetScene().Instantiate(*upgradeAnim, at, Object().Rotation()).GetHandle();
    }
    upgrading = true;
    CallLater("Upgrade", time);
}

void Building::Upgrade() { ApplyLevel(level); }

void Building::FinishApply(int lvl, float rowBuildTime, bool startGame) {
    upgrading = false;
    buildTime = rowBuildTime;
    // On a restore no construction ran, so the handle is empty and nothing is removed.
    if (engine::GameObject* anim = upgAnim.Get()) GetScene().Remove(*anim);
    upgAnim = {};
    if (lvl >= TopLevel()) {
        // Must come before ShowSign, because SignLines picks the maxed text by this flag.
        maxed = true;
    } else {
        SetSignText();
    }
    // Only the building the hero stands at shows its sign: one finished while he walked on stays quiet.
    ShowSign();
    if (!startGame && gameController) gameController->Play_Built();
}

void Building::PlaySound(int index) {
    if (aud && index >= 0 && index < int(sounds.size())) aud->PlayOneShot(sounds[size_t(index)]);
}

}  // namespace game
