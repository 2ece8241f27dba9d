/*
 * Turns the level's bonus and wheel state into JSON without changing it, reading the controller's
 * fields and asking BonusMenu and WheelController for what is on screen. Both functions start from
 * the same GAMEController and cope with a level that has no panel or no wheel: the first then
 * omits an entry, the second returns JSON null.
 */
#include "game/bonus/BonusReport.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/bonus/BonusMenu.hpp"
#include "game/level/GAMEController.hpp"
#include "game/wheel/WheelController.hpp"

namespace game {

nlohmann::json BonusesReport(const GAMEController& gc) {
    nlohmann::json b = {{"soldiersHP", gc.moreSoldiersHP},
                        {"soldiersAttack", gc.moreSoldiersAttack},
                        {"soldiersDefense", gc.moreSoldiersDef},
                        {"towerDamage", gc.moreTowerDamage},
                        {"wallHP", gc.moreWallHP},
                        {"repairPoints", gc.moreRepairPoints},
                        {"heroSpeed", gc.morePlayerSpeed},
                        {"waveTime", gc.moreWaveTime},
                        {"spearsPerWave", gc.spearsWithBonus},
                        {"income", gc.moreCoinsNextWave},
                        {"dog", gc.dogUnlocked},
                        {"arrowRain", gc.arrowRainUnlocked},
                        {"vikings", gc.vikingsUnlocked},
                        {"eagles", gc.eaglesUnlocked},
                        {"blanks", gc.skullCnt}};
    // Without a panel the report has no panel key, so a reader must test for it.
    if (const BonusMenu* m = gc.bonusMenu) {
        nlohmann::json lights = nlohmann::json::array(), covers = nlohmann::json::array();
        // A light's or cover's place in the array is its index in BonusMenu; a slot without an
        // object reads as false.
        for (int i = 0; i < BonusMenu::LIGHTS; ++i) lights.push_back(m->LightShown(i));
        for (int i = 0; i < BonusMenu::COVERS; ++i) covers.push_back(m->CoverShown(i));
        // A text field may be null, and then reports an empty string.
        const auto text = [](const engine::ScreenText* t) { return t ? t->text : std::string(); };
        b["panel"] = {{"lights", lights},
                      {"covers", covers},
                      {"texts",
                       {{"attack", text(m->moreSoldiersAttackText)},
                        {"hitPoints", text(m->moreSoldiersHPText)},
                        {"defense", text(m->moreSoldiersDefenseText)},
                        {"towerDamage", text(m->moreTowerDamageText)},
                        {"wallHP", text(m->moreWallHPText)},
                        {"repair", text(m->moreRepairPointsText)},
                        {"heroSpeed", text(m->moreHeroSpeedText)},
                        {"waveTime", text(m->moreWaveTimeText)},
                        {"dog", text(m->moreDogText)}}}};
    }
    return b;
}

nlohmann::json WheelReport(const GAMEController& gc) {
    const WheelController* w = gc.wheel ? gc.wheel->TryGet<WheelController>() : nullptr;
    // nullptr converts to JSON null, for a missing wheel object as for one without a
    // WheelController.
    if (!w) return nullptr;
    const bool shown = gc.wheel->ActiveInHierarchy();
    // A negative lastSector stands for no sector, so sector and prize are then null together;
    // sector 0 is a real one and is reported as 0. Wrapping both branches in json gives the
    // conditional one type.
    return {{"shown", shown},
            {"spinning", w->spinning},
            {"waitingForKey", shown && !w->spinning},
            {"angle", w->angle},
            {"spins", w->spins},
            {"sector", w->lastSector >= 0 ? nlohmann::json(w->lastSector) : nlohmann::json(nullptr)},
            {"prize", w->lastSector >= 0 ? nlohmann::json(w->lastPrize) : nlohmann::json(nullptr)},
            {"spinSeconds", w->spinSeconds},
            {"forcedSector", w->NAGRADA >= 0 ? nlohmann::json(w->NAGRADA) : nlohmann::json(nullptr)}};
}

}  // namespace game
