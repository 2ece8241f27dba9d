/*
 * Turns the powers and the two smithies into JSON for the state report, reading the level
 * controller without changing it. Every power gets the same three basic members, and details of
 * its scene object are added only when that object can be reached. The smithies are appended to an
 * array the caller owns, and one that does not exist adds no entry.
 */
#include "game/powers/PowersReport.hpp"

#include "game/buildings/ArmoryController.hpp"
#include "game/buildings/BlacksmithController.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/level/GAMEController.hpp"
#include "game/powers/ArrowRain.hpp"
#include "game/powers/EaglesController.hpp"
#include "game/waves/WaveController.hpp"

namespace game {

namespace {
// Ready follows the same rule as PowerBar::LookOf: level 1 with active wave 5 is not ready at wave
// 4 and is ready at wave 5.
nlohmann::json Power(int level, int activeWave, int wave) {
    return {{"level", level}, {"ready", level > 0 && wave >= activeWave}, {"activeWave", activeWave}};
}

nlohmann::json BuildingEntry(const char* kind, const game::Building& b) {
    return {{"kind", kind},          {"index", 0},         {"level", b.level},
            {"upgrading", b.upgrading}, {"maxed", b.maxed}, {"x", b.Object().Position().x}};
}

// No object gives a JSON null instead of an empty object.
nlohmann::json Position(const engine::GameObject* o) {
    if (!o) return nullptr;
    return {{"x", o->Position().x}, {"y", o->Position().y}};
}
}  // namespace

nlohmann::json PowersReport(const GAMEController& gc) {
    const int wave = gc.waveC ? gc.waveC->waveId : 0;
    nlohmann::json rain = Power(gc.arrowRainUnlocked, gc.arrowRainActiveWave, wave);
    // When the object is gone, "falling", "striking" and "x" are left out altogether, not reported
    // as false or 0.
    if (const ArrowRain* r = gc.arrowRainObj.Get()) {
        rain["falling"] = r->Object().ActiveSelf();
        rain["striking"] = r->damageOjb && r->damageOjb->ActiveSelf();
        rain["x"] = r->Object().Position().x;
    }
    nlohmann::json warrior = Power(gc.vikingsUnlocked, gc.vikingActiveWave, wave);
    warrior["count"] = gc.vikingsCount;
    nlohmann::json eagles = Power(gc.eaglesUnlocked, gc.eaglesActiveWave, wave);
    // The eagles are reached through the player, so without a player "flying" is missing too.
    if (const EaglesController* e = gc.player ? gc.player->eagles.Get() : nullptr) eagles["flying"] = e->Object().ActiveSelf();
    return {{"arrowRain", rain}, {"warrior", warrior}, {"eagles", eagles}};
}

void AddSmithiesReport(const GAMEController& gc, nlohmann::json& buildings) {
    if (const BlacksmithController* s = gc.blacksmith) {
        nlohmann::json b = BuildingEntry("blacksmith", *s);
        // An unbuilt blacksmith reports 0 here, whatever its bonus field holds.
        b["attackBonus"] = s->level > 0 ? s->soldiersAttackBonus : 0;
        b["attackFactor"] = gc.moreSoldiersAttack;
        b["smokeShown"] = s->smoke && s->smoke->ActiveSelf();
        buildings.push_back(std::move(b));
    }
    if (const ArmoryController* a = gc.armory) {
        nlohmann::json b = BuildingEntry("armory", *a);
        b["defenseBonus"] = a->soldiersDefenseBonus;
        b["defenseFactor"] = gc.moreSoldiersDef;
        const bool shown = a->smoke && a->smoke->ActiveSelf();
        b["smokeShown"] = shown;
        // The smoke's place is given only while it is shown; a hidden smoke is an explicit null,
        // so the member is there in both cases.
        b["smoke"] = shown ? Position(a->smoke) : nlohmann::json(nullptr);
        buildings.push_back(std::move(b));
    }
}

}  // namespace game
