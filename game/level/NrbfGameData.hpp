#pragma once
// The save record as one MS-NRBF stream: header, the library record, one class record "GameData"
// with the member names and types, the member values, the end record. This is the layout a .NET
// binary formatter writes for the same class, so either side reads what the other writes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/level/GameData.hpp"

namespace game {

// The code library named in the stream's library record. Readers accept any name; this one is
// the library that holds GameData on the .NET side, so a formatter there finds the class.
inline constexpr std::string_view GAME_DATA_LIBRARY = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view GAME_DATA_CLASS = "GameData";

// Object ids as a .NET formatter hands them out: the record 1, its library 2, strings from 3 on.
std::vector<std::uint8_t> WriteGameData(const GameData& data);

struct ReadResult {
    std::optional<GameData> data;  // set on success
    std::string error;             // on failure: what was wrong and where (byte offset or member)
};

// Reads a stream of class "GameData" as any .NET formatter writes it: any library name and ids,
// any of the class record kinds, shared strings through references (also to strings written later),
// runs of nulls, members in any order. Unknown members are skipped; missing members keep their
// fresh values. A member of the wrong type, or any fault of the stream, is a failure.
ReadResult ReadGameData(std::span<const std::uint8_t> bytes);

}  // namespace game
