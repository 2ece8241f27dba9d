#include "game/buildings/ObjectHealth.hpp"

#include <algorithm>

#include "engine/physics/Colliders.hpp"
#include "game/buildings/WallController.hpp"

namespace game {

namespace {
const engine::SpriteFrame* At(const std::vector<const engine::SpriteFrame*>& list, int index) {
    return index >= 0 && index < int(list.size()) ? list[size_t(index)] : nullptr;
}
}  // namespace

void ObjectHealth::OnCreate() {
    if (!parent) parent = Object().Parent();
    if (!wc && parent) wc = parent->GetInParents<WallController>();
    Object().SetLocalScale({0, 0});  // the bar appears with the first hit or level
}

void ObjectHealth::OnStart() {
    // A restored wall applied its level with the plain repair speed: strokes always restore ten times it.
    if (!m_repairScaled) repairSp *= 10;
    m_repairScaled = true;
}

void ObjectHealth::SetBar() { Object().SetLocalScale({scaleX, FULL_BAR}); }

void ObjectHealth::ShowStage(int stage, float damage) {
    if (!wc) return;
    const int row = wc->level - 1;
    const engine::SpriteFrame* picture = stage == 0   ? At(wc->wallSprites, row)
                                         : stage == 1 ? At(wc->damage1Sprites, row)
                                         : stage == 2 ? At(wc->damage2Sprites, row)
                                                      : At(wc->damage3Sprites, row);
    wc->ChangeSprite(picture, damage);
}

bool ObjectHealth::SetHealth(float damage) {
    if (!wc) return false;
    if (health - damage > 0) {
        wc->PlaySound(0);
        health -= damage;
        wc->damaged = health < wc->health;
        scaleX = health * ind;
        SetBar();
        if (scaleX > 0.2f && scaleX < 0.35f && wallDamageLevel == 0) {
            wallDamageLevel = 1;
            ShowStage(1, damage);
        } else if (scaleX > 0 && scaleX < 0.2f && wallDamageLevel <= 1) {
            wallDamageLevel = 2;
            ShowStage(2, damage);
        }
        return true;
    }
    if (wc->level <= 0) return false;  // an unbuilt slot takes no damage
    wc->damaged = true;
    if (health > 0) {
        wallDamageLevel = 3;
        if (wc->damageSmoke) wc->damageSmoke->SetActive(true);
        wc->PlaySound(1);
    }
    health = 0;
    ShowStage(3, damage);  // the bar keeps its last length
    wc->DisableColAndHBar();
    if (damage == 0) wallDamageLevel = 3;
    return false;
}

bool ObjectHealth::SetRepair() {
    if (!wc) return false;
    if (health >= wc->health) {
        wc->damaged = false;
        health = wc->health;
        return false;
    }
    if (health <= 0) wc->EnableColAndHBar();
    // A stroke mends up to full and no further (a wall never holds more than its full hit points,
    // so a save made in that moment continues with the wall it had); the next stroke ends the repair.
    health = std::min(wc->health, health + repairSp);
    scaleX = health * ind;
    SetBar();
    if (scaleX > 0.35f) {
        if (wallDamageLevel >= 1) {
            ShowStage(0, 0);
            wallDamageLevel = 0;
        }
    } else if (scaleX > 0.2f && scaleX < 0.35f) {
        if (wallDamageLevel >= 2) {
            ShowStage(1, 0);
            wallDamageLevel = 1;
        }
    } else if (scaleX > 0 && scaleX < 0.2f) {
        if (wallDamageLevel >= 3) {
            ShowStage(2, 0);
            wallDamageLevel = 2;
        }
    }
    return true;
}

bool ObjectHealth::SetRepair(int timeLeft) {
    if (!wc) return false;
    if (health >= wc->health) {
        wc->damaged = false;
        return false;
    }
    if (health <= 0) wc->EnableColAndHBar();
    health = std::min(wc->health, health + repairSp * float(timeLeft) * float(repearVillagersCnt));
    scaleX = health * ind;
    SetBar();
    if (scaleX > 0.35f) {
        wallDamageLevel = 0;
        ShowStage(0, 0);
    } else if (scaleX > 0.2f && scaleX < 0.35f) {
        wallDamageLevel = 1;
        ShowStage(1, 0);
    } else if (scaleX > 0 && scaleX < 0.2f) {
        wallDamageLevel = 2;
        ShowStage(2, 0);
    }
    return true;
}

bool ObjectHealth::isWallDamaged() const { return wc && wc->damaged; }

}  // namespace game
