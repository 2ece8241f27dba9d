// The exact bytes of a saved record, written down from the stream format's rules.
#include <gtest/gtest.h>

#include "game/save/GameData.hpp"
#include "game/save/NrbfGameData.hpp"
#include "tests/game/save/NrbfTestBytes.hpp"

namespace game {
namespace {

using test::Bytes;

// Builds the complete byte stream expected for a save record and compares it with what
// WriteGameData returns. One table lists the members in stream order with their kinds, and
// Preamble walks it three times, for the names, the type bytes and the primitive codes. Each test
// then walks the same table again to append one value per member and closes with the end record.
// Since every pass takes its order from the table, a misplaced entry shifts names, types and
// values together.
enum class Kind { Int, Float, Text, Ticks };

// The record's members in their declaration order, as the save format defines them.
struct Declared {
    const char* name;
    Kind kind;
};
// 51 Int, 13 Float, 14 Text and one Ticks entry. The values in the stream carry no names of their
// own and are matched by position alone, so reordering entries here changes the expected format.
constexpr Declared RECORD_MEMBERS[] = {
    {"musicWaves", Kind::Int}, {"musicInd", Kind::Int}, {"walllvl1", Kind::Int}, {"wallhp1", Kind::Float},
    {"walllvl2", Kind::Int}, {"wallhp2", Kind::Float}, {"walllvl3", Kind::Int}, {"wallhp3", Kind::Float},
    {"walllvl4", Kind::Int}, {"wallhp4", Kind::Float}, {"towerlvl1", Kind::Int}, {"towerlvl2", Kind::Int},
    {"towerlvl3", Kind::Int}, {"towerlvl4", Kind::Int}, {"blacksmithlvl", Kind::Int},
    {"armorylvl1", Kind::Int}, {"stoneMinelvl", Kind::Int}, {"woodCutterylvl", Kind::Int},
    {"farmlvl", Kind::Int}, {"arenalvl", Kind::Int}, {"house1lvl", Kind::Int}, {"house2lvl", Kind::Int},
    {"house3lvl", Kind::Int}, {"house4lvl", Kind::Int}, {"house5lvl", Kind::Int}, {"house6lvl", Kind::Int},
    {"house1vilWave", Kind::Int}, {"house2vilWave", Kind::Int}, {"house3vilWave", Kind::Int},
    {"house4vilWave", Kind::Int}, {"house5vilWave", Kind::Int}, {"house6vilWave", Kind::Int},
    {"barackslvl", Kind::Int}, {"archerylvl", Kind::Int}, {"catapultFactlvl", Kind::Int},
    {"healerHouselvl", Kind::Int}, {"healers", Kind::Int}, {"villagers", Kind::Text},
    {"villagersActions", Kind::Text}, {"soldiersLevel", Kind::Text}, {"soldiersPosX", Kind::Text},
    {"soldiersHP", Kind::Text}, {"soldiersAction", Kind::Text}, {"gladiatorsPosX", Kind::Text},
    {"gladiatorsHP", Kind::Text}, {"archersLevel", Kind::Text}, {"archersPosX", Kind::Text},
    {"archersHP", Kind::Text}, {"archersAction", Kind::Text}, {"balistaPos", Kind::Text},
    {"vikingsCnt", Kind::Int}, {"balistaCnt", Kind::Int}, {"bonusSoldiersHP", Kind::Float},
    {"bonusSoldiersDamage", Kind::Float}, {"bonusSoldiersDefense", Kind::Float}, {"bonusSpears", Kind::Int},
    {"repairPoints", Kind::Float}, {"bonusTowerDamage", Kind::Float}, {"bonusWallHP", Kind::Float},
    {"skillDog", Kind::Int}, {"skillArrowRain", Kind::Int}, {"skillViking", Kind::Int},
    {"skillEagles", Kind::Int}, {"bonusHeroSpeed", Kind::Float}, {"bonusDog", Kind::Int},
    {"bonusWaveTime", Kind::Int}, {"arrowRainWave", Kind::Int}, {"vikingWave", Kind::Int},
    {"eaglesWave", Kind::Int}, {"diffic", Kind::Int}, {"life", Kind::Float}, {"coins", Kind::Float},
    {"bonusCoinsNextWave", Kind::Int}, {"wave", Kind::Int}, {"playedTime", Kind::Ticks},
    {"lastSaveTime", Kind::Text}, {"waveReached", Kind::Int}, {"kids", Kind::Int}, {"skull_cnt", Kind::Int},
};
// Preamble writes the member count as a literal 79; this check stops an added or dropped entry
// from leaving that count behind.
static_assert(std::size(RECORD_MEMBERS) == 79);

// Its 70 characters stay below 0x80, so the length prefix is the single byte 0x46.
constexpr const char* LIBRARY = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Header, library and class record of every saved stream: root object 1, library 2.
Bytes Preamble() {
    Bytes b;
    b.Header(1).Library(2, LIBRARY);
    b.U8(test::CLASS_WITH_MEMBERS_AND_TYPES).I32(1).Str("GameData").I32(79);
    for (const Declared& m : RECORD_MEMBERS) b.Str(m.name);
    for (const Declared& m : RECORD_MEMBERS) b.U8(m.kind == Kind::Text ? test::T_STRING : test::T_PRIMITIVE);
    // Only primitive members have a further code: 65 bytes follow the 79 type bytes, and a Text
    // member is skipped without a filler.
    for (const Declared& m : RECORD_MEMBERS) {
        if (m.kind == Kind::Int) b.U8(test::P_INT32);
        if (m.kind == Kind::Float) b.U8(test::P_SINGLE);
        if (m.kind == Kind::Ticks) b.U8(test::P_TIMESPAN);
    }
    // Ties the class to the library record above, which carries the same id.
    b.I32(2);
    return b;
}

TEST(NrbfWriterTest, FreshRecordIsTheHeaderLibraryClassZerosNullsAndOneKid) {
    Bytes expected = Preamble();
    // The values take 278 bytes: four for each of the 51 integers and 13 floats, eight for the
    // ticks, and one null byte for each of the 14 texts.
    for (const Declared& m : RECORD_MEMBERS) {
        if (m.kind == Kind::Int) expected.I32(std::string_view(m.name) == "kids" ? 1 : 0);
        if (m.kind == Kind::Float) expected.F32(0);
        if (m.kind == Kind::Ticks) expected.I64(0);
        if (m.kind == Kind::Text) expected.U8(test::OBJECT_NULL);
    }
    expected.End();
    EXPECT_EQ(WriteGameData(SerializedData{}.GetSerializedObject()), expected.Get());
}

TEST(NrbfWriterTest, StringsAreStringRecordsNumberedFromThreeAndTicksAreEightBytes) {
    GameData data;
    data.soldiersLevel = "1,3";
    data.soldiersPosX = "20.5,31.25";
    // Empty but present: it needs a string record of length zero, whereas an unset text becomes a
    // null record.
    data.soldiersHP = "";
    data.lastSaveTime = std::string(200, 'x');  // a length that takes two prefix bytes
    data.playedTime = TimeSpanTicks(-2);
    data.wallhp1 = -1.5f;
    data.wave = -7;

    Bytes expected = Preamble();
    // Ids 1 and 2 belong to the root object and the library. The four set texts take 3 to 6 in
    // table order: soldiersLevel, soldiersPosX, soldiersHP, lastSaveTime.
    int nextId = 3;
    for (const Declared& m : RECORD_MEMBERS) {
        const std::string_view name = m.name;
        if (m.kind == Kind::Int) expected.I32(name == "wave" ? -7 : name == "kids" ? 1 : 0);
        if (m.kind == Kind::Float) expected.F32(name == "wallhp1" ? -1.5f : 0);
        // -2 in two's complement, low byte first.
        if (m.kind == Kind::Ticks) expected.Raw({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
        if (m.kind != Kind::Text) continue;
        if (name == "soldiersLevel") expected.String(nextId++, "1,3");
        else if (name == "soldiersPosX") expected.String(nextId++, "20.5,31.25");
        else if (name == "soldiersHP") expected.U8(test::OBJECT_STRING).I32(nextId++).U8(0);
        else if (name == "lastSaveTime") {
            expected.U8(test::OBJECT_STRING).I32(nextId++).Raw({0xC8, 0x01});  // 200 = 0x48 | 0x80, then 1
            for (int i = 0; i < 200; ++i) expected.U8('x');
        } else {
            // A null carries no id, so nextId stays put and the numbering has no gaps.
            expected.U8(test::OBJECT_NULL);
        }
    }
    expected.End();
    EXPECT_EQ(WriteGameData(data), expected.Get());
}

}  // namespace
}  // namespace game
