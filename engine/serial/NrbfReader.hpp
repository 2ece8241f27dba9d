#pragma once
// Parses one MS-NRBF stream (header to end record) into what a record reader needs: the member
// values of the root object and every string in the stream by object id. Every other record
// (libraries, nested objects, arrays) is checked and skipped.
//
// The input is untrusted. Every length and count is checked against the bytes left, nesting is
// limited, and any fault gives an empty result with a message that names the byte offset.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/serial/NrbfFormat.hpp"

namespace engine::nrbf {

struct Value {
    enum class Kind : std::uint8_t {
        Primitive,  // primitive and bits hold it
        Null,
        Reference,  // id names an object elsewhere in the stream (before or after)
        Object,     // an object record stood here inline; id is its object id
    };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::Null;
    std::uint64_t bits = 0;  // the little-endian value of fixed-size primitives (Char and Decimal: 0)
    std::int32_t id = 0;
};

struct ClassMembers {
    std::string className;
    std::vector<std::string> names;
    std::vector<Value> values;  // one per name
};

enum class ObjectKind : std::uint8_t { String, Class, Array };

struct Graph {
    std::int32_t rootId = 0;
    std::optional<ClassMembers> root;  // set when the root object is a class
    std::unordered_map<std::int32_t, ObjectKind> objects;  // every object record by id
    std::unordered_map<std::int32_t, std::string> strings;  // string records by id, valid UTF-8
};

inline constexpr int MAX_NESTING = 64;  // objects inside objects
inline constexpr std::size_t MAX_MEMBER_VALUES = std::size_t{1} << 22;  // over all class objects

// On a fault, *partial (when given) receives what was read before it: the root's members whose
// values came before the fault (names cut to match), and the strings and objects so far.
std::optional<Graph> ParseStream(std::span<const std::uint8_t> bytes, std::string* error, Graph* partial = nullptr);

// Invalid UTF-8 sequences become U+FFFD, as the .NET decoder does when it reads a string.
std::string RepairUtf8(std::string_view bytes);

}  // namespace engine::nrbf
