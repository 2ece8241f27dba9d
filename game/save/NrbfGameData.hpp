#pragma once
// The save record as one MS-NRBF stream: header, the library record, one class record "GameData"
// with the member names and types, the member values, the end record. This is the layout a .NET
// binary formatter writes for the same class, so either side reads what the other writes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/save/GameData.hpp"

namespace game {

// The code library named in the stream's library record. Readers accept any name; this one is
// the library that holds GameData on the .NET side, so a formatter there finds the class.
inline constexpr std::string_view GAME_DATA_LIBRARY = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view GAME_DATA_CLASS = "GameData";

// The longest stream a save record may take, on writing and on reading: a record is a few kilobytes.
inline constexpr std::size_t MAX_RECORD_BYTES = std::size_t{1} << 20;

// Object ids as a .NET formatter hands them out: the record 1, its library 2, strings from 3 on.
// Strings are written as UTF-8 with invalid sequences replaced by U+FFFD, as they read back.
std::vector<std::uint8_t> WriteGameData(const GameData& data);
// The same stream, or nothing (with *error set) when it would exceed MAX_RECORD_BYTES: what a save
// writes, so that every record written can also be read.
std::optional<std::vector<std::uint8_t>> WriteGameDataWithinBound(const GameData& data, std::string* error);

struct ReadResult {
    std::optional<GameData> data;  // set on success
    std::string error;             // on failure: what was wrong and where (byte offset or member)
};

// Reads a stream of class "GameData" as any .NET formatter writes it: any library name and ids,
// any of the class record kinds, shared strings through references (also to strings written later),
// runs of nulls, members in any order. Unknown members are skipped; missing members keep their
// fresh values. A member of the wrong type, or any fault of the stream, is a failure. So is a
// record that would not fit MAX_RECORD_BYTES when written again (invalid UTF-8 grows threefold as
// U+FFFD, a string shared by several members is written once for each), so that every record read
// can be saved again.
ReadResult ReadGameData(std::span<const std::uint8_t> bytes);

// What can be read of a damaged stream of class "GameData", for showing it, never for playing it:
// the members stored before the first fault, the rest fresh. None when not even the class record
// can be read. (*membersRead)[i] says whether member i (GameDataMembers order) was taken.
using MembersRead = std::array<bool, GAME_DATA_MEMBER_COUNT>;
std::optional<GameData> ReadGameDataPartly(std::span<const std::uint8_t> bytes, MembersRead* membersRead = nullptr);

}  // namespace game
