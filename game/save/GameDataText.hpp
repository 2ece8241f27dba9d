#pragma once
// The save record as lines of "name=value", the form the save tool prints and takes: integers in
// decimal, floats in the shortest text that reads back to the same float, strings as JSON strings
// or null, playedTime as its 100-nanosecond ticks.
#include <string>
#include <string_view>

#include "game/save/GameData.hpp"

namespace game {

// One line per member in declaration order, each ending in "\n".
std::string DumpGameData(const GameData& data);

// The value text of one member in the form above.
std::string FormatMemberValue(const GameData& data, const MemberInfo& member);

// Applies "name=value"; false (data unchanged, *error set) for an unknown name or a bad value.
bool AssignMember(GameData& data, std::string_view assignment, std::string* error);

}  // namespace game
