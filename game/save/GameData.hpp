#pragma once
// The save record: one GameData per save file. Members are named and ordered exactly as the stream
// stores them (the stream refers to them by name, odd spellings included).
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>
#include <variant>

namespace game {

// A span of time in 100-nanosecond ticks, as the stream's TimeSpan primitive stores it.
using TimeSpanTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// Text that may be unset (the stream's null record); distinct from the empty string.
using OptionalText = std::optional<std::string>;

// A fresh record (value-initialised) has every member 0 or unset, except kids = 1.
// List members hold numbers joined by "," (see NumberText.hpp).
struct GameData {
    int musicWaves = 0;
    int musicInd = 0;
    int walllvl1 = 0;
    float wallhp1 = 0;
    int walllvl2 = 0;
    float wallhp2 = 0;
    int walllvl3 = 0;
    float wallhp3 = 0;
    int walllvl4 = 0;
    float wallhp4 = 0;
    int towerlvl1 = 0;
    int towerlvl2 = 0;
    int towerlvl3 = 0;
    int towerlvl4 = 0;
    int blacksmithlvl = 0;
    int armorylvl1 = 0;
    int stoneMinelvl = 0;
    int woodCutterylvl = 0;
    int farmlvl = 0;
    int arenalvl = 0;
    int house1lvl = 0;
    int house2lvl = 0;
    int house3lvl = 0;
    int house4lvl = 0;
    int house5lvl = 0;
    int house6lvl = 0;
    int house1vilWave = 0;
    int house2vilWave = 0;
    int house3vilWave = 0;
    int house4vilWave = 0;
    int house5vilWave = 0;
    int house6vilWave = 0;
    int barackslvl = 0;
    int archerylvl = 0;
    int catapultFactlvl = 0;
    int healerHouselvl = 0;
    int healers = 0;
    OptionalText villagers;
    OptionalText villagersActions;
    OptionalText soldiersLevel;
    OptionalText soldiersPosX;
    OptionalText soldiersHP;
    OptionalText soldiersAction;
    OptionalText gladiatorsPosX;
    OptionalText gladiatorsHP;
    OptionalText archersLevel;
    OptionalText archersPosX;
    OptionalText archersHP;
    OptionalText archersAction;
    OptionalText balistaPos;
    int vikingsCnt = 0;
    int balistaCnt = 0;
    float bonusSoldiersHP = 0;
    float bonusSoldiersDamage = 0;
    float bonusSoldiersDefense = 0;
    int bonusSpears = 0;
    float repairPoints = 0;
    float bonusTowerDamage = 0;
    float bonusWallHP = 0;
    int skillDog = 0;
    int skillArrowRain = 0;
    int skillViking = 0;
    int skillEagles = 0;
    float bonusHeroSpeed = 0;
    int bonusDog = 0;
    int bonusWaveTime = 0;
    int arrowRainWave = 0;
    int vikingWave = 0;
    int eaglesWave = 0;
    int diffic = 0;
    float life = 0;
    float coins = 0;
    int bonusCoinsNextWave = 0;
    int wave = 0;
    TimeSpanTicks playedTime{0};
    OptionalText lastSaveTime;
    int waveReached = 0;
    int kids = 1;
    int skull_cnt = 0;

    bool operator==(const GameData&) const = default;
};

// The factory the saves and the save-slot screen use: constructing it puts a fresh record in data.
class SerializedData {
public:
    GameData data;
    GameData GetSerializedObject() const { return GameData{}; }  // another fresh record
};

// One description of the members, shared by the stream writer, the reader and the save tool.
enum class MemberType { Int, Float, Text, TimeSpan };

using MemberField = std::variant<int GameData::*, float GameData::*, OptionalText GameData::*,
                                 TimeSpanTicks GameData::*>;

struct MemberInfo {
    std::string_view name;
    MemberType type;
    MemberField field;
};

inline constexpr std::size_t GAME_DATA_MEMBER_COUNT = 79;

// The members in declaration order (the order the writer stores them in).
const std::array<MemberInfo, GAME_DATA_MEMBER_COUNT>& GameDataMembers();
// The member of that name, or nullptr.
const MemberInfo* FindGameDataMember(std::string_view name);

}  // namespace game
