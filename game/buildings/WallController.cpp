#include "game/buildings/WallController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/physics/Colliders.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/buildings/ObjectHealth.hpp"
#include "game/level/GAMEController.hpp"

namespace game {

const engine::CallTable& WallController::Calls() {
    static const auto table = engine::MakeCalls<WallController>(
        Building::Calls(), {
                               {"HideSmokeObj", &WallController::HideSmokeObj},
                               {"WallDamaged", &WallController::WallDamaged},
                               {"DisableColAndHBar", &WallController::DisableColAndHBar},
                               {"EnableColAndHBar", &WallController::EnableColAndHBar},
                               {"SetWallHP", &WallController::SetWallHP},
                           });
    return table;
}

WallController::WallController() {
    walls = {Wall(0, 0, 0, 5, false, 5),     Wall(1, 8, 800, 5, false, 0),   Wall(2, 9, 1200, 6, false, 1),
             Wall(3, 10, 1860, 7, false, 2), Wall(4, 11, 2900, 8, false, 3), Wall(5, 12, 4200, 10, false, 4)};
}

namespace {
// The first box on an object tagged "BuildingFront" in the wall's tree (the wall itself first).
engine::BoxCollider* FrontBoxOf(const engine::GameObject& o) {
    if (o.Tag() == "BuildingFront")
        if (auto* box = o.TryGet<engine::BoxCollider>()) return box;
    for (const engine::GameObject* child : o.Children())
        if (auto* box = FrontBoxOf(*child)) return box;
    return nullptr;
}
}  // namespace

void WallController::OnCreate() {
    Building::OnCreate();
    if (!objHealth) objHealth = Object().GetInChildren<ObjectHealth>(true);
    // The box enemies meet, switched off by a fall; the hero's own box on the wall stays on.
    if (!wallBoxCollider) wallBoxCollider = FrontBoxOf(Object());
    if (objHealth && gameController) objHealth->repairSp = gameController->moreRepairPoints;
    SetSignText();
}

std::string WallController::StateLine() const {
    if (level <= 0 || !objHealth) return "";
    const bool repairing = objHealth->repearVillagersCnt > 0;
    if (objHealth->health <= 0) return repairing ? "Fallen, being repaired" : "Fallen";
    return repairing && objHealth->health < health ? "Being repaired" : "";
}

std::pair<std::string, std::string> WallController::SignLines() const {
    auto lines = Building::SignLines();
    const std::string state = StateLine();
    if (!state.empty()) lines.second = state + "\n" + lines.second;
    return lines;
}

void WallController::OnUpdate() {
    // A fall or the villagers' coming and going change the sign under the hero's eyes.
    const std::string state = StateLine();
    if (state != m_shownState) {
        m_shownState = state;
        ShowSign();
    }
    const bool hurt = level > 0 && objHealth && objHealth->health < health;
    const bool show = level > 0 && (hurt || HeroInBox());
    for (engine::SpriteRenderer* part : barParts)
        if (part) part->SetEnabled(show);
}

// Just over the picture, whose canvas is the same height at every damage stage of a level.
void WallController::PlaceBar(const engine::SpriteFrame* sprite) {
    if (!barHolder || !sprite) return;
    const engine::Vec3 at = barHolder->LocalPosition();
    barHolder->SetLocalPosition({at.x, sprite->pivotY / pixelsPerUnit + barGap, at.z});
}

void WallController::SetWall(int lvl, float hp, bool startGame) {
    if (lvl < 0 || lvl >= int(walls.size())) return;
    level = lvl;
    if (wallBoxCollider) wallBoxCollider->SetEnabled(true);
    wall = walls[size_t(lvl)];
    cost = wall.cost;
    srpiteNum = wall.srpiteNum;
    if (srpiteNum < int(wallSprites.size())) ChangeSprite(wallSprites[size_t(srpiteNum)]);
    if (shadows) shadows->ShowShadow(lvl);
    health = Strength(gameController ? gameController->moreWallHP : 1.0f) * float(wall.health);
    if (objHealth) {
        objHealth->ind = health > 0 ? 0.45f / health : 0;
        const float repair = gameController ? gameController->moreRepairPoints : 1.0f;
        objHealth->repairSp = startGame ? repair : repair * 10;
        if (hp != -1) {
            objHealth->health = std::min(health, hp);
            objHealth->SetHealth(0);
        } else {
            objHealth->health = health;
            objHealth->SetHealth(0);
            objHealth->wallDamageLevel = 0;
        }
    }
    FinishApply(lvl, wall.buildTime, startGame);
}

// The full hit points come from the table and the kingdom's factor, exactly as a wall restored from
// a save computes them, so that a continued game has the very same walls; a whole wall stays whole.
void WallController::SetWallHP(float bonusHP) {
    const float before = health;
    health = Strength(gameController ? gameController->moreWallHP : 1.0f) * float(wall.health);
    if (!objHealth) return;
    objHealth->health = objHealth->health >= before ? health : std::min(health, objHealth->health * bonusHP);
    objHealth->ind = health > 0 ? 0.45f / health : 0;
}

float WallController::Strength(float moreWallHP) {
    // Each win of STRENGTH_STEP multiplies the walls by 1 + STRENGTH_STEP; a factor between whole
    // wins (set by hand) follows the same curve.
    const float wins = (moreWallHP - 1) / STRENGTH_STEP;
    const long whole = std::lround(wins);
    if (std::fabs(wins - float(whole)) > 1e-3f) return std::pow(1 + STRENGTH_STEP, wins);
    float factor = 1;
    for (long i = 0; i < whole; ++i) factor *= 1 + STRENGTH_STEP;
    for (long i = 0; i > whole; --i) factor /= 1 + STRENGTH_STEP;
    return factor;
}

void WallController::WallDamaged() {
    if (damageSmoke) damageSmoke->SetActive(true);
    PlaySound(2);
    CallLater("HideSmokeObj", 2.1);
}

void WallController::ChangeSprite(const engine::SpriteFrame* sprite, float damage) {
    ChangeSprite(sprite);
    if (damage != 0) WallDamaged();
}

void WallController::ChangeSprite(const engine::SpriteFrame* sprite) {
    if (spriteRenderer) spriteRenderer->sprite = sprite;
    PlaceBar(sprite);
}

void WallController::DisableColAndHBar() {
    if (wallBoxCollider) wallBoxCollider->SetEnabled(false);
}
void WallController::EnableColAndHBar() {
    if (wallBoxCollider) wallBoxCollider->SetEnabled(true);
}
void WallController::HideSmokeObj() {
    if (damageSmoke) damageSmoke->SetActive(false);
}

}  // namespace game
