/*
 * Turns a kingdom record into a binary stream and back. Both directions are driven by the table
 * from GameDataMembers, whose entries pair a stored name and type with a member pointer into
 * GameData. The writer walks that table for names, types and values; the readers let the engine
 * parse the bytes into a graph first, then look up each stored name in the table and store its
 * value through the pointer. The strict reader refuses the record at the first fault, while the
 * partial reader keeps what was stored before it.
 */
#include "game/save/NrbfGameData.hpp"

#include <bit>
#include <type_traits>

#include "engine/serial/NrbfReader.hpp"
#include "engine/serial/NrbfWriter.hpp"

namespace game {
namespace nrbf = engine::nrbf;
namespace {

constexpr std::int32_t ROOT_ID = 1;
constexpr std::int32_t LIBRARY_ID = 2;
// Strings count up from here, so their ids cannot collide with those of the record and the
// library.
constexpr std::int32_t FIRST_STRING_ID = 3;

nrbf::PrimitiveType PrimitiveOf(MemberType type) {
    switch (type) {
        case MemberType::Int: return nrbf::PrimitiveType::Int32;
        case MemberType::Float: return nrbf::PrimitiveType::Single;
        case MemberType::TimeSpan: return nrbf::PrimitiveType::TimeSpan;
        case MemberType::Text: break;
    }
    // Text ends up here; the writer and Assign both deal with text members before they would ask
    // for a primitive type.
    return nrbf::PrimitiveType::String;
}

const char* TypeName(const nrbf::Value& value) {
    switch (value.kind) {
        case nrbf::Value::Kind::Null: return "null";
        case nrbf::Value::Kind::Reference:
        case nrbf::Value::Kind::Object: return "an object";
        case nrbf::Value::Kind::Primitive: break;
    }
    switch (value.primitive) {
        case nrbf::PrimitiveType::Int32: return "Int32";
        case nrbf::PrimitiveType::Single: return "Single";
        case nrbf::PrimitiveType::TimeSpan: return "TimeSpan";
        default: return "another primitive";
    }
}

const char* Expected(MemberType type) {
    switch (type) {
        case MemberType::Int: return "Int32";
        case MemberType::Float: return "Single";
        case MemberType::TimeSpan: return "TimeSpan";
        case MemberType::Text: break;
    }
    return "a string";
}

// Stores one member value; false (with *error set) when the value is not of the member's type.
bool Assign(GameData& data, const MemberInfo& member, const nrbf::Value& value, const nrbf::Graph& graph,
            std::string* error) {
    // Returns false so that a caller can report and fail in one statement. `error` is written
    // without a null check, so Assign must be given a real string.
    auto wrongType = [&](const char* found) {
        *error = "member " + std::string(member.name) + ": expected " + Expected(member.type) +
                 ", found " + found;
        return false;
    };
    if (member.type == MemberType::Text) {
        auto& text = data.*std::get<OptionalText GameData::*>(member.field);
        if (value.kind == nrbf::Value::Kind::Null) {
            text.reset();
            return true;
        }
        // Text is stored as an object with an id, so an inline primitive can never fill a text
        // member.
        if (value.kind == nrbf::Value::Kind::Primitive) return wrongType(TypeName(value));
        // The lookup runs on the parsed graph, not during parsing, which is why a string stored
        // after the member that refers to it is still found.
        auto found = graph.strings.find(value.id);
        if (found != graph.strings.end()) {
            text = found->second;
            return true;
        }
        // Two different faults: the id belongs to an object that is no string, or to nothing in
        // the graph at all.
        if (graph.objects.count(value.id) != 0) return wrongType("an object that is not a string");
        *error = "member " + std::string(member.name) + " refers to object " + std::to_string(value.id) +
                 ", which the stream does not hold";
        return false;
    }
    // Types must match exactly and nothing is converted: an Int32 stored for a float member is
    // refused even if its value would fit.
    if (value.kind != nrbf::Value::Kind::Primitive || value.primitive != PrimitiveOf(member.type))
        return wrongType(TypeName(value));
    std::visit(
        [&](auto field) {
            using T = std::remove_reference_t<decltype(data.*field)>;
            // The parser hands over raw bits, so the low 32 are reinterpreted, not converted:
            // 0xFFFFFFFF becomes the int -1, and 0x41A40000 becomes the float 20.5. Text members
            // have no branch because they returned above, yet the visitor must still compile for
            // them.
            if constexpr (std::is_same_v<T, int>)
                data.*field = std::int32_t(std::uint32_t(value.bits));
            else if constexpr (std::is_same_v<T, float>)
                data.*field = std::bit_cast<float>(std::uint32_t(value.bits));
            else if constexpr (std::is_same_v<T, TimeSpanTicks>)
                data.*field = TimeSpanTicks(std::int64_t(value.bits));
        },
        member.field);
    return true;
}

}  // namespace

// The order of the calls is the format itself. The class record lists the member names, then one
// kind byte per member, then the primitive types, then the library id; the values follow without
// names, so a reader matches them by position alone. All the loops must therefore walk the same
// table in the same order.
std::vector<std::uint8_t> WriteGameData(const GameData& data) {
    using nrbf::RecordType;
    const auto& members = GameDataMembers();
    nrbf::Writer out;
    out.Record(RecordType::SerializedStreamHeader);
    out.I32(ROOT_ID);
    out.I32(-1);  // header id: no remote call headers
    out.I32(nrbf::MAJOR_VERSION);
    out.I32(nrbf::MINOR_VERSION);

    out.Record(RecordType::BinaryLibrary);
    out.I32(LIBRARY_ID);
    out.String(GAME_DATA_LIBRARY);

    out.Record(RecordType::ClassWithMembersAndTypes);
    out.I32(ROOT_ID);
    out.String(GAME_DATA_CLASS);
    out.I32(std::int32_t(members.size()));
    for (const MemberInfo& member : members) out.String(member.name);
    for (const MemberInfo& member : members)
        out.U8(std::uint8_t(member.type == MemberType::Text ? nrbf::BinaryType::String : nrbf::BinaryType::Primitive));
    // Only primitive members have this second type byte. Writing one for a text member would shift
    // everything after it.
    for (const MemberInfo& member : members)
        if (member.type != MemberType::Text) out.U8(std::uint8_t(PrimitiveOf(member.type)));
    out.I32(LIBRARY_ID);

    // Only texts that are set use up an id: with one text set, the next unset and a third set, the
    // ids are 3 and 4.
    std::int32_t nextStringId = FIRST_STRING_ID;
    for (const MemberInfo& member : members) {
        std::visit(
            [&](auto field) {
                const auto& value = data.*field;
                using T = std::remove_cvref_t<decltype(value)>;
                // Numbers are written bare, since their types were declared above. Each text needs
                // a record of its own, because it may be null or a string.
                if constexpr (std::is_same_v<T, int>) {
                    out.I32(value);
                } else if constexpr (std::is_same_v<T, float>) {
                    out.F32(value);
                } else if constexpr (std::is_same_v<T, TimeSpanTicks>) {
                    out.I64(value.count());
                } else if (!value) {
                    // An unset text becomes a null record, which Assign turns back into an unset
                    // text.
                    out.Record(RecordType::ObjectNull);
                } else {
                    out.Record(RecordType::BinaryObjectString);
                    out.I32(nextStringId++);
                    out.String(*value);
                }
            },
            member.field);
    }
    out.Record(RecordType::MessageEnd);
    return out.Take();
}

std::optional<std::vector<std::uint8_t>> WriteGameDataWithinBound(const GameData& data, std::string* error) {
    std::vector<std::uint8_t> bytes = WriteGameData(data);
    // The stream is built in full before it is measured. Exactly MAX_RECORD_BYTES (1048576) still
    // passes.
    if (bytes.size() > MAX_RECORD_BYTES) {
        if (error)
            *error = "the record takes " + std::to_string(bytes.size()) + " bytes, more than the " +
                     std::to_string(MAX_RECORD_BYTES) + " a record may hold";
        return std::nullopt;
    }
    return bytes;
}

namespace {

// The root's members into a fresh record; false (with *error) at the first member that does not fit.
bool AssignRoot(const nrbf::Graph& graph, GameData& data, std::string* error, MembersRead* assigned) {
    // The root must be present; both readers check this before they call.
    const nrbf::ClassMembers& root = *graph.root;
    std::array<bool, GAME_DATA_MEMBER_COUNT> seen{};
    const auto& members = GameDataMembers();
    // Stops at the shorter list, because a partly parsed root can have more names than values.
    for (std::size_t i = 0; i < root.names.size() && i < root.values.size(); ++i) {
        const MemberInfo* member = FindGameDataMember(root.names[i]);
        if (member == nullptr) continue;  // a member this version does not know
        // The distance from the start of the table is the member's index, shared by `seen` and
        // `*assigned`.
        const std::size_t index = std::size_t(member - members.data());
        // Unknown names were skipped above, so only a repeated known member is a fault.
        if (seen[index]) {
            *error = "member " + root.names[i] + " appears twice";
            return false;
        }
        seen[index] = true;
        if (!Assign(data, *member, root.values[i], graph, error)) return false;
        // Marked only after the value is stored, so a member that failed is not reported as read.
        if (assigned) (*assigned)[index] = true;
    }
    return true;
}

}  // namespace

// `result.data` stays empty until every check has passed, so a caller never sees a half-filled
// record.
ReadResult ReadGameData(std::span<const std::uint8_t> bytes) {
    ReadResult result;
    std::optional<nrbf::Graph> graph = nrbf::ParseStream(bytes, &result.error);
    if (!graph) return result;
    if (!graph->root) {
        result.error = "the root object " + std::to_string(graph->rootId) + " is not a class";
        return result;
    }
    if (graph->root->className != GAME_DATA_CLASS) {
        result.error = "the stream holds class \"" + graph->root->className + "\", not \"GameData\"";
        return result;
    }
    GameData data;
    if (!AssignRoot(*graph, data, &result.error, nullptr)) return result;
    std::string tooLarge;
    // Written once more only to measure it. A string of 600000 bytes shared by two members can
    // arrive in a stream within the limit, but needs over 1200000 bytes when written once for
    // each.
    if (!WriteGameDataWithinBound(data, &tooLarge)) {
        result.error = "the strings grow on reading (invalid UTF-8, shared strings): " + tooLarge;
        return result;
    }
    result.data = std::move(data);
    return result;
}

std::optional<GameData> ReadGameDataPartly(std::span<const std::uint8_t> bytes, MembersRead* membersRead) {
    // Cleared first, so the flags are right even when nothing is returned.
    if (membersRead) membersRead->fill(false);
    std::string error;
    nrbf::Graph partial;
    // A stream can parse completely and still hold a bad member, such as a wrong type or a
    // duplicate. The whole graph then replaces the partial one, and AssignRoot stops at that
    // member.
    if (std::optional<nrbf::Graph> whole = nrbf::ParseStream(bytes, &error, &partial)) partial = std::move(*whole);
    if (!partial.root || partial.root->className != GAME_DATA_CLASS) return std::nullopt;
    GameData data;
    AssignRoot(partial, data, &error, membersRead);  // what fits before the first fault is kept
    return data;
}

}  // namespace game
