// The general stream reader and writer, with no record of the game: a class of any name, strings
// shared by reference, and the writer's 7-bit lengths as the reader takes them.
#include <gtest/gtest.h>

#include "engine/serial/NrbfReader.hpp"
#include "engine/serial/NrbfWriter.hpp"
#include "tests/game/save/NrbfTestBytes.hpp"

namespace {

using namespace game::test;
namespace nrbf = engine::nrbf;

// Builds small binary streams record by record and parses them, to pin what the reader returns for
// whole and for cut input, and checks the bytes the writer puts before a long string. Records are
// tied together by ids: the header gives the root's, a class record gives its library's, and a
// member can point back to a string read earlier. A cut stream has to fail with an error text, yet
// the members completed before the cut can still be collected.
TEST(NrbfStreamTest, AnyClassParsesIntoItsMembersAndStrings) {
    Bytes b;
    b.Header(1).Library(2, "Any.Library")
        .Append(ClassRecord(1, "Point", {{"x", T_PRIMITIVE, P_INT32}, {"label", T_STRING}, {"again", T_STRING}}, 2))
        .I32(-7).String(5, "left").Reference(5).End();
    std::string error;
    const std::optional<nrbf::Graph> graph = nrbf::ParseStream(b.Get(), &error);
    ASSERT_TRUE(graph) << error;
    ASSERT_TRUE(graph->root);
    EXPECT_EQ(graph->root->className, "Point");
    ASSERT_EQ(graph->root->names, (std::vector<std::string>{"x", "label", "again"}));
    EXPECT_EQ(graph->root->values[0].kind, nrbf::Value::Kind::Primitive);
    // The value keeps raw bits, so the cast goes through 32 unsigned bits first: the sign then
    // comes out right whatever the upper bits hold.
    EXPECT_EQ(std::int32_t(std::uint32_t(graph->root->values[0].bits)), -7);
    EXPECT_EQ(graph->root->values[2].kind, nrbf::Value::Kind::Reference);
    EXPECT_EQ(graph->root->values[2].id, 5);
    EXPECT_EQ(graph->strings.at(5), "left");
}

TEST(NrbfStreamTest, WriterLengthsAreSevenBitGroupsLowFirst) {
    nrbf::Writer out;
    out.String(std::string(200, 'a'));  // 200 = 0b1'1001000: two groups
    const std::vector<std::uint8_t> bytes = out.Take();
    // Two length bytes and 200 characters.
    ASSERT_EQ(bytes.size(), 202u);
    EXPECT_EQ(bytes[0], 0xC8);  // low seven bits 0x48 with the "more" bit
    EXPECT_EQ(bytes[1], 0x01);
}

TEST(NrbfStreamTest, ATruncatedStreamNamesTheByte) {
    Bytes b;
    b.Header(1).Library(2, "L").Append(ClassRecord(1, "C", {{"x", T_PRIMITIVE, P_INT32}}, 2)).I32(1).End();
    // Dropping three bytes removes the end record and half of the integer, so the fault falls
    // inside a member.
    const std::vector<std::uint8_t> cut(b.Get().begin(), b.Get().end() - 3);
    std::string error;
    EXPECT_FALSE(nrbf::ParseStream(cut, &error));
    EXPECT_NE(error.find("at byte "), std::string::npos) << error;
}

}  // namespace

namespace {

TEST(NrbfStreamTest, AFaultPartWayLeavesTheRootMembersReadBeforeIt) {
    Bytes b;
    b.Header(1).Library(2, "L")
        .Append(ClassRecord(1, "C", {{"a", T_PRIMITIVE, P_INT32}, {"s", T_STRING}, {"b", T_PRIMITIVE, P_INT32}}, 2))
        .I32(5).String(3, "kept").I32(9).End();
    const std::vector<std::uint8_t> cut(b.Get().begin(), b.Get().end() - 3);  // inside "b"
    std::string error;
    engine::nrbf::Graph partial;
    // The call still reports failure; the third argument only receives what was complete, with
    // names and values in step.
    EXPECT_FALSE(engine::nrbf::ParseStream(cut, &error, &partial));
    ASSERT_TRUE(partial.root);
    EXPECT_EQ(partial.root->className, "C");
    EXPECT_EQ(partial.root->names, (std::vector<std::string>{"a", "s"}));
    ASSERT_EQ(partial.root->values.size(), 2u);
    EXPECT_EQ(partial.root->values[0].bits, 5u);
    EXPECT_EQ(partial.strings.at(3), "kept");
}

}  // namespace
