// Reading save records: what this game writes, and what a .NET formatter may write for the same class.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "game/save/NrbfGameData.hpp"
#include "tests/game/save/NrbfTestBytes.hpp"

namespace game {
namespace {

using namespace game::test;

// Every member set to a value of its own, strings of several shapes.
GameData FullRecord() {
    GameData d;
    // The counter makes a value depend on the member's place in the table: the first one gets 997
    // as an int, 1.25 as a float or "entry 1" as text. A quarter is exact in binary, so floats can
    // be compared with == after the round trip.
    int next = 1;
    for (const MemberInfo& m : GameDataMembers()) {
        // The time span value, 36'000'000'123 ticks, is one hour and 123 ticks and does not fit in
        // 32 bits, so losing the upper half of the 64-bit value would show.
        std::visit(
            [&](auto field) {
                // The variant holds a pointer to member, so v refers to the field inside d. The
                // bare type then picks a branch at compile time; text members take the last one,
                // and a new member type that cannot be assigned a string fails to compile here.
                auto& v = d.*field;
                using T = std::remove_cvref_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) v = next * 1000 - 3;
                else if constexpr (std::is_same_v<T, float>) v = float(next) + 0.25f;
                else if constexpr (std::is_same_v<T, TimeSpanTicks>) v = TimeSpanTicks(36'000'000'123);
                else v = "entry " + std::to_string(next);
            },
            m.field);
        ++next;
    }
    // The special shapes must be set after the loop, which would otherwise overwrite them.
    d.villagers = "";
    d.soldiersPosX = "20.5,31.25";
    d.lastSaveTime = "05.03.2024 \n 14:07 PM";
    // String lengths are stored seven bits to a byte, low bits first. 300 needs two bytes, 0xAC
    // 0x02, while the short strings get by with one.
    d.archersHP = std::string(300, '7');
    d.balistaPos = "K\xC3\xB6nig \xE2\x9C\x93";  // UTF-8 text stays as it is
    // The smallest int is written as a subtraction because 2147483648 is not an int literal, so
    // negating it would not give an int constant.
    d.wave = -2147483647 - 1;
    d.coins = -0.0f;
    return d;
}

TEST(NrbfReaderTest, FreshAndFullRecordsReadBackUnchanged) {
    for (const GameData& original : {GameData{}, FullRecord()}) {
        ReadResult read = ReadGameData(WriteGameData(original));
        // The assertion has to come before the dereferences below: on failure data is empty and
        // only the error text is there to report.
        ASSERT_TRUE(read.data) << read.error;
        EXPECT_EQ(*read.data, original);
        // -0.0f == 0.0f holds, so the comparison above cannot notice a lost sign. The sign bit is
        // therefore compared on its own; it is set only in the full record, whose coins are -0.0f.
        EXPECT_TRUE(std::signbit(read.data->coins) == std::signbit(original.coins));
    }
}

TEST(NrbfReaderTest, NanBitsSurviveTheRoundTrip) {
    GameData data;
    data.life = std::bit_cast<float>(0x7FC01234u);
    ReadResult read = ReadGameData(WriteGameData(data));
    ASSERT_TRUE(read.data) << read.error;
    // A NaN is unequal even to itself, so the test compares bit patterns. The low bits 0x1234 are
    // a payload that would vanish if the reader or writer put a standard NaN in its place.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read.data->life), 0x7FC01234u);
}

// A GameData class record with only some members, as another program's version of the class might be.
Bytes SmallClass(std::int32_t id, std::int32_t library) {
    // Only the layout is written here. The caller must append the values right after it in this
    // order: string, int, string, float, string, 64-bit ticks. The stream does not tag primitive
    // values, so a swapped pair would be read as the wrong bytes.
    return ClassRecord(id, "GameData",
                       {{"soldiersPosX", T_STRING}, {"wave", T_PRIMITIVE, P_INT32}, {"soldiersLevel", T_STRING},
                        {"coins", T_PRIMITIVE, P_SINGLE}, {"lastSaveTime", T_STRING},
                        {"playedTime", T_PRIMITIVE, P_TIMESPAN}},
                       library);
}

TEST(NrbfReaderTest, MembersMatchByNameAndMissingOnesKeepFreshValues) {
    Bytes b;
    // The header's root id, 5, must equal the class record's id, and the class must name a
    // declared library, here 9. The library's own name differs from the other tests and is
    // accepted.
    b.Header(5).Library(9, "SomeOtherLibrary, Version=1.2.3.4").Append(SmallClass(5, 9));
    b.String(100, "20.5").I32(14).String(101, "1,3").F32(20.5f).U8(OBJECT_NULL).I64(42).End();
    ReadResult read = ReadGameData(b.Get());
    ASSERT_TRUE(read.data) << read.error;
    // Starting from a fresh GameData fills in what the stream leaves out. lastSaveTime is not set
    // either, because its null record reads as an unset string.
    GameData expected;
    expected.soldiersPosX = "20.5";
    expected.wave = 14;
    expected.soldiersLevel = "1,3";
    expected.coins = 20.5f;
    expected.playedTime = TimeSpanTicks(42);
    EXPECT_EQ(*read.data, expected);  // kids stays 1, the rest 0 or unset
}

TEST(NrbfReaderTest, SharedStringsThroughReferencesBackwardAndForward) {
    // .NET writes a string once and refers to it from then on; objects may also follow the class record.
    Bytes b;
    b.Header(1).Library(2, "L").Append(SmallClass(1, 2));
    // String 3 is stored in soldiersPosX and referred to again by soldiersLevel. The reference to
    // 20 names an object that has not been read yet, so it can be resolved only after later
    // records are in.
    b.String(3, "1,2,3").I32(1).Reference(3).F32(0).Reference(20).I64(0);
    b.String(20, "later").End();
    ReadResult read = ReadGameData(b.Get());
    ASSERT_TRUE(read.data) << read.error;
    EXPECT_EQ(read.data->soldiersPosX, "1,2,3");
    EXPECT_EQ(read.data->soldiersLevel, "1,2,3");
    EXPECT_EQ(read.data->lastSaveTime, "later");
}

TEST(NrbfReaderTest, NullRunsCoverConsecutiveStringMembers) {
    // Both encodings of a null run are tried: the wide one has a 32-bit count, the other a single
    // byte. A count read at the wrong width would shift the values that follow.
    for (bool wide : {false, true}) {
        Bytes b;
        b.Header(1).Library(2, "L");
        b.Append(ClassRecord(1, "GameData",
                             {{"villagers", T_STRING}, {"villagersActions", T_STRING}, {"soldiersLevel", T_STRING},
                              {"soldiersPosX", T_STRING}, {"wave", T_PRIMITIVE, P_INT32}},
                             2));
        // The run of two covers villagersActions and soldiersLevel. The string "4" must then land
        // in soldiersPosX and 9 in wave, which shows that the run advances by exactly its count.
        b.String(3, "1");
        if (wide) b.U8(NULL_MULTIPLE).I32(2);
        else b.U8(NULL_MULTIPLE_256).U8(2);
        b.String(4, "4").I32(9).End();
        ReadResult read = ReadGameData(b.Get());
        ASSERT_TRUE(read.data) << read.error;
        EXPECT_EQ(read.data->villagers, "1");
        EXPECT_EQ(read.data->villagersActions, std::nullopt);
        EXPECT_EQ(read.data->soldiersLevel, std::nullopt);
        EXPECT_EQ(read.data->soldiersPosX, "4");
        EXPECT_EQ(read.data->wave, 9);
    }
}

TEST(NrbfReaderTest, UnknownMembersOfEveryKindAreSkipped) {
    Bytes b;
    b.Header(1).Library(2, "L");
    b.U8(CLASS_WITH_MEMBERS_AND_TYPES).I32(1).Str("GameData").I32(8);
    for (const char* n : {"speed", "wave", "note", "table", "grid", "extra", "extra2", "kids"}) b.Str(n);
    // The type codes come first, one for each of the eight names, and the extra details follow in
    // a separate block.
    b.Raw({T_PRIMITIVE, T_PRIMITIVE, T_STRING, T_PRIMITIVE_ARRAY, T_OBJECT_ARRAY, T_CLASS, T_CLASS, T_PRIMITIVE});
    // Only some types have details here: Double for speed, Int32 for wave, the element type of
    // table, class name and library for the two Extra members, and Int32 for kids. note and grid
    // have none. The final 2 is the library of GameData itself. Library 7 is named here before its
    // own record arrives.
    b.U8(P_DOUBLE).U8(P_INT32).U8(P_INT32).Str("Extra").I32(7).Str("Extra").I32(7).U8(P_INT32).I32(2);
    b.F64(2.5).I32(33).String(3, "hi");
    b.U8(ARRAY_SINGLE_PRIMITIVE).I32(4).I32(3).U8(P_INT32).I32(1).I32(2).I32(3);
    // The array declares 1000 elements but takes few bytes: one record stands for 999 nulls and a
    // reference supplies the last. The length of an object array therefore cannot be checked
    // against the bytes left as that of a primitive array can.
    b.U8(ARRAY_SINGLE_OBJECT).I32(5).I32(1000).U8(NULL_MULTIPLE).I32(999).Reference(3);
    // A nested object of another library: its library record comes just before it.
    b.Library(7, "Other").Append(ClassRecord(6, "Extra", {{"x", T_PRIMITIVE, P_BYTE}, {"s", T_STRING}}, 7));
    b.U8(200).U8(OBJECT_NULL);
    // This record carries only its own id, 8, and the id of the class whose layout it borrows, 6.
    // The values follow at once: 201 for x and a reference to "hi" for s.
    b.U8(CLASS_WITH_ID).I32(8).I32(6).U8(201).Reference(3);  // a second Extra, reusing the first's layout
    b.I32(5).End();
    ReadResult read = ReadGameData(b.Get());
    ASSERT_TRUE(read.data) << read.error;
    EXPECT_EQ(read.data->wave, 33);
    EXPECT_EQ(read.data->kids, 5);
}

TEST(NrbfReaderTest, ArraysWithLowerBoundsAreSkipped) {
    // A rank-3 array with lower bounds (three of them, twelve bytes) of 2 x 1 x 2 ints.
    Bytes b;
    b.Header(1).Library(2, "L").Append(ClassRecord(1, "GameData", {{"box", T_OBJECT}, {"wave", T_PRIMITIVE, P_INT32}}, 2));
    // After the rank come three lengths (2, 1, 2), then three lower bounds (-1, 0, 7), then the
    // element type. The bounds do not change the element count, 2 * 1 * 2 = 4, but if their twelve
    // bytes were not consumed, wave would be read from the wrong place.
    b.U8(BINARY_ARRAY).I32(3).U8(5).I32(3).I32(2).I32(1).I32(2).I32(-1).I32(0).I32(7).U8(T_PRIMITIVE).U8(P_INT32);
    for (int i = 0; i < 4; ++i) b.I32(i);
    b.I32(8).End();
    ReadResult read = ReadGameData(b.Get());
    ASSERT_TRUE(read.data) << read.error;
    EXPECT_EQ(read.data->wave, 8);
}

// Inputs the fuzzer found faults with, kept so the faults stay fixed.
TEST(NrbfReaderTest, FuzzFindingsFailCleanlyOrReadBack) {
    const std::filesystem::path folder = std::filesystem::path(HTV_SOURCE_DIR) / "tests/game/save/fuzz-findings";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Binary mode and a stream buffer iterator keep each byte as it is in the file; text mode
        // may translate line ends, and formatted input would skip whitespace bytes.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        ReadResult read = ReadGameData(bytes);
        if (read.data) {
            // Saved again under the game's cap, as the fuzzer does.
            std::string error;
            // A finding may be accepted or refused, but an accepted one must also be savable
            // within the bound and readable once more. A refused one needs an error text.
            const std::optional<std::vector<std::uint8_t>> once = WriteGameDataWithinBound(*read.data, &error);
            ASSERT_TRUE(once) << entry.path() << ": " << error;
            ReadResult again = ReadGameData(*once);
            ASSERT_TRUE(again.data) << entry.path() << ": " << again.error;
        } else {
            EXPECT_FALSE(read.error.empty()) << entry.path();
        }
        ++count;
    }
    // Without this check an empty folder would let the test pass having tried nothing.
    EXPECT_GT(count, 0) << "no findings in " << folder;
}

TEST(NrbfReaderTest, ClassRecordsWithoutTypesAndSystemClasses) {
    // Without member types every value is a record, primitives boxed with their type.
    Bytes untyped;
    untyped.Header(1).Library(2, "L");
    // The 2 after the names is the library id; no type block follows. wave and life are therefore
    // boxed, with the primitive type written before the value.
    untyped.U8(CLASS_WITH_MEMBERS).I32(1).Str("GameData").I32(3).Str("wave").Str("villagers").Str("life").I32(2);
    untyped.U8(MEMBER_PRIMITIVE_TYPED).U8(P_INT32).I32(12).String(3, "2,2").U8(MEMBER_PRIMITIVE_TYPED).U8(P_SINGLE).F32(7.5f);
    untyped.End();

    Bytes system;
    // A system class record has no library id, so this stream declares no library and the values
    // start right after the type details.
    system.Header(1).U8(SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES).I32(1).Str("GameData").I32(2).Str("wave").Str("villagers");
    system.U8(T_PRIMITIVE).U8(T_STRING).U8(P_INT32).I32(12).String(3, "2,2").End();

    for (const Bytes* b : {&untyped, &system}) {
        ReadResult read = ReadGameData(b->Get());
        ASSERT_TRUE(read.data) << read.error;
        EXPECT_EQ(read.data->wave, 12);
        EXPECT_EQ(read.data->villagers, "2,2");
    }
}

TEST(NrbfReaderTest, InvalidUtf8InAStringIsReplaced) {
    Bytes b;
    b.Header(1).Library(2, "L").Append(ClassRecord(1, "GameData", {{"villagers", T_STRING}}, 2));
    // The literal is split because b is a hex digit and would be taken into the escape \xFF. 0xFF
    // can never occur in UTF-8, and 0xC3 opens a two-byte sequence that the string's end cuts off.
    // Both are replaced by the three bytes EF BF BD, so four bytes become eight.
    b.U8(OBJECT_STRING).I32(3).Str("a\xFF" "b\xC3").End();
    ReadResult read = ReadGameData(b.Get());
    ASSERT_TRUE(read.data) << read.error;
    EXPECT_EQ(read.data->villagers, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

// A stream holding one string member, villagers, of the given bytes.
std::vector<std::uint8_t> VillagersStream(const std::string& text) {
    Bytes b;
    b.Header(1).Library(2, "L").Append(ClassRecord(1, "GameData", {{"villagers", T_STRING}}, 2));
    b.String(3, text).End();
    return b.Get();
}

TEST(NrbfReaderTest, InvalidUtf8ThatWouldOutgrowTheRecordBoundIsRefusedOnReading) {
    // Each invalid byte reads as the three bytes of U+FFFD: 300 000 fit the bound once written
    // again, 400 000 would not, though the stream itself is well under it.
    const std::vector<std::uint8_t> fits = VillagersStream(std::string(300'000, '\xFF'));
    // 300 000 bytes grow to 900 000, and the write below confirms that what was accepted on
    // reading can also be saved.
    ReadResult read = ReadGameData(fits);
    ASSERT_TRUE(read.data) << read.error;
    EXPECT_EQ(read.data->villagers->size(), 900'000u);
    std::string error;
    EXPECT_TRUE(WriteGameDataWithinBound(*read.data, &error)) << error;

    const std::vector<std::uint8_t> grows = VillagersStream(std::string(400'000, '\xFF'));
    // The input must be under the bound itself, or the refusal could come from the stream's size
    // and not from the growth to 1 200 000 bytes that is tested here.
    ASSERT_LT(grows.size(), MAX_RECORD_BYTES);
    read = ReadGameData(grows);
    EXPECT_FALSE(read.data);
    EXPECT_NE(read.error.find("invalid UTF-8"), std::string::npos) << read.error;
    EXPECT_NE(read.error.find("more than the " + std::to_string(MAX_RECORD_BYTES)), std::string::npos) << read.error;
}

TEST(NrbfReaderTest, AStringSharedPastTheRecordBoundIsRefusedOnReading) {
    // One 100 000-byte string, referred to by twelve members: each is written out on saving.
    std::vector<std::string_view> names;
    // The names come from the member table, so the test does not depend on particular text
    // members, only on there being at least twelve.
    for (const MemberInfo& m : GameDataMembers())
        if (m.type == MemberType::Text && names.size() < 12) names.push_back(m.name);
    ASSERT_EQ(names.size(), 12u);
    Bytes b;
    b.Header(1).Library(2, "L").U8(CLASS_WITH_MEMBERS_AND_TYPES).I32(1).Str("GameData").I32(12);
    for (std::string_view name : names) b.Str(name);
    for (std::size_t i = 0; i < names.size(); ++i) b.U8(T_STRING);
    b.I32(2);
    b.String(3, std::string(100'000, '1'));
    // The first member holds the string and the other eleven refer to it. The stream is little
    // over 100 000 bytes, but saving it would write 12 * 100 000 = 1 200 000 bytes of text.
    for (std::size_t i = 1; i < names.size(); ++i) b.Reference(3);
    b.End();
    ReadResult read = ReadGameData(b.Get());
    EXPECT_FALSE(read.data);
    EXPECT_NE(read.error.find("a record may hold"), std::string::npos) << read.error;
}

TEST(NrbfReaderTest, WhatTheWriterWritesReadsBackTheSameAndAsLong) {
    GameData data;
    data.villagers = "a\xFF" "b\xC3";
    const std::vector<std::uint8_t> once = WriteGameData(data);
    ReadResult read = ReadGameData(once);
    ASSERT_TRUE(read.data) << read.error;
    EXPECT_EQ(read.data->villagers, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    // Equal bytes show that the writer already put the replacement characters in: had it written
    // the invalid bytes as they were, this second record would be longer than the first.
    EXPECT_EQ(WriteGameData(*read.data), once);

    // A record whose strings grow past the bound is refused when saved, not after it is loaded.
    GameData huge;
    huge.villagers = std::string(400'000, '\xFF');
    std::string error;
    EXPECT_FALSE(WriteGameDataWithinBound(huge, &error));
    EXPECT_NE(error.find("more than the"), std::string::npos) << error;
}

TEST(NrbfReaderTest, EveryTruncationOfARecordFailsWithAMessage) {
    const std::vector<std::uint8_t> whole = WriteGameData(FullRecord());
    // The loop stops one short of the full length, which is the valid record. The prefixes run
    // from no bytes at all to a record lacking just its last byte.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        ReadResult read = ReadGameData(std::span(whole).first(length));
        ASSERT_FALSE(read.data) << "prefix of " << length << " bytes was accepted";
        ASSERT_FALSE(read.error.empty()) << length;
    }
}

// The name also becomes the test's name, so it must be unique and made of letters, digits or
// underscores. The message is matched as a substring, which leaves the rest of the error free to
// change.
struct MalformedCase {
    const char* name;
    Bytes bytes;
    const char* message;  // a part of the expected message
};

// Header and library 2 are what the class records below rely on. Cases add their own records and,
// where the stream is meant to be complete, the end record.
Bytes Start(std::int32_t root = 1) {
    Bytes b;
    b.Header(root).Library(2, "L");
    return b;
}

// The type codes are parameters so that cases can declare wave wrongly. The value is not included;
// a case appends one that fits the declared type, or none where the declaration itself must be
// refused.
Bytes WaveClass(std::uint8_t type, std::uint8_t primitive, std::string_view className = "GameData") {
    return ClassRecord(1, className, {{"wave", type, primitive}}, 2);
}

// Each class record has one member, whose value is the next class record, and the innermost holds
// null. With the GameData record on the outside there are depth + 1 nested objects. Box ids start
// at 10, clear of the record's id 1. The end record is left to the caller.
Bytes Nested(int depth) {
    Bytes b = Start();
    b.Append(ClassRecord(1, "GameData", {{"inner", T_OBJECT}}, 2));
    for (int i = 0; i < depth; ++i) b.Append(ClassRecord(10 + i, "Box", {{"inner", T_OBJECT}}, 2));
    return b.U8(OBJECT_NULL);
}

std::vector<MalformedCase> MalformedCases() {
    std::vector<MalformedCase> cases;
    auto add = [&](const char* name, Bytes b, const char* message) { cases.push_back({name, std::move(b), message}); };
    add("Empty", Bytes(), "stream ends");
    add("NotAHeader", Bytes().Raw({LIBRARY, 1, 0, 0, 0}), "does not start with a serialization header");
    add("WrongVersion", Bytes().U8(HEADER).I32(1).I32(-1).I32(2).I32(0).End(), "unsupported format version 2.0");
    add("MissingEndRecord", Start().Append(WaveClass(T_PRIMITIVE, P_INT32)).I32(3), "stream ends inside");
    add("UnknownRecordType", Start().U8(99).End(), "unknown record type 99");
    add("UnknownRecordAsValue", Start().Append(ClassRecord(1, "GameData", {{"villagers", T_STRING}}, 2)).U8(42).End(),
        "unknown record type 42");
    add("RemoteCallRecord", Start().U8(METHOD_CALL).End(), "remote call");
    add("NullOutsideAnObject", Start().U8(OBJECT_NULL).End(), "outside an object");
    add("ReferenceOutsideAnObject", Start().Reference(1).End(), "a reference outside an object");
    add("WrongClassName", Start().Append(WaveClass(T_PRIMITIVE, P_INT32, "GameDat")).I32(3).End(), "\"GameDat\"");
    add("RootNotInStream", Start(77).Append(WaveClass(T_PRIMITIVE, P_INT32)).I32(3).End(), "root object 77");
    add("RootIsAString", Start(1).String(1, "x").End(), "not a class");
    add("IntMemberDeclaredFloat", Start().Append(WaveClass(T_PRIMITIVE, P_SINGLE)).F32(3).End(),
        "member wave: expected Int32, found Single");
    add("IntMemberHoldingAString", Start().Append(WaveClass(T_STRING, 0)).String(3, "3").End(),
        "member wave: expected Int32, found an object");
    // Without declared types the mismatch can be found only when the value arrives, unlike in the
    // cases above, where the type block gives it away.
    add("IntMemberNullInUntypedClass",
        Start().U8(CLASS_WITH_MEMBERS).I32(1).Str("GameData").I32(1).Str("wave").I32(2).U8(OBJECT_NULL).End(),
        "member wave: expected Int32, found null");
    add("StringMemberDeclaredInt",
        Start().Append(ClassRecord(1, "GameData", {{"villagers", T_PRIMITIVE, P_INT32}}, 2)).I32(1).End(),
        "member villagers: expected a string, found Int32");
    add("StringMemberReferringToAnArray",
        Start().Append(ClassRecord(1, "GameData", {{"villagers", T_STRING}}, 2)).Reference(5)
            .U8(ARRAY_SINGLE_PRIMITIVE).I32(5).I32(0).U8(P_INT32).End(),
        "not a string");
    add("BoxedPrimitiveInStringMember",
        Start().Append(ClassRecord(1, "GameData", {{"villagers", T_STRING}}, 2)).U8(MEMBER_PRIMITIVE_TYPED).U8(P_INT32).I32(1).End(),
        "boxed primitive");
    add("ReferenceToNothing", Start().Append(ClassRecord(1, "GameData", {{"villagers", T_STRING}}, 2)).Reference(9).End(),
        "refers to object 9, which the stream does not hold");
    add("DuplicateObjectId",
        Start().Append(ClassRecord(1, "GameData", {{"villagers", T_STRING}}, 2)).String(1, "x").End(), "object id 1 appears twice");
    add("DuplicateMember",
        Start().Append(ClassRecord(1, "GameData", {{"wave", T_PRIMITIVE, P_INT32}, {"wave", T_PRIMITIVE, P_INT32}}, 2)).I32(1).I32(2).End(),
        "member wave appears twice");
    add("UndeclaredLibrary", Bytes().Header(1).Append(WaveClass(T_PRIMITIVE, P_INT32)).I32(3).End(), "library 2 was not declared");
    add("LibraryDeclaredTwice", Start().Library(2, "again").End(), "library 2 declared twice");
    // Four bytes of 0xFF give 28 one bits and 0x07 gives three more: 2^31 - 1, a valid length but
    // far more than the stream holds.
    add("HugeStringLength", Start().U8(OBJECT_STRING).I32(3).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).End(),
        "length 2147483647 of a string record exceeds");
    // 0x0F in the fifth byte sets a 32nd bit, giving 2^32 - 1. In the next case the value is zero,
    // but the fifth byte still announces another, and a length may take five at most.
    add("LengthPastTwoToThe31", Start().U8(OBJECT_STRING).I32(3).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}).End(), "exceeds 2^31 - 1");
    add("SixByteLength", Start().U8(OBJECT_STRING).I32(3).Raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x00}).End(), "exceeds 2^31 - 1");
    add("HugeMemberCount", Start().U8(CLASS_WITH_MEMBERS_AND_TYPES).I32(1).Str("GameData").I32(0x7FFFFFFF).End(),
        "member count 2147483647 exceeds");
    add("NegativeMemberCount", Start().U8(CLASS_WITH_MEMBERS_AND_TYPES).I32(1).Str("GameData").I32(-1).End(),
        "member count -1 is negative");
    add("UnknownMemberType", Start().Append(WaveClass(9, 0)).End(), "unknown member type 9");
    add("UnknownPrimitiveType", Start().Append(WaveClass(T_PRIMITIVE, 4)).End(), "unknown primitive type 4");
    add("NullRunPastTheLastMember",
        Start().Append(ClassRecord(1, "GameData", {{"villagers", T_STRING}}, 2)).U8(NULL_MULTIPLE_256).U8(2).End(),
        "past the last member");
    // The run of three would cover villagers, wave and soldiersHP. An int has no null, so the run
    // must be refused although its length matches the member count.
    add("NullRunOverAPrimitive",
        Start().Append(ClassRecord(1, "GameData", {{"villagers", T_STRING}, {"wave", T_PRIMITIVE, P_INT32}, {"soldiersHP", T_STRING}}, 2))
            .U8(NULL_MULTIPLE_256).U8(3).I32(0).End(),
        "covers a primitive member");
    add("ZeroNullRun", Start().Append(ClassRecord(1, "GameData", {{"villagers", T_STRING}}, 2)).U8(NULL_MULTIPLE).I32(0).End(),
        "zero nulls");
    add("ClassWithIdOfUnknownLayout", Start().U8(CLASS_WITH_ID).I32(1).I32(50).End(), "class 50, not read before");
    add("HugeArray", Start().U8(ARRAY_SINGLE_PRIMITIVE).I32(3).I32(0x7FFFFFFF).U8(P_INT32).End(), "exceeds the bytes left");
    add("ArrayNullRunTooLong", Start().U8(ARRAY_SINGLE_OBJECT).I32(3).I32(2).U8(NULL_MULTIPLE).I32(3).End(),
        "past the end of the array");
    // No end record is needed: the depth limit is reached long before the stream runs out.
    add("NestingBomb", Nested(5000), "nested deeper than 64");
    return cases;
}

class NrbfMalformedTest : public testing::TestWithParam<MalformedCase> {};

TEST_P(NrbfMalformedTest, FailsWithAClearMessage) {
    const MalformedCase& c = GetParam();
    ReadResult read = ReadGameData(c.bytes.Get());
    EXPECT_FALSE(read.data);
    EXPECT_NE(read.error.find(c.message), std::string::npos) << "message: " << read.error;
}

// The cases are built once as a list, and each runs as a test of its own, so one failure does not
// hide the others.
INSTANTIATE_TEST_SUITE_P(Streams, NrbfMalformedTest, testing::ValuesIn(MalformedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NrbfReaderTest, NestingJustInsideTheLimitIsRead) {
    // 63 boxes inside the record: deep, but within the limit of 64 nested objects.
    Bytes b = Nested(63);
    b.End();
    ReadResult read = ReadGameData(b.Get());
    EXPECT_TRUE(read.data) << read.error;
}

TEST(NrbfReaderTest, ManyInstancesOfAWideClassStopAtTheValueLimit) {
    // Each ClassWithId with one null run stands for 20000 members in 14 bytes; the reader must not
    // spend time or memory in proportion to that.
    Bytes b = Start();
    // The class has wave and 20000 further members, and this first instance gives the later ones
    // their layout.
    b.U8(CLASS_WITH_MEMBERS_AND_TYPES).I32(1).Str("GameData").I32(20001).Str("wave");
    for (int i = 0; i < 20000; ++i) b.Str("");
    b.U8(T_PRIMITIVE);
    for (int i = 0; i < 20000; ++i) b.U8(T_OBJECT);
    b.U8(P_INT32).I32(2).I32(1).U8(NULL_MULTIPLE).I32(20000);
    b.U8(ARRAY_SINGLE_OBJECT).I32(2).I32(1000);
    // Each instance reuses layout 1, sets wave to 0 and covers the rest with one run. Together
    // they would stand for 1000 * 20001 = 20 001 000 values, so the limit has to count the members
    // that a run covers and not the records read.
    for (int i = 0; i < 1000; ++i) b.U8(CLASS_WITH_ID).I32(100 + i).I32(1).I32(0).U8(NULL_MULTIPLE).I32(20000);
    b.End();
    ReadResult read = ReadGameData(b.Get());
    EXPECT_FALSE(read.data);
    EXPECT_NE(read.error.find("too many member values"), std::string::npos) << read.error;
}

}  // namespace
}  // namespace game
