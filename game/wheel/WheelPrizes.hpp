#pragma once
// The fortune wheel's 24 sectors: what each grants, the clip it plays and how the wheel shows it.
#include <array>
#include <string>

namespace game {

class GAMEController;

enum class WheelPrize {
    Gold, Blank, ArrowRain, Dog, Viking, Eagles, WallHP, WaveTime, SoldierAttack, SoldierHP, SoldierDefense,
    RepairPoints, HeroSpeed, TowerDamage
};

struct WheelSector {
    WheelPrize prize;
    int gold;             // Gold only
    int sound;            // index into the wheel's clips
    const char* picture;  // sprite name
    const char* name;     // what the prize panel announces
};

inline constexpr int WHEEL_SECTORS = 24;
// Clips of the wheel: [0] to [7] prize sounds, [8] the pointer's tick.
inline constexpr int WHEEL_CLIPS = 9, WHEEL_TICK_CLIP = 8, WHEEL_BLANK_CLIP = 7;

const std::array<WheelSector, WHEEL_SECTORS>& WheelSectors();

// Grants the sector's prize through the level controller's operations; returns the announcement
// ("Arrow rain  lvl.2", "22 gold", "No luck this time"). Out-of-range sectors grant nothing.
std::string GrantWheelPrize(GAMEController& gc, int sector);

}  // namespace game
