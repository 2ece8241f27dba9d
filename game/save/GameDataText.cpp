/*
 * Converts save members to and from text by visiting each member's field pointer, so the field's
 * C++ type picks the format and the parser. DumpGameData writes every member through
 * FormatMemberValue; AssignMember reverses one such line, parsing the value before it touches the
 * record.
 */
#include "game/save/GameDataText.hpp"

#include <charconv>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "game/save/NumberText.hpp"

namespace game {

std::string FormatMemberValue(const GameData& data, const MemberInfo& member) {
    return std::visit(
        [&](auto field) -> std::string {
            const auto& value = data.*field;
            using T = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<T, int>) {
                return FormatInt(value);
            } else if constexpr (std::is_same_v<T, float>) {
                return FormatFloatShortest(value);
            } else if constexpr (std::is_same_v<T, TimeSpanTicks>) {
                return std::to_string(value.count());
            } else {
                // Unset text prints as a bare null and an empty string as two quotes, so the two
                // stay distinct.
                if (!value) return "null";
                // Indent -1 keeps the JSON on one line and line breaks inside the text are
                // escaped, so a value cannot spill into the next line of the dump. The replace
                // handler turns invalid UTF-8 into U+FFFD where the default would throw.
                return nlohmann::json(*value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            }
        },
        member.field);
}

std::string DumpGameData(const GameData& data) {
    std::string out;
    for (const MemberInfo& member : GameDataMembers()) {
        out += member.name;
        out += '=';
        out += FormatMemberValue(data, member);
        out += '\n';
    }
    return out;
}

bool AssignMember(GameData& data, std::string_view assignment, std::string* error) {
    // Only the first = splits, so the value may contain more: lastSaveTime="a=b" gives the name
    // lastSaveTime and the value "a=b" with its quotes.
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos) {
        *error = "\"" + std::string(assignment) + "\" is not name=value";
        return false;
    }
    const std::string_view name = assignment.substr(0, equals);
    const std::string_view text = assignment.substr(equals + 1);
    const MemberInfo* member = FindGameDataMember(name);
    if (member == nullptr) {
        *error = "unknown member \"" + std::string(name) + "\"";
        return false;
    }
    // Returns false itself so that a branch can report and leave in one statement, before target
    // is written.
    auto bad = [&](const char* expected) {
        *error = "member " + std::string(name) + ": \"" + std::string(text) + "\" is not " + expected;
        return false;
    };
    return std::visit(
        [&](auto field) -> bool {
            auto& target = data.*field;
            using T = std::remove_cvref_t<decltype(target)>;
            if constexpr (std::is_same_v<T, int>) {
                std::optional<int> value = ParseInt(text);
                if (!value) return bad("a 32-bit integer");
                target = *value;
            } else if constexpr (std::is_same_v<T, float>) {
                std::optional<float> value = ParseFloat(text);
                if (!value) return bad("a float");
                target = *value;
            } else if constexpr (std::is_same_v<T, TimeSpanTicks>) {
                std::int64_t ticks = 0;
                auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
                // from_chars stops at the first character it cannot use, so the end check is what
                // rejects "12x"; ec catches values beyond 64 bits.
                if (ec != std::errc{} || end != text.data() + text.size() || text.empty())
                    return bad("a tick count (64-bit integer)");
                target = TimeSpanTicks(ticks);
            } else {
                if (text == "null") {
                    target.reset();
                    return true;
                }
                // With exceptions off, malformed text yields a discarded value, which is_string
                // rejects along with valid JSON of another kind, such as 12.
                nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
                if (!value.is_string()) return bad("a JSON string in double quotes or null");
                target = value.get<std::string>();
            }
            return true;
        },
        member->field);
}

}  // namespace game
