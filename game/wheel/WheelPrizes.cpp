/*
 * Keeps the wheel's sectors as one fixed table and turns a sector number into a prize.
 * GrantWheelPrize looks the row up through WheelSectors, makes the matching call on the level
 * controller and hands back the text to announce. BuildWheel reads the same table for its pictures
 * and amounts, so a row's position is the sector number for both.
 */
#include "game/wheel/WheelPrizes.hpp"

#include "game/level/GAMEController.hpp"

namespace game {

const std::array<WheelSector, WHEEL_SECTORS>& WheelSectors() {
    using P = WheelPrize;
    // Built on the first call and shared by later ones. Moving a row carries its prize, clip,
    // picture and name along, but changes the sector number that leads to them: sector 2 is 22
    // gold only while that row is third.
    static const std::array<WheelSector, WHEEL_SECTORS> sectors{{
        {P::ArrowRain, 0, 4, "hud/power/arrowrain", "Arrow rain"},
        {P::Blank, 0, 7, "wheel/prize/skull", "No luck this time"},
        {P::Gold, 22, 3, "wheel/prize/gold3", "22 gold"},
        {P::Gold, 12, 5, "wheel/prize/gold2", "12 gold"},
        {P::Blank, 0, 7, "wheel/prize/skull", "No luck this time"},
        {P::Dog, 0, 4, "wheel/prize/dog", "The hero's dog"},
        {P::WallHP, 0, 6, "wheel/prize/wall", "Wall strength +10%"},
        {P::Viking, 0, 4, "hud/power/warrior", "Summoned warrior"},
        {P::Blank, 0, 7, "wheel/prize/skull", "No luck this time"},
        {P::WaveTime, 0, 6, "wheel/prize/hourglass", "+10 s before each wave"},
        {P::SoldierAttack, 0, 2, "wheel/prize/sword", "Soldiers' attack +10%"},
        {P::Gold, 1, 0, "wheel/prize/gold0", "1 gold"},
        {P::SoldierHP, 0, 6, "wheel/prize/heart", "Soldiers' hit points +10%"},
        {P::Blank, 0, 7, "wheel/prize/skull", "No luck this time"},
        {P::Gold, 6, 5, "wheel/prize/gold1", "6 gold"},
        {P::RepairPoints, 0, 6, "wheel/prize/hammer", "Repair speed +25%"},
        {P::Eagles, 0, 4, "hud/power/eagles", "Eagles"},
        {P::Blank, 0, 7, "wheel/prize/skull", "No luck this time"},
        {P::HeroSpeed, 0, 6, "wheel/prize/boot", "Hero speed +10%"},
        {P::Gold, 12, 5, "wheel/prize/gold2", "12 gold"},
        {P::Blank, 0, 7, "wheel/prize/skull", "No luck this time"},
        {P::SoldierDefense, 0, 1, "wheel/prize/shield", "Soldiers' defence +10%"},
        {P::TowerDamage, 0, 6, "wheel/prize/tower", "Tower damage +15%"},
        {P::Gold, 6, 5, "wheel/prize/gold1", "6 gold"},
    }};
    return sectors;
}

std::string GrantWheelPrize(GAMEController& gc, int sector) {
    // Tested before the cast, since size_t(-1) would be a huge index; -1 and 24 both return here
    // without touching gc.
    if (sector < 0 || sector >= WHEEL_SECTORS) return "";
    const WheelSector& s = WheelSectors()[size_t(sector)];
    // For the prizes that carry a level: 3 gives "Eagles  lvl.3", 1 or less the bare name. It is
    // called after the unlock, so it announces the level that call left behind.
    const auto level = [&s](int lvl) { return lvl > 1 ? std::string(s.name) + "  lvl." + std::to_string(lvl) : s.name; };
    // There is no default: a new prize without a case of its own would be announced below but
    // grant nothing.
    switch (s.prize) {
        case WheelPrize::Gold: gc.GainCoins(s.gold, false); break;
        case WheelPrize::Blank: gc.WheelNoLuck(); break;
        case WheelPrize::ArrowRain: gc.UnlockArrowRain(); return level(gc.arrowRainUnlocked);
        case WheelPrize::Dog: gc.UnlockDog(); return level(gc.dogUnlocked);
        case WheelPrize::Viking: gc.UnlockViking(); return level(gc.vikingsUnlocked);
        case WheelPrize::Eagles: gc.UnlockEagles(); return level(gc.eaglesUnlocked);
        case WheelPrize::WallHP: gc.SetMoreWallHP(0.1f); break;
        case WheelPrize::WaveTime: gc.SetMoreWaveTime(); break;
        case WheelPrize::SoldierAttack: gc.SetMoreSoldierAttack(0.1f); break;
        case WheelPrize::SoldierHP: gc.SetMoreSoldierHP(0.1f); break;
        case WheelPrize::SoldierDefense: gc.SetMoreSoldierDefense(0.1f); break;
        case WheelPrize::RepairPoints: gc.SetMoreRepairPoints(); break;
        case WheelPrize::HeroSpeed: gc.SetMoreHeroSpeed(); break;
        case WheelPrize::TowerDamage: gc.SetMoreTowerAttack(0.15f); break;
    }
    return s.name;
}

}  // namespace game
