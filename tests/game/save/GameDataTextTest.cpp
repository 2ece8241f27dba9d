// The record as the save tool shows it, and member assignments as the tool takes them.
#include <gtest/gtest.h>

#include "game/save/GameDataText.hpp"
#include "tests/support/CaseName.hpp"

namespace game {
namespace {

// A fresh record, member by member in the save format's order.
constexpr const char* FRESH_DUMP =
    "musicWaves=0\nmusicInd=0\nwalllvl1=0\nwallhp1=0\nwalllvl2=0\nwallhp2=0\nwalllvl3=0\nwallhp3=0\n"
    "walllvl4=0\nwallhp4=0\ntowerlvl1=0\ntowerlvl2=0\ntowerlvl3=0\ntowerlvl4=0\nblacksmithlvl=0\n"
    "armorylvl1=0\nstoneMinelvl=0\nwoodCutterylvl=0\nfarmlvl=0\narenalvl=0\nhouse1lvl=0\nhouse2lvl=0\n"
    "house3lvl=0\nhouse4lvl=0\nhouse5lvl=0\nhouse6lvl=0\nhouse1vilWave=0\nhouse2vilWave=0\n"
    "house3vilWave=0\nhouse4vilWave=0\nhouse5vilWave=0\nhouse6vilWave=0\nbarackslvl=0\narcherylvl=0\n"
    "catapultFactlvl=0\nhealerHouselvl=0\nhealers=0\nvillagers=null\nvillagersActions=null\n"
    "soldiersLevel=null\nsoldiersPosX=null\nsoldiersHP=null\nsoldiersAction=null\ngladiatorsPosX=null\n"
    "gladiatorsHP=null\narchersLevel=null\narchersPosX=null\narchersHP=null\narchersAction=null\n"
    "balistaPos=null\nvikingsCnt=0\nbalistaCnt=0\nbonusSoldiersHP=0\nbonusSoldiersDamage=0\n"
    "bonusSoldiersDefense=0\nbonusSpears=0\nrepairPoints=0\nbonusTowerDamage=0\nbonusWallHP=0\n"
    "skillDog=0\nskillArrowRain=0\nskillViking=0\nskillEagles=0\nbonusHeroSpeed=0\nbonusDog=0\n"
    "bonusWaveTime=0\narrowRainWave=0\nvikingWave=0\neaglesWave=0\ndiffic=0\nlife=0\ncoins=0\n"
    "bonusCoinsNextWave=0\nwave=0\nplayedTime=0\nlastSaveTime=null\nwaveReached=0\nkids=1\nskull_cnt=0\n";

// The record is dumped twice, from the object that GetSerializedObject returns and from the plain
// data member, and both must give the same text. In that text kids is the one number that does not
// start at 0, and the unset texts and lists show as null, which is not the same as an empty
// string.
TEST(GameDataTextTest, FreshRecordListsEveryMemberInOrder) {
    EXPECT_EQ(DumpGameData(SerializedData{}.GetSerializedObject()), FRESH_DUMP);
    EXPECT_EQ(DumpGameData(SerializedData{}.data), FRESH_DUMP);
}

// In a refused case the member stays empty, since the test returns before it looks a member up.
struct AssignCase {
    const char* assignment;
    const char* member;
    const char* shown;  // nullptr: the assignment is refused
};

class AssignMemberTest : public testing::TestWithParam<AssignCase> {};

// A refusal must both report an error text and leave the whole record equal to a fresh one, so a
// value parsed halfway may not be stored. An accepted value is looked up by member name and
// compared in its shown form, which runs the parser and the formatter together.
TEST_P(AssignMemberTest, SetsTheMemberOrRefusesWithoutChange) {
    const AssignCase& c = GetParam();
    GameData data;
    std::string error;
    const bool ok = AssignMember(data, c.assignment, &error);
    if (c.shown == nullptr) {
        EXPECT_FALSE(ok);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(data, GameData{});
        return;
    }
    ASSERT_TRUE(ok) << error;
    const MemberInfo* member = FindGameDataMember(c.member);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(FormatMemberValue(data, *member), c.shown);
}

// The number cases sit at the edges of their types. A float cannot hold 16777217, which is 2 to
// the 24th plus 1, so life shows 16777216. 1e-45 rounds to the smallest positive float and must
// not become 0, while 1e39 is past the largest float and is refused. 2147483648 is one more than a
// 32-bit int holds.
INSTANTIATE_TEST_SUITE_P(
    Values, AssignMemberTest,
    testing::Values(AssignCase{"wave=12", "wave", "12"}, AssignCase{"wave=-2147483648", "wave", "-2147483648"},
                    AssignCase{"coins=20.5", "coins", "20.5"}, AssignCase{"life=0.1", "life", "0.1"},
                    AssignCase{"life=16777217", "life", "16777216"}, AssignCase{"coins=1e-45", "coins", "1e-45"},
                    AssignCase{"kids=0", "kids", "0"}, AssignCase{"playedTime=-5", "playedTime", "-5"},
                    AssignCase{"villagers=\"1,2\"", "villagers", "\"1,2\""},
                    AssignCase{"villagers=\"a\\\"b\\n\\u00e9\"", "villagers", "\"a\\\"b\\n\xC3\xA9\""},
                    AssignCase{"lastSaveTime=null", "lastSaveTime", "null"},
                    AssignCase{"villagers=\"\"", "villagers", "\"\""},
                    AssignCase{"bogus=1", "", nullptr}, AssignCase{"wave", "", nullptr},
                    AssignCase{"wave=2147483648", "", nullptr}, AssignCase{"wave=1.5", "", nullptr},
                    AssignCase{"wave=", "", nullptr}, AssignCase{"coins=1,5", "", nullptr},
                    AssignCase{"coins=1e39", "", nullptr}, AssignCase{"villagers=abc", "", nullptr},
                    AssignCase{"villagers=\"open", "", nullptr}, AssignCase{"villagers=5", "", nullptr},
                    AssignCase{"playedTime=1.5", "", nullptr}, AssignCase{"playedTime=", "", nullptr}),
    [](const auto& info) { return test::CaseIdentifier(info.param.assignment); });

}  // namespace
}  // namespace game
