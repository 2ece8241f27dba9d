#pragma once
// Builds MS-NRBF streams byte by byte for the tests, straight from the format's rules (little-endian
// numbers, 7-bit length prefixes, record type codes), independent of the game's writer.
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace game::test {

// Record type codes.
enum : std::uint8_t {
    HEADER = 0, CLASS_WITH_ID = 1, SYSTEM_CLASS_WITH_MEMBERS = 2, CLASS_WITH_MEMBERS = 3,
    SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES = 4, CLASS_WITH_MEMBERS_AND_TYPES = 5, OBJECT_STRING = 6,
    BINARY_ARRAY = 7, MEMBER_PRIMITIVE_TYPED = 8, MEMBER_REFERENCE = 9, OBJECT_NULL = 10,
    MESSAGE_END = 11, LIBRARY = 12, NULL_MULTIPLE_256 = 13, NULL_MULTIPLE = 14,
    ARRAY_SINGLE_PRIMITIVE = 15, ARRAY_SINGLE_OBJECT = 16, ARRAY_SINGLE_STRING = 17, METHOD_CALL = 21,
};
// Member (binary) types and primitive types.
enum : std::uint8_t { T_PRIMITIVE = 0, T_STRING = 1, T_OBJECT = 2, T_SYSTEM_CLASS = 3, T_CLASS = 4,
                      T_OBJECT_ARRAY = 5, T_STRING_ARRAY = 6, T_PRIMITIVE_ARRAY = 7 };
enum : std::uint8_t { P_BOOLEAN = 1, P_BYTE = 2, P_DOUBLE = 6, P_INT32 = 8, P_INT64 = 9, P_SINGLE = 11,
                      P_TIMESPAN = 12 };

class Bytes {
public:
    Bytes& U8(std::uint8_t v) { m_b.push_back(v); return *this; }
    Bytes& Raw(std::initializer_list<std::uint8_t> bytes) { m_b.insert(m_b.end(), bytes); return *this; }
    Bytes& I32(std::int32_t v) { return Little(std::uint32_t(v), 4); }
    Bytes& I64(std::int64_t v) { return Little(std::uint64_t(v), 8); }
    Bytes& F32(float v) { return Little(std::bit_cast<std::uint32_t>(v), 4); }
    Bytes& F64(double v) { return Little(std::bit_cast<std::uint64_t>(v), 8); }
    Bytes& Str(std::string_view s) {
        std::uint32_t n = std::uint32_t(s.size());
        while (n >= 0x80) { m_b.push_back(std::uint8_t(n | 0x80)); n >>= 7; }
        m_b.push_back(std::uint8_t(n));
        m_b.insert(m_b.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& Append(const Bytes& other) { m_b.insert(m_b.end(), other.m_b.begin(), other.m_b.end()); return *this; }

    // Common records.
    Bytes& Header(std::int32_t rootId) { return U8(HEADER).I32(rootId).I32(-1).I32(1).I32(0); }
    Bytes& Library(std::int32_t id, std::string_view name) { return U8(LIBRARY).I32(id).Str(name); }
    Bytes& String(std::int32_t id, std::string_view text) { return U8(OBJECT_STRING).I32(id).Str(text); }
    Bytes& Reference(std::int32_t id) { return U8(MEMBER_REFERENCE).I32(id); }
    Bytes& End() { return U8(MESSAGE_END); }

    const std::vector<std::uint8_t>& Get() const { return m_b; }
    std::size_t Size() const { return m_b.size(); }

private:
    Bytes& Little(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) m_b.push_back(std::uint8_t(v >> (8 * i)));
        return *this;
    }
    std::vector<std::uint8_t> m_b;
};

// A member of a class record with types: its name, binary type and (for primitives) primitive type.
struct MemberDecl {
    std::string_view name;
    std::uint8_t type;
    std::uint8_t primitive = 0;
};

// ClassWithMembersAndTypes up to (and including) its library id; values follow.
inline Bytes ClassRecord(std::int32_t id, std::string_view className, std::initializer_list<MemberDecl> members,
                         std::int32_t libraryId) {
    Bytes b;
    b.U8(CLASS_WITH_MEMBERS_AND_TYPES).I32(id).Str(className).I32(std::int32_t(members.size()));
    for (const MemberDecl& m : members) b.Str(m.name);
    for (const MemberDecl& m : members) b.U8(m.type);
    for (const MemberDecl& m : members)
        if (m.type == T_PRIMITIVE || m.type == T_PRIMITIVE_ARRAY) b.U8(m.primitive);
    b.I32(libraryId);
    return b;
}

}  // namespace game::test
