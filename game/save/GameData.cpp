/*
 * Builds one table that pairs each save member's name and type tag with a pointer to its field in
 * GameData, and finds entries by name. DumpGameData walks the table and AssignMember uses the
 * lookup, so both agree on names, and the row order is the order of the dumped lines. The table
 * holds no values; a caller applies the field pointer to its own record.
 */
#include "game/save/GameData.hpp"

namespace game {

// The stringised field name keeps each entry's name and field in step.
#define MEMBER(kind, field) MemberInfo{#field, MemberType::kind, &GameData::field}

// A new member needs a field in GameData, a row here at the same position and a higher
// GAME_DATA_MEMBER_COUNT. Extra rows do not compile, but missing ones do: the tail entries would
// get an empty name and a null field pointer. The kind is not checked against the field either,
// because the variant picks its alternative from the pointer alone.
const std::array<MemberInfo, GAME_DATA_MEMBER_COUNT>& GameDataMembers() {
    // Built once, on the first call, and kept until the program ends, so entry pointers handed out
    // stay valid.
    static const std::array<MemberInfo, GAME_DATA_MEMBER_COUNT> members{{
        MEMBER(Int, musicWaves),
        MEMBER(Int, musicInd),
        MEMBER(Int, walllvl1),
        MEMBER(Float, wallhp1),
        MEMBER(Int, walllvl2),
        MEMBER(Float, wallhp2),
        MEMBER(Int, walllvl3),
        MEMBER(Float, wallhp3),
        MEMBER(Int, walllvl4),
        MEMBER(Float, wallhp4),
        MEMBER(Int, towerlvl1),
        MEMBER(Int, towerlvl2),
        MEMBER(Int, towerlvl3),
        MEMBER(Int, towerlvl4),
        MEMBER(Int, blacksmithlvl),
        MEMBER(Int, armorylvl1),
        MEMBER(Int, stoneMinelvl),
        MEMBER(Int, woodCutterylvl),
        MEMBER(Int, farmlvl),
        MEMBER(Int, arenalvl),
        MEMBER(Int, house1lvl),
        MEMBER(Int, house2lvl),
        MEMBER(Int, house3lvl),
        MEMBER(Int, house4lvl),
        MEMBER(Int, house5lvl),
        MEMBER(Int, house6lvl),
        MEMBER(Int, house1vilWave),
        MEMBER(Int, house2vilWave),
        MEMBER(Int, house3vilWave),
        MEMBER(Int, house4vilWave),
        MEMBER(Int, house5vilWave),
        MEMBER(Int, house6vilWave),
        MEMBER(Int, barackslvl),
        MEMBER(Int, archerylvl),
        MEMBER(Int, catapultFactlvl),
        MEMBER(Int, healerHouselvl),
        MEMBER(Int, healers),
        MEMBER(Text, villagers),
        MEMBER(Text, villagersActions),
        MEMBER(Text, soldiersLevel),
        MEMBER(Text, soldiersPosX),
        MEMBER(Text, soldiersHP),
        MEMBER(Text, soldiersAction),
        MEMBER(Text, gladiatorsPosX),
        MEMBER(Text, gladiatorsHP),
        MEMBER(Text, archersLevel),
        MEMBER(Text, archersPosX),
        MEMBER(Text, archersHP),
        MEMBER(Text, archersAction),
        MEMBER(Text, balistaPos),
        MEMBER(Int, vikingsCnt),
        MEMBER(Int, balistaCnt),
        MEMBER(Float, bonusSoldiersHP),
        MEMBER(Float, bonusSoldiersDamage),
        MEMBER(Float, bonusSoldiersDefense),
        MEMBER(Int, bonusSpears),
        MEMBER(Float, repairPoints),
        MEMBER(Float, bonusTowerDamage),
        MEMBER(Float, bonusWallHP),
        MEMBER(Int, skillDog),
        MEMBER(Int, skillArrowRain),
        MEMBER(Int, skillViking),
        MEMBER(Int, skillEagles),
        MEMBER(Float, bonusHeroSpeed),
        MEMBER(Int, bonusDog),
        MEMBER(Int, bonusWaveTime),
        MEMBER(Int, arrowRainWave),
        MEMBER(Int, vikingWave),
        MEMBER(Int, eaglesWave),
        MEMBER(Int, diffic),
        MEMBER(Float, life),
        MEMBER(Float, coins),
        MEMBER(Int, bonusCoinsNextWave),
        MEMBER(Int, wave),
        MEMBER(TimeSpan, playedTime),
        MEMBER(Text, lastSaveTime),
        MEMBER(Int, waveReached),
        MEMBER(Int, kids),
        MEMBER(Int, skull_cnt),
    }};
    return members;
}

#undef MEMBER

// A linear scan with exact, case-sensitive comparison: "wallhp1" stops at the fourth entry,
// "WallHP1" passes all 79 and gives nullptr. The result points into the static table, so the
// caller must not free it.
const MemberInfo* FindGameDataMember(std::string_view name) {
    for (const MemberInfo& member : GameDataMembers())
        if (member.name == name) return &member;
    return nullptr;
}

}  // namespace game
